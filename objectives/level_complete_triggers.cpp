/*
 * Runs a marker's ending as a chain of timed sequences. An accepted body freezes the tractor and
 * switches off the marker's collider and renderer, then Delay picks a branch: level 14 goes
 * through DelayForAnim and DelayForAnim2, other levels go to LC. Both branches end by showing the
 * panel and applying the unlock rule to the numbers read in start.
 */
#include "objectives/level_complete_triggers.hpp"

#include "engine/core/components.hpp"
#include "state/game_keys.hpp"
#include "state/progress.hpp"
#include "state/vehicles.hpp"

VEL_CLASS_TABLE(LevelCompleteTriggers, VEL_FIELD(Tractor), VEL_FIELD(LevelComp), VEL_FIELD(TractorTransform),
                VEL_FIELD(Particles), VEL_FIELD(VehicleCam), VEL_FIELD(Cam), VEL_FIELD(WheatFloor),
                VEL_FIELD(Farmers), VEL_FIELD(Anim), VEL_FIELD(AnimWheat))

void LevelCompleteTriggers::start() {
    LevelNumber = state::storedLevel();
    LevelToBe = state::unlockedLevel();
}

void LevelCompleteTriggers::triggerEnter(engine::BoxCollider& other) {
    if (other.owner().tag() != tags::kFillTrigger) return;
    vehicles::freeze(Tractor);
    // The marker vanishes and cannot fire again; its object stays on so the sequences run on.
    auto* volume = owner().get<engine::BoxCollider>();
    auto* renderer = owner().get<engine::MeshRenderer>();
    // Both parts are checked before either is switched off; the tractor is already frozen when
    // this throws.
    if (!volume || !renderer)
        throw engine::GameError("LevelCompleteTriggers: the marker '" + owner().path() +
                                "' needs its own BoxCollider and MeshRenderer");
    volume->setEnabled(false);
    renderer->setEnabled(false);
    startSequence("Delay", Delay());
}

engine::Sequence LevelCompleteTriggers::Delay() {
    co_await engine::wait(0);
    if (state::storedLevel() == 14) {
        Tractor->setPosition(TractorTransform->position());
        Tractor->setRotation(TractorTransform->rotation());
        AnimWheat->fire("WheatUp");
        Anim->fire("Trigger");
        VehicleCam->setActive(false);
        Cam->setActive(true);
        startSequence("DelayForAnim", DelayForAnim());
    } else {
        startSequence("LC", LC());
    }
}

engine::Sequence LevelCompleteTriggers::DelayForAnim() {
    // These 5 s, then 10 s of particles and 3 s with the farmers in DelayForAnim2, add up to the
    // 18 s before the panel.
    co_await engine::wait(5.0);
    AnimWheat->fire("WheatEmpty");
    Particles->setActive(true);
    WheatFloor->setActive(true);
    startSequence("DelayForAnim2", DelayForAnim2());
}

engine::Sequence LevelCompleteTriggers::DelayForAnim2() {
    co_await engine::wait(10.0);
    Particles->setActive(false);
    VehicleCam->setActive(false);
    Farmers->setActive(true);
    co_await engine::wait(3.0);
    LevelComp->setActive(true);
    // Progress is written only at the end of the branch, so a sequence cut short during the waits
    // records nothing.
    state::applyUnlockRule(LevelNumber, LevelToBe);
}

engine::Sequence LevelCompleteTriggers::LC() {
    VehicleCam->setActive(false);
    Farmers->setActive(true);
    // Repeats the freeze already made in triggerEnter.
    vehicles::freeze(Tractor);
    co_await engine::wait(3.0);
    LevelComp->setActive(true);
    state::applyUnlockRule(LevelNumber, LevelToBe);
}
