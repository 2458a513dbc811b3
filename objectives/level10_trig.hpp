#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/fields.hpp"

// Shows the grain-drop button while a body tagged "Level10" (the trailer under the harvester's
// dropper) is inside the volume, in any level in which the volume is on.
// Objects in level1/harvest.json (fieldwork/tools/make_harvest.py);
// tests/scenarios/objectives/level10_trig.scn, tests/scenarios/fieldwork/grain_hand_over.scn
class Level10Trig : public engine::Behaviour {
public:
    engine::ObjectRef GrainDropBtn;

    void triggerEnter(engine::BoxCollider& other) override;
    void triggerLeave(engine::BoxCollider& other) override;

    VEL_BEHAVIOUR(Level10Trig)
};
