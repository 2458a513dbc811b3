/*
 * Shows the surface of the plot that fits the stored level: start() restores what earlier levels
 * left, and triggerEnter() switches to the next stage when the matching implement drives in.
 */
#include "fieldwork/farm2.hpp"

#include "engine/core/components.hpp"
#include "fieldwork/field_segment.hpp"
#include "state/game_keys.hpp"
#include "state/progress.hpp"

#include <string>

VEL_CLASS_TABLE(Farm2, VEL_FIELD(PlaneRow), VEL_FIELD(PlaneStraight), VEL_FIELD(PlaneSeed))

void Farm2::start() {
    const int level = state::storedLevel();
    // Level 9 still starts with rows, since the lines appear during it; level 13 likewise starts
    // with lines.
    if (level >= 6 && level <= 9)
        PlaneRow->setActive(true);
    else if (level >= 10 && level <= 13)
        PlaneStraight->setActive(true);
}

void Farm2::triggerEnter(engine::BoxCollider& other) {
    const std::string& implement = other.owner().tag();
    const int level = state::storedLevel();
    if (implement == tags::kRower && level == 5) {
        PlaneRow->setActive(true);
    } else if (implement == tags::kSeedLine && level == 9) {
        PlaneRow->setActive(false);
        PlaneStraight->setActive(true);
    } else if (implement == tags::kSeedDrop && level == 13) {
        PlaneRow->setActive(false);
        PlaneStraight->setActive(true);
        PlaneSeed->setActive(true);
    } else {
        // A wrong implement or level leaves without counting.
        return;
    }
    fieldwork::countAndClose(owner(), "Farm2");
}
