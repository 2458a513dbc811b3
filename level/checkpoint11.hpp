#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/fields.hpp"
#include "engine/core/listeners.hpp"

// One checkpoint of a course: its object carries the trigger volume. Any body entering it logs
// "Activate" and tells whoever listens (the course's controller puts itself on the list while
// this is the current checkpoint, and takes itself off again).
// Objects in level1/courses.json (level/tools/make_courses.py); tests/scenarios/level/
class Checkpoint11 : public engine::Behaviour {
public:
    engine::Listeners CheckpointActivated;

    void triggerEnter(engine::BoxCollider& other) override;

    VEL_BEHAVIOUR(Checkpoint11)
};
