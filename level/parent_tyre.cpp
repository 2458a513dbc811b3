/*
 * Copies the rotation outright on each update, with no smoothing or offset.
 */
#include "level/parent_tyre.hpp"

VEL_CLASS_TABLE(ParentTyre, VEL_FIELD(SetParentTyre))

void ParentTyre::update() {
    owner().setRotation(SetParentTyre->rotation());
}
