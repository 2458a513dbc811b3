#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/fields.hpp"
#include "level/checkpoint11.hpp"
#include "level/look_at_target_controller11.hpp"

// A checkpoint course: the checkpoints of `CheckpointsList` are driven in order, only the current
// one shown, the arrow turned toward it. The course starts when this behaviour starts (so it
// lives under an object that its level switches on at the right moment); the last arrival hides
// the checkpoint and the arrow, and the course is over for the life of the scene.
// Objects in level1/courses.json (level/tools/make_courses.py); tests/scenarios/level/
class CheckpointController11 : public engine::Behaviour {
public:
    CheckpointController11();

    engine::BehaviourList<Checkpoint11> CheckpointsList;
    engine::BehaviourRef<LookAtTargetController11> Arrow;

    void start() override;

    void SetCurrentCheckpoint(Checkpoint11& checkpoint);
    // The listener put on the current checkpoint.
    void CheckpointActivated();

    VEL_BEHAVIOUR(CheckpointController11)

private:
    engine::BehaviourRef<Checkpoint11> CurrentCheckpoint;
    int CheckpointId = 0;
};
