#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/fields.hpp"

// A button that moves `Arrow` between two places, position only: the first press to
// `Position2`, the next back to `Position1`, and so on.
// Objects in levelselection/showroom.json (frontend/tools/make_showroom.py); tests/scenarios/level/
class CameraChange : public engine::Behaviour {
public:
    engine::ObjectRef Arrow;
    engine::PlacementRef Position1;
    engine::PlacementRef Position2;

    void ChangePosition();

    VEL_BEHAVIOUR(CameraChange)

private:
    int i = 0; // which place comes next: 0 Position2, 1 Position1
};
