#include "engine/physics/autopilot.hpp"

#include "engine/physics/physics.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/vehicle.hpp"

#include <algorithm>
#include <cmath>

namespace engine::physics {

float Autopilot::distanceLeft(const VehicleController& v) const {
    Vec3 p = v.owner().position();
    return std::hypot(m_goal.x - p.x, m_goal.z - p.z);
}

bool Autopilot::drive(VehicleController& v) {
    if (PhysicsWorld* w = world()) w->claimControls();
    GameObject& o = v.owner();
    float dist = distanceLeft(v);
    if (dist <= m_goal.within) {
        if (m_goal.through) return true;
        v.throttle = 0;
        v.steer = 0;
        v.brake = 1;
        return true;
    }
    const VehiclePreset* preset = &vehiclePreset(v.model);
    if (PhysicsWorld* w = world())
        if (Vehicle* veh = w->vehicleOf(v)) preset = &veh->preset();

    Vec3 local = o.rotation().conjugate().rotate(Vec3{m_goal.x, o.position().y, m_goal.z} - o.position());
    // Right of the vehicle is -x; forward +z.
    float side = -local.x;
    float ahead = m_goal.reverse ? -local.z : local.z;
    float bearing = std::atan2(side, ahead); // 0 = straight on, + = to the right
    float speed = v.speedKmh / 3.6f;         // signed forward speed
    float along = m_goal.reverse ? -speed : speed;

    // Steer towards the goal; in reverse the same wheel angle swings the tail the same way.
    float steer = std::clamp(bearing / 0.45f, -1.0f, 1.0f);
    float top = (m_goal.reverse ? preset->reverseKmh : preset->topKmh) / 3.6f;
    // Slow down for the goal (about 2 m/s^2), arriving at a crawl so that it stops within reach,
    // and slow down for sharp turns.
    float want = top * 0.95f;
    if (!m_goal.through)
        want = std::min(want, std::sqrt(2.0f * 2.0f * std::max(dist - m_goal.within, 0.0f)) + 0.4f);
    if (std::fabs(bearing) > 0.6f) want = std::min(want, top * 0.5f);
    float push = std::clamp((want - along) * 0.9f, -1.0f, 1.0f);

    v.steer = steer;
    v.brake = 0;
    if (push >= 0) {
        v.throttle = m_goal.reverse ? -push : push;
    } else {
        v.throttle = 0;
        v.brake = std::min(1.0f, -push);
    }
    return false;
}

} // namespace engine::physics
