/*
 * Reacts to volumes entering and leaving an implement by comparing two tags, the visitor's and its
 * own, and shows the coupling button when they fit or a direction hint when they do not.
 */
#include "level/equipment_attach.hpp"

#include "engine/core/components.hpp"
#include "state/game_keys.hpp"
#include "state/progress.hpp"

#include <string>

VEL_CLASS_TABLE(EquipmentAttach, VEL_FIELD(Attach), VEL_FIELD(ReverseOnly), VEL_FIELD(ForwardOnly))

namespace {
// Implements coupled on the rear hitch.
bool rearImplement(const std::string& tag) {
    return tag == tags::kRower || tag == tags::kSeedLine || tag == tags::kSeedDrop ||
           tag == tags::kWaterTank || tag == tags::kPestTank || tag == tags::kLorry || tag == tags::kTractor;
}
} // namespace

void EquipmentAttach::triggerEnter(engine::BoxCollider& other) {
    const std::string& entering = other.owner().tag();
    const std::string& own = owner().tag();
    // A second volume entering only adds to what is shown; nothing is hidden until triggerLeave
    // runs.
    if (entering == tags::kAttach && rearImplement(own)) {
        Attach->setActive(true);
    } else if (entering == tags::kAttach2 && own == tags::kCutter) {
        Attach->setActive(true);
    } else if (entering == tags::kAttach && own == tags::kCutter) {
        // The rear hitch has reached the cutter, which couples in front, so the driver is told to
        // come nose-first.
        ForwardOnly->setActive(true);
    } else if (entering == tags::kFront && state::storedLevel() != 6) {
        // The cutter level is driven nose-first, so it gets no reversing hint.
        ReverseOnly->setActive(true);
    }
}

void EquipmentAttach::triggerLeave(engine::BoxCollider&) {
    Attach->setActive(false);
    ReverseOnly->setActive(false);
    ForwardOnly->setActive(false);
}
