/*
 * Turns pointers on the screen into steering, throttle and brake states. layout places the
 * controls; pointerDown ties a pointer id to the control under it, and the tie lasts until
 * pointerUp or releaseAll, wherever the pointer slides meanwhile. touch and draw read that map, so
 * several controls can be held at once. The wheel also keeps an angle, which pointerMove turns by
 * the change in the pointer's direction from the hub.
 */
#include "engine/ui/drive_controls.hpp"

#include "engine/ui/ui_draw.hpp"

#include <algorithm>
#include <cmath>
#include <imgui.h>

namespace engine::ui {

namespace {
constexpr float kPi = 3.14159265f;
Rect box(float x, float y, float w, float h) {
    return Rect{x, y, x + w, y + h};
}
// Brings an angle difference into -pi..pi, so that crossing the left side, where atan2 jumps,
// stays a small turn: from 3.0 to -3.0 the difference of -6.0 becomes about 0.28.
float wrapAngle(float a) {
    while (a > kPi)
        a -= 2 * kPi;
    while (a < -kPi)
        a += 2 * kPi;
    return a;
}
} // namespace

void DriveControls::layout(VehicleSettings::Scheme scheme, float width, float height, float scale) {
    using Scheme = VehicleSettings::Scheme;
    // A pointer may hold a control the new scheme lacks, so a change of scheme drops the holds. A
    // plain resize keeps them.
    if (scheme != m_scheme) releaseAll();
    m_scheme = scheme;
    m_scale = scale;
    const float m = 36 * scale, s = 150 * scale;
    left = right = Rect{};
    wheelRadius = 0;
    if (scheme == Scheme::Buttons) {
        left = box(m, height - m - s, s, s);
        right = box(m * 2 + s, height - m - s, s, s);
    } else if (scheme == Scheme::Wheel) {
        wheelRadius = 125 * scale;
        wheelX = m + wheelRadius;
        wheelY = height - m - wheelRadius;
    }
    throttle = box(width - m - 130 * scale, height - m - 200 * scale, 130 * scale, 200 * scale);
    brake = box(throttle.x0 - m - 130 * scale, height - m - 140 * scale, 130 * scale, 140 * scale);
}

DriveControls::Part DriveControls::partAt(float x, float y) const {
    if (throttle.contains(x, y)) return Part::Throttle;
    if (brake.contains(x, y)) return Part::Brake;
    if (left.contains(x, y)) return Part::Left;
    if (right.contains(x, y)) return Part::Right;
    if (wheelRadius > 0 && std::hypot(x - wheelX, y - wheelY) <= wheelRadius) return Part::Wheel;
    return Part::None;
}

bool DriveControls::pointerDown(int64_t id, float x, float y) {
    Part p = partAt(x, y);
    if (p == Part::None) return false;
    if (p == Part::Wheel) {
        for (auto& [other, part] : m_held)
            if (part == Part::Wheel) return true; // one hand on the wheel at a time; swallow
        // Just the starting direction is noted, so the wheel does not jump to the finger.
        m_grabAngle = std::atan2(y - wheelY, x - wheelX);
    }
    m_held[id] = p;
    return true;
}

void DriveControls::pointerMove(int64_t id, float x, float y) {
    auto it = m_held.find(id);
    if (it == m_held.end() || it->second != Part::Wheel) return;
    if (std::hypot(x - wheelX, y - wheelY) < wheelRadius * 0.12f) return; // too near the hub to tell
    float a = std::atan2(y - wheelY, x - wheelX);
    m_wheelAngle = std::clamp(m_wheelAngle + wrapAngle(a - m_grabAngle), -kWheelMaxRad, kWheelMaxRad);
    // This follows the pointer even while the clamp holds the wheel at full lock, so turning back
    // takes effect at once: 30 degrees past 135 and then 10 back leaves 125.
    m_grabAngle = a;
}

void DriveControls::pointerUp(int64_t id) {
    auto it = m_held.find(id);
    if (it == m_held.end()) return;
    if (it->second == Part::Wheel) m_wheelAngle = 0; // the wheel springs back when let go
    m_held.erase(it);
}

void DriveControls::releaseAll() {
    m_held.clear();
    m_wheelAngle = 0;
}

bool DriveControls::isHeld(Part p) const {
    for (auto& [id, part] : m_held)
        if (part == p) return true;
    return false;
}

physics::TouchState DriveControls::touch() const {
    physics::TouchState t;
    t.left = isHeld(Part::Left);
    t.right = isHeld(Part::Right);
    t.throttle = isHeld(Part::Throttle);
    t.brake = isHeld(Part::Brake);
    t.wheel = m_scheme == VehicleSettings::Scheme::Wheel ? wheel() : 0;
    return t;
}

void DriveControls::draw(ImDrawList& dl) const {
    auto pad = [&](const Rect& r, Part p, const char* sprite, float angle) {
        // Buttons the scheme lacks were left empty by layout and are not drawn.
        if (r.w() <= 0) return;
        bool on = isHeld(p);
        dl.AddRectFilled(ImVec2(r.x0, r.y0), ImVec2(r.x1, r.y1),
                         on ? IM_COL32(255, 255, 255, 150) : IM_COL32(255, 255, 255, 80), 18 * m_scale);
        dl.AddRect(ImVec2(r.x0, r.y0), ImVec2(r.x1, r.y1), IM_COL32(0, 0, 0, 90), 18 * m_scale, 0,
                   2 * m_scale);
        float inset = std::min(r.w(), r.h()) * 0.28f;
        Rect in{r.cx() - inset, r.cy() - inset, r.cx() + inset, r.cy() + inset};
        drawSprite(dl, sprite, in, on ? IM_COL32(30, 30, 30, 230) : IM_COL32(30, 30, 30, 170), 0, angle);
    };
    // The arrow sprite points right when unturned and positive angles turn it clockwise, so -pi/2
    // makes it point up for the throttle.
    pad(left, Part::Left, "arrow", kPi);
    pad(right, Part::Right, "arrow", 0);
    pad(throttle, Part::Throttle, "arrow", -kPi / 2);
    pad(brake, Part::Brake, "arrow", kPi / 2);
    if (wheelRadius > 0) {
        dl.AddCircleFilled(ImVec2(wheelX, wheelY), wheelRadius, IM_COL32(255, 255, 255, 50), 64);
        Rect r{wheelX - wheelRadius, wheelY - wheelRadius, wheelX + wheelRadius, wheelY + wheelRadius};
        drawSprite(dl, "wheel", r,
                   isHeld(Part::Wheel) ? IM_COL32(30, 30, 30, 230) : IM_COL32(30, 30, 30, 180), 0,
                   m_wheelAngle);
    }
}

} // namespace engine::ui
