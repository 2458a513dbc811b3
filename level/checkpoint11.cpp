#include "level/checkpoint11.hpp"

#include "engine/core/log.hpp"

VEL_CLASS_TABLE(Checkpoint11)

void Checkpoint11::triggerEnter(engine::BoxCollider&) {
    // Whatever enters counts; with nobody listening the log line is all.
    engine::logMessage("Activate");
    CheckpointActivated.notify();
}
