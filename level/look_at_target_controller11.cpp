/*
 * Builds a look rotation from the offset to the target and either takes it outright or blends
 * toward it.
 */
#include "level/look_at_target_controller11.hpp"

#include "engine/core/math.hpp"
#include "engine/core/runtime.hpp"

#include <algorithm>

VEL_CLASS_TABLE(LookAtTargetController11, VEL_FIELD(Target), VEL_FIELD(smooth), VEL_FIELD(damping))

void LookAtTargetController11::lateUpdate() {
    if (!Target.isSet()) return;
    engine::GameObject& arrow = owner();
    const engine::Vec3 to = Target->position() - arrow.position();
    // Standing on the target there is no direction to look in: keep the rotation.
    if (engine::length(to) == 0) return;
    const engine::Quat wanted = engine::Quat::lookRotation(to, {0, 1, 0});
    if (!smooth) {
        arrow.setRotation(wanted);
        return;
    }
    // The share of the remaining turn taken this frame: damping 6 and a 0.02 s frame give 0.12.
    // The clamp keeps a long frame from turning past the wanted rotation.
    const double t = std::clamp(engine::rt().time().deltaTime() * damping, 0.0, 1.0);
    arrow.setRotation(engine::slerp(arrow.rotation(), wanted, static_cast<float>(t)));
}
