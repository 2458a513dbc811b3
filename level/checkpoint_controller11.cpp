/*
 * Leads through a course one checkpoint at a time. The current checkpoint is active, has this
 * controller on its listener list and is the arrow's target; SetCurrentCheckpoint moves all three
 * together. start sets up the first, and each notification advances CheckpointId until the list
 * runs out.
 */
#include "level/checkpoint_controller11.hpp"

VEL_CLASS_TABLE(CheckpointController11, VEL_FIELD(CheckpointsList), VEL_FIELD(Arrow),
                VEL_HANDLER(CheckpointActivated))

CheckpointController11::CheckpointController11() {
    CurrentCheckpoint.name = {"CheckpointController11", "CurrentCheckpoint"};
}

void CheckpointController11::start() {
    if (CheckpointsList.size() == 0) return;
    for (int k = 0; k < CheckpointsList.size(); ++k)
        CheckpointsList[k].owner().setActive(false);
    CheckpointId = 0;
    SetCurrentCheckpoint(CheckpointsList[0]);
}

void CheckpointController11::SetCurrentCheckpoint(Checkpoint11& checkpoint) {
    // Nothing is set on the first call from start. Later the old checkpoint must be released
    // before the reference is replaced, while it can still be reached.
    if (CurrentCheckpoint.isSet()) {
        CurrentCheckpoint->owner().setActive(false);
        CurrentCheckpoint->CheckpointActivated.remove(*this, &CheckpointController11::CheckpointActivated);
    }
    CurrentCheckpoint.set(&checkpoint);
    checkpoint.CheckpointActivated.add(*this, &CheckpointController11::CheckpointActivated);
    Arrow->Target.set(&checkpoint.owner());
    // Switched on last, when the listener is already in place to hear an entry.
    checkpoint.owner().setActive(true);
}

// Runs inside the trigger callback of the checkpoint just reached, which it switches off.
void CheckpointController11::CheckpointActivated() {
    CheckpointId += 1;
    // With 3 checkpoints, ids 1 and 2 move on and 3 ends the course.
    if (CheckpointId < CheckpointsList.size()) {
        SetCurrentCheckpoint(CheckpointsList[CheckpointId]);
        return;
    }
    // The course is over; CurrentCheckpoint keeps the last one.
    CurrentCheckpoint->owner().setActive(false);
    CurrentCheckpoint->CheckpointActivated.remove(*this, &CheckpointController11::CheckpointActivated);
    Arrow->owner().setActive(false);
}
