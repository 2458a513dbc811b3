// Drives a vehicle to a point with its own controls (throttle, brake, steer), forward or in
// reverse: used by the scenario runner's `drive-to` and by game code that plays by itself.
#pragma once

#include "engine/core/components.hpp"

namespace engine::physics {

class Autopilot {
public:
    struct Goal {
        float x = 0, z = 0;
        bool reverse = false;
        float within = 1.5f; // metres, measured on the ground plane from the vehicle's origin
        // A point on a route: the vehicle keeps its speed through it (no slowing down for it, no
        // braking on reaching it), so the next point takes over at speed.
        bool through = false;
    };

    Autopilot() = default;
    explicit Autopilot(const Goal& g) : m_goal(g) {}
    void setGoal(const Goal& g) { m_goal = g; }
    const Goal& goal() const { return m_goal; }

    // Writes this frame's controls to `v`. Returns true once the vehicle is within reach of the
    // goal (it then brakes).
    bool drive(VehicleController& v);
    float distanceLeft(const VehicleController& v) const;

private:
    Goal m_goal;
};

} // namespace engine::physics
