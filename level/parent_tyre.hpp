#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/fields.hpp"

// A tyre (or any part) that turns as another does: on every frame tick its object takes the
// world rotation of `SetParentTyre`; where it stands is left alone.
// Objects in level1/vehicles.json (level/tools/make_vehicles.py); tests/scenarios/level/
class ParentTyre : public engine::Behaviour {
public:
    engine::ObjectRef SetParentTyre;

    void update() override;

    VEL_BEHAVIOUR(ParentTyre)
};
