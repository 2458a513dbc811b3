#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/fields.hpp"

// The coupling volume of an implement on the ground. The tag of its own object names the
// implement. When the tractor's hitch arrives it reveals the coupling button; when the tractor
// arrives the wrong way round it shows how to couple instead. Anything leaving hides all three.
// Objects in level1/equipment.json (level/tools/make_equipment.py); tests/scenarios/level/
class EquipmentAttach : public engine::Behaviour {
public:
    engine::ObjectRef Attach;      // the coupling button
    engine::ObjectRef ReverseOnly; // hint: back up to the implement
    engine::ObjectRef ForwardOnly; // hint: drive forward into the cutter

    void triggerEnter(engine::BoxCollider& other) override;
    void triggerLeave(engine::BoxCollider& other) override;

    VEL_BEHAVIOUR(EquipmentAttach)
};
