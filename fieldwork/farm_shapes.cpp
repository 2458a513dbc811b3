/*
 * Turns a field segment to the surface of the stored level and counts it. start() shows the
 * surface the level begins with; triggerEnter() swaps it when the matching implement enters while
 * the region is open, then countAndClose() raises the shared counter and switches the trigger off.
 * RowerDown is static, so one plough press counts for every segment.
 */
#include "fieldwork/farm_shapes.hpp"

#include "engine/core/components.hpp"
#include "fieldwork/field_segment.hpp"
#include "objectives/level_complete_manager.hpp"
#include "state/game_keys.hpp"
#include "state/progress.hpp"

#include <string>

bool FarmShapes::RowerDown = false;

VEL_CLASS_TABLE(FarmShapes, VEL_FIELD(PlaneRow), VEL_FIELD(PlaneStraight), VEL_FIELD(PlaneSeed),
                VEL_FIELD(LevelCompletePanel), VEL_FIELD(Anim), VEL_HANDLER(AnimTriggers))

namespace {
// The initialiser runs for its side effect: it registers a reset for the static flag, which no
// single segment owns.
const bool s_resetRegistered = [] {
    engine::ClassRegistry::instance().addStaticReset([] { FarmShapes::RowerDown = false; });
    return true;
}();

} // namespace

void FarmShapes::start() {
    const int level = state::storedLevel();
    if (level == 2)
        PlaneRow->setActive(true);
    else if (level == 3)
        PlaneStraight->setActive(true);
}

void FarmShapes::triggerEnter(engine::BoxCollider& other) {
    const std::string& implement = other.owner().tag();
    const std::string& region = owner().tag();
    const int n = LevelCompleteManager::i;
    if (!fieldwork::regionOpen(region, n)) return;

    if (implement == tags::kRower && state::storedLevel() == 1) {
        PlaneRow->setActive(true);
    } else if (implement == tags::kSeedLine && state::storedLevel() == 2) {
        PlaneRow->setActive(false);
        PlaneStraight->setActive(true);
    } else if (implement == tags::kSeedDrop && state::storedLevel() == 3) {
        PlaneRow->setActive(false);
        PlaneStraight->setActive(true);
        PlaneSeed->setActive(true);
    } else {
        // Leaving here skips the count, so the wrong implement does not use up the segment.
        return;
    }
    fieldwork::countAndClose(owner(), "FarmShapes");
}

void FarmShapes::AnimTriggers(int i) {
    if (i != 1) return;
    Anim[0].fire("RowerDown");
    RowerDown = true;
}
