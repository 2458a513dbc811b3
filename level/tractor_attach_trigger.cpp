#include "level/tractor_attach_trigger.hpp"

#include "engine/core/components.hpp"
#include "state/game_keys.hpp"

VEL_CLASS_TABLE(TractorAttachTrigger, VEL_FIELD(TractorPLayer), VEL_FIELD(Trailer), VEL_FIELD(TRactorBehind),
                VEL_FIELD(AttachButtonTractor))

void TractorAttachTrigger::triggerEnter(engine::BoxCollider& other) {
    if (other.owner().tag() == tags::kPlayer) {
        // The hook-up was never designed; the player's tractor arriving changes nothing yet.
    }
}
