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

    Vec3 eye, look;
    viewPoints(pos, yaw, eye, look);
    GameObject& rig = m_cam.owner();
    rig.setPosition(eye);
    rig.setRotation(Quat::lookRotation(look - eye));
}

void CameraRig::viewPoints(const Vec3& pos, float yaw, Vec3& eye, Vec3& look) const {
    using View = VehicleCamera::View;
    // `ahead` points the way the vehicle faces, smoothed: steering swings the view round gently.
    const Vec3 ahead{std::sin(m_heading), 0, std::cos(m_heading)};
    const Vec3 up{0, 1, 0};
    switch (VehicleCamera::view()) {
    case View::Near:
        eye = pos - ahead * m_cam.distance + up * m_cam.height;
        look = pos + up * m_cam.lookHeight;
        break;
    case View::Far:
        eye = pos - ahead * (m_cam.distance * 1.6f) + up * (m_cam.height * 1.7f);
        look = pos + up * m_cam.lookHeight;
        break;
    case View::Cab: {
        // In the seat the view turns with the vehicle itself: the cab does not lag behind.
        const Vec3 facing{std::sin(yaw), 0, std::cos(yaw)};
        eye = pos + up * 3.3f + facing * 1.0f; // over the bonnet's pipes
        look = eye + facing * 12.0f - up * 2.2f;
        break;
    }
    case View::Above:
        // High over the implement behind, looking down on it and the ground it works.
        eye = pos - ahead * 7.0f + up * 15.0f;
        look = pos - ahead * 3.0f;
        break;
    }
}

} // namespace engine::physics
