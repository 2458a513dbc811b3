#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/fields.hpp"

// A volume meant for hooking a second tractor behind the player's. It notices the player's
// tractor arriving and, for now, does nothing with it; its fields are wired but unused.
// Objects in no scene yet; tests/scenarios/level/ once it is placed
class TractorAttachTrigger : public engine::Behaviour {
public:
    engine::ObjectRef TractorPLayer;
    engine::ObjectRef Trailer;
    engine::ObjectRef TRactorBehind;
    engine::ObjectRef AttachButtonTractor;

    void triggerEnter(engine::BoxCollider& other) override;

    VEL_BEHAVIOUR(TractorAttachTrigger)
};
