#include "engine/physics/camera_rig.hpp"

#include <cmath>
#include <numbers>

namespace engine::physics {

namespace {
float wrapPi(float a) {
    constexpr float pi = std::numbers::pi_v<float>;
    while (a > pi)
        a -= 2 * pi;
    while (a < -pi)
        a += 2 * pi;
    return a;
}
} // namespace

float CameraRig::yawOf(const Quat& q) {
    Vec3 f = q.forward();
    return std::atan2(f.x, f.z);
}

void CameraRig::update(double dt) {
    GameObject* target = m_cam.follow;
    if (!target || target->destroyed()) return;
    Vec3 pos = target->position();
    float yaw = yawOf(target->rotation());
    // A vehicle placed by code far from where it was snaps the view too.
    if (target != m_following || distance(pos, m_lastTarget) > 15.0f) m_snap = true;
    if (m_snap) {
        m_heading = yaw;
        m_snap = false;
    } else {
        float k = 1.0f - std::exp(-m_cam.smoothing * static_cast<float>(dt));
        m_heading = wrapPi(m_heading + wrapPi(yaw - m_heading) * k);
    }
    m_following = target;
    m_lastTarget = pos;

    Vec3 back{std::sin(m_heading), 0, std::cos(m_heading)};
    Vec3 eye = pos - back * m_cam.distance + Vec3{0, m_cam.height, 0};
    Vec3 look = pos + Vec3{0, m_cam.lookHeight, 0};
    GameObject& rig = m_cam.owner();
    rig.setPosition(eye);
    rig.setRotation(Quat::lookRotation(look - eye));
}

} // namespace engine::physics
