/*
 * Blends from the last rendered view to the camera's own pose. create records that home pose,
 * switchedOn captures the start, lateUpdate advances the blend and switchedOff restores home, so
 * an interrupted swing leaves no offset behind.
 */
#include "level/camera_swing.hpp"

#include "engine/core/math.hpp"
#include "engine/core/runtime.hpp"

#include <algorithm>

VEL_CLASS_TABLE(CameraSwing, VEL_FIELD(Seconds))

engine::Camera& CameraSwing::camera() {
    auto* cam = owner().get<engine::Camera>();
    if (!cam) throw engine::GameError("CameraSwing: the object '" + owner().path() + "' has no Camera");
    return *cam;
}

void CameraSwing::create() {
    m_homePosition = owner().local().position;
    m_homeRotation = owner().local().rotation;
    // Without a Camera the swing says so each time it comes on (switchedOn).
    if (auto* cam = owner().get<engine::Camera>()) m_homeFov = cam->fovDeg;
}

void CameraSwing::goHome() {
    owner().setLocalPosition(m_homePosition);
    owner().setLocalRotation(m_homeRotation);
    if (auto* cam = owner().get<engine::Camera>()) cam->fovDeg = m_homeFov;
}

void CameraSwing::switchedOn() {
    goHome();
    m_swinging = false;
    const engine::Runtime::View& view = engine::rt().lastView();
    // The last view may be this camera's own, which leaves nothing to swing from. Refusing a zero
    // Seconds here also keeps lateUpdate from dividing by it.
    if (!view.camera || view.camera == &camera() || !(Seconds > 0)) return;
    m_fromPosition = view.position;
    m_fromRotation = view.rotation;
    m_fromFov = view.fovDeg;
    m_elapsed = 0;
    m_swinging = true;
    // Takes the start pose at once, so the camera does not show its home pose first.
    place(0);
}

void CameraSwing::place(float s) {
    // The last call left a blended pose on the object. Going home first makes the world pose read
    // below the true target, also under a parent that moves.
    goHome();
    const engine::Vec3 to = owner().position();
    const engine::Quat turn = owner().rotation();
    owner().setPosition(engine::lerp(m_fromPosition, to, s));
    owner().setRotation(engine::slerp(m_fromRotation, turn, s));
    camera().fovDeg = m_fromFov + (m_homeFov - m_fromFov) * s;
}

void CameraSwing::lateUpdate() {
    if (!m_swinging) return;
    m_elapsed += engine::rt().time().deltaTime();
    const double t = std::clamp(m_elapsed / Seconds, 0.0, 1.0);
    // With Seconds 1.5 and 0.375 elapsed, t is 0.25 and the eased share is 0.15625.
    place(static_cast<float>(t * t * (3 - 2 * t)));
    if (t >= 1) m_swinging = false;
}

void CameraSwing::switchedOff() {
    m_swinging = false;
    goHome();
}
