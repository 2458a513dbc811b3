// The on-screen driving controls of the steering scheme, shown while a vehicle is driven:
// Buttons: steer-left and steer-right buttons (bottom left); Wheel: a steering wheel to drag
// round (bottom left); Tilt: no steering control. Every scheme shows the throttle and brake
// pedals (bottom right). Several pointers (fingers) can hold controls at once.
#pragma once

#include "engine/core/components.hpp"
#include "engine/physics/vehicle_input.hpp"
#include "engine/ui/ui_layout.hpp"

#include <cstdint>
#include <map>

struct ImDrawList;

namespace engine::ui {

class DriveControls {
public:
    enum class Part { None, Left, Right, Throttle, Brake, Wheel };

    // Places the controls of `scheme` in a window of width x height at canvas scale `scale`.
    void layout(VehicleSettings::Scheme scheme, float width, float height, float scale);
    VehicleSettings::Scheme scheme() const { return m_scheme; }

    // The control under a point (None when nothing is there).
    Part partAt(float x, float y) const;
    // A pointer went down; true when it took a control.
    bool pointerDown(int64_t id, float x, float y);
    void pointerMove(int64_t id, float x, float y);
    void pointerUp(int64_t id);
    void releaseAll();
    bool holds(int64_t id) const { return m_held.count(id) != 0; }

    // The states for the vehicle input layer (tilt left 0: the caller fills it).
    physics::TouchState touch() const;
    // Wheel turn, -1 (full left) .. 1 (full right).
    float wheel() const { return m_wheelAngle / kWheelMaxRad; }

    void draw(ImDrawList& dl) const;

    Rect left, right, throttle, brake; // placed buttons (empty when the scheme has none)
    float wheelX = 0, wheelY = 0, wheelRadius = 0;
    static constexpr float kWheelMaxRad = 2.3561945f; // 135 degrees is full lock

private:
    bool isHeld(Part p) const;
    VehicleSettings::Scheme m_scheme = VehicleSettings::Scheme::Buttons;
    float m_scale = 1;
    std::map<int64_t, Part> m_held;
    float m_wheelAngle = 0; // radians, + = clockwise on screen = right
    float m_grabAngle = 0;  // pointer angle when the wheel was last updated
};

} // namespace engine::ui
