/*
 * Switches a button on when a tagged body enters and off when one leaves, keeping no count of the
 * bodies inside.
 */
#include "objectives/level10_trig.hpp"

#include "engine/core/components.hpp"
#include "state/game_keys.hpp"

VEL_CLASS_TABLE(Level10Trig, VEL_FIELD(GrainDropBtn))

void Level10Trig::triggerEnter(engine::BoxCollider& other) {
    if (other.owner().tag() == tags::kLevel10) GrainDropBtn->setActive(true);
}

void Level10Trig::triggerLeave(engine::BoxCollider& other) {
    if (other.owner().tag() == tags::kLevel10) GrainDropBtn->setActive(false);
}
