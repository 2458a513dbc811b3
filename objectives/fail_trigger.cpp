/*
 * Filters entering bodies by tag and a one-shot flag before showing the panel.
 */
#include "objectives/fail_trigger.hpp"

#include "engine/core/components.hpp"
#include "host/my_ad_controller.hpp"
#include "state/game_keys.hpp"

VEL_CLASS_TABLE(FailTrigger, VEL_FIELD(LevelFailPanel))
VEL_CLASS_TABLE(Level3carriageFill)

void FailTrigger::start() {
    once = true;
}

void FailTrigger::triggerEnter(engine::BoxCollider& other) {
    // A body with another tag leaves the flag alone, so it does not use up the single firing.
    if (other.owner().tag() != tags::kAttach || !once) return;
    LevelFailPanel->setActive(true);
    myAdController::instance().ShowAD();
    once = false;
}
