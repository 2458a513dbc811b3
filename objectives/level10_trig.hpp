#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/fields.hpp"

// Shows the grain-drop button while a body tagged "Level10" (the trailer under the harvester's
// dropper) is inside the volume, in any level in which the volume is on.
class Level10Trig : public engine::Behaviour {
public:
    engine::ObjectRef GrainDropBtn;

    void triggerEnter(engine::BoxCollider& other) override;
    void triggerLeave(engine::BoxCollider& other) override;

    VEL_BEHAVIOUR(Level10Trig)
};
