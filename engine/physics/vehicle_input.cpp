/*
 * Merges keys, touch, gamepad and cruise control into one set of throttle, steer and brake values.
 * The setters store raw input; update() eases and sums it once per call, and apply() hands the
 * result to a VehicleController. Eased key steering and the cruise state live on between calls, so
 * update() should run once per time step.
 */
#include "engine/physics/vehicle_input.hpp"

#include <algorithm>
#include <cmath>

namespace engine::physics {

namespace {
float clamp1(float v) {
    return std::clamp(v, -1.0f, 1.0f);
}
float deadZone(float v, float dz) {
    if (std::fabs(v) < dz) return 0;
    // Rescales what lies beyond the dead zone so that output starts at 0 without a jump: with dz =
    // 0.05, 0.525 gives 0.5 and 1 gives 1. dz must stay below 1.
    return std::copysign((std::fabs(v) - dz) / (1 - dz), v);
}
// Moves `cur` towards `target` by at most `rate * dt`.
float approach(float cur, float target, float rate, double dt) {
    float step = rate * static_cast<float>(dt);
    if (cur < target) return std::min(cur + step, target);
    return std::max(cur - step, target);
}
} // namespace

void VehicleInput::setTiltAccelerometer(float ax) {
    // Full lock at 30 degrees of roll: g * sin(30) = 4.905 m/s^2.
    m_touch.tilt = clamp1(ax / 4.905f);
    m_fed = true;
}

void VehicleInput::reset() {
    *this = VehicleInput{};
}

Controls VehicleInput::update(double dt, float speedKmh, VehicleSettings::Scheme scheme) {
    using Scheme = VehicleSettings::Scheme;
    // Keys and steering buttons ease in (slower at speed) and ease back when released.
    int dir = (m_keys.right ? 1 : 0) - (m_keys.left ? 1 : 0);
    if (scheme == Scheme::Buttons) dir += (m_touch.right ? 1 : 0) - (m_touch.left ? 1 : 0);
    dir = std::clamp(dir, -1, 1);
    float speedFrac = std::clamp(std::fabs(speedKmh) / 25.0f, 0.0f, 1.0f);
    float easeIn =
        (kEaseInSlow + (kEaseInFast - kEaseInSlow) * speedFrac) * std::clamp(keySteering, 0.1f, 4.0f);
    if (dir == 0) {
        m_keySteer = approach(m_keySteer, 0, kEaseBack, dt);
    } else {
        // Reversing the direction first returns to centre at the ease-back rate.
        bool against = m_keySteer * static_cast<float>(dir) < 0;
        m_keySteer = approach(m_keySteer, static_cast<float>(dir), against ? kEaseBack : easeIn, dt);
    }

    Controls c;
    float steer = m_keySteer;
    if (m_pad.connected) steer += deadZone(m_pad.steer, std::clamp(padDeadZone, 0.0f, 0.9f));
    if (scheme == Scheme::Wheel) steer += clamp1(m_touch.wheel);
    if (scheme == Scheme::Tilt) steer += deadZone(m_touch.tilt, 0.05f);
    // Sources add up, so a pad can counter a held key; the sum is limited only here.
    c.steer = clamp1(steer);

    float forward = (m_keys.up ? 1.0f : 0.0f) + (m_touch.throttle ? 1.0f : 0.0f);
    float back = (m_keys.down ? 1.0f : 0.0f) + (m_touch.brake ? 1.0f : 0.0f);
    if (m_pad.connected) {
        forward += deadZone(m_pad.throttle, 0.05f);
        back += deadZone(m_pad.brake, 0.05f);
    }
    c.throttle = clamp1(forward - back);
    c.brake = m_keys.brake ? 1.0f : 0.0f;

    if (m_cruiseAsked) {
        m_cruiseAsked = false;
        // A request while cruising switches it off. Switching on needs at least 2 km/h forwards,
        // so it is refused at rest and in reverse.
        m_cruise = !m_cruise && speedKmh >= 2;
        m_cruiseKmh = speedKmh;
    }
    if (m_cruise && (back > 0 || c.brake > 0)) m_cruise = false;
    // At the held speed the throttle is 0.35. It reaches full 1.625 km/h below that speed and zero
    // 0.875 km/h above it, where the vehicle's idle deceleration takes over.
    if (m_cruise) {
        if (forward > 0)
            m_cruiseKmh = std::max(m_cruiseKmh, speedKmh); // speeding up: hold the new speed
        else
            c.throttle = std::clamp((m_cruiseKmh - speedKmh) * 0.4f + 0.35f, 0.0f, 1.0f);
    }
    return c;
}

void VehicleInput::apply(VehicleController& v, double dt, VehicleSettings::Scheme scheme) {
    // Uses the speed that Vehicle::afterStep() last wrote to the controller.
    Controls c = update(dt, v.speedKmh, scheme);
    v.throttle = c.throttle;
    v.steer = c.steer;
    v.brake = c.brake;
}

} // namespace engine::physics
