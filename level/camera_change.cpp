/*
 * Flips i on each press. The target position is read at that moment, so a placement that has moved
 * is followed.
 */
#include "level/camera_change.hpp"

VEL_CLASS_TABLE(CameraChange, VEL_FIELD(Arrow), VEL_FIELD(Position1), VEL_FIELD(Position2),
                VEL_HANDLER(ChangePosition))

void CameraChange::ChangePosition() {
    if (i == 0) {
        Arrow->setPosition(Position2->position());
        i = 1;
    } else if (i == 1) {
        Arrow->setPosition(Position1->position());
        i = 0;
    }
}
