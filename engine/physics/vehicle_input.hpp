// Player controls for the driven vehicle, free of any window library: the window layer copies
// its keyboard, gamepad and on-screen control states in here each frame, and the physics step
// turns them into throttle, brake and steer of the driven vehicle.
//
// Conventions: steer +1 turns right as seen from the driver's seat (and the chase camera);
// throttle +1 drives forward, -1 backwards (it brakes first while still rolling forward);
// brake 0..1.
#pragma once

#include "engine/core/components.hpp"

namespace engine::physics {

struct KeyState {
    bool up = false, down = false, left = false, right = false; // arrows or WASD
    bool brake = false;                                         // space
};

struct GamepadState {
    bool connected = false;
    float steer = 0;    // left stick x, -1 (left) .. 1 (right)
    float throttle = 0; // right trigger 0..1
    float brake = 0;    // left trigger 0..1: brakes, then reverses once stopped
};

// The on-screen controls of the current steering scheme.
struct TouchState {
    // Buttons scheme (and throttle/brake in every scheme).
    bool left = false, right = false;
    bool throttle = false, brake = false; // brake: brakes, then reverses once stopped
    // Wheel scheme: the dragged wheel, -1 (full left) .. 1 (full right); 0 when released.
    float wheel = 0;
    // Tilt scheme: -1 .. 1 (device rolled fully left .. right). Use setTiltAccelerometer() to
    // feed a raw sensor value instead.
    float tilt = 0;
};

struct Controls {
    float throttle = 0, steer = 0, brake = 0;
};

class VehicleInput {
public:
    void setKeys(const KeyState& k) {
        m_keys = k;
        m_fed = true;
    }
    void setGamepad(const GamepadState& g) {
        m_pad = g;
        m_fed = true;
    }
    void setTouch(const TouchState& t) {
        m_touch = t;
        m_fed = true;
    }
    // Accelerometer x in m/s^2 (device rolled right = positive): 30 degrees of roll is full lock.
    void setTiltAccelerometer(float ax);

    // Cruise control: toggled by its key; on, it holds the forward speed the vehicle had when it
    // came on. Throttle still speeds up (the cruise then holds the new speed once let go); brake
    // or reverse end it. It does not come on below 2 km/h.
    void toggleCruise() { m_cruiseAsked = true; }
    bool cruising() const { return m_cruise; }
    float cruiseKmh() const { return m_cruiseKmh; }
    // The player's settings: key steering's speed (1 = as built), the stick's dead zone (0..0.5).
    float keySteering = 1;
    float padDeadZone = kDeadZone;

    // True once any state was fed: only then does the input layer drive the vehicle (headless
    // runs and the autopilot drive it through the controller directly).
    bool fed() const { return m_fed; }
    void reset();

    // Advances key easing by dt (scaled seconds) and returns the controls for a vehicle moving
    // at `speedKmh` (signed) under `scheme`.
    Controls update(double dt, float speedKmh, VehicleSettings::Scheme scheme);
    // Writes update()'s result to the controller.
    void apply(VehicleController& v, double dt, VehicleSettings::Scheme scheme);

    // Steering rates of keys and buttons, in full-lock units per second.
    static constexpr float kEaseInSlow = 3.0f; // at standstill
    static constexpr float kEaseInFast = 1.2f; // at top speed (25 km/h and above)
    static constexpr float kEaseBack = 4.0f;
    static constexpr float kDeadZone = 0.15f;

private:
    KeyState m_keys;
    GamepadState m_pad;
    TouchState m_touch;
    bool m_fed = false;
    float m_keySteer = 0; // eased steer of keys and on-screen buttons
    bool m_cruiseAsked = false, m_cruise = false;
    float m_cruiseKmh = 0;
};

} // namespace engine::physics
