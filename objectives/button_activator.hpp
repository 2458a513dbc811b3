#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/fields.hpp"

// A volume that reveals the level's action button when anything enters it: entry 0 of `Buttons`
// in levels 6 and 13 (lower the cutter or the head), entry 1 in level 4 and entry 2 in level 5
// (start spraying). It never hides a button and reveals it again on every entry.
// Objects in level1/triggers.json and level1/vehicles.json (level/tools/make_triggers.py,
// level/tools/make_vehicles.py, parts from fieldwork/tools/harvest_parts.py);
// tests/scenarios/objectives/button_activator.scn
class ButtonActivator : public engine::Behaviour {
public:
    engine::ObjectList Buttons;

    void triggerEnter(engine::BoxCollider& other) override;

    VEL_BEHAVIOUR(ButtonActivator)
};
