#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/fields.hpp"

// The guidance arrow of a checkpoint course: after every frame's ticks it turns toward `Target`
// with the world's up as up, gradually (`damping` per second of frame time) or at once.
// Objects in level1/courses.json (level/tools/make_courses.py); tests/scenarios/level/
class LookAtTargetController11 : public engine::Behaviour {
public:
    engine::PlacementRef Target;
    bool smooth = true;
    float damping = 6;

    void lateUpdate() override;

    VEL_BEHAVIOUR(LookAtTargetController11)
};
