// Drives a vehicle to a point with its own controls (throttle, brake, steer), forward or in
// reverse: used by the scenario runner's `drive-to` and by game code that plays by itself.
// A vehicle towing a trailer drives as a rig: forward it takes sharp turns slowly (the trailer
// cuts inside), in reverse it steers the fold of the hitch so that the trailer leads the rig
// onto the goal, pulling forward to unfold it when it folds too far.
#pragma once

#include "engine/core/components.hpp"

namespace engine::physics {

class Vehicle;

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
    void setGoal(const Goal& g) {
        m_goal = g;
        m_wayHeld = m_straightening = m_staging = false;
    }
    const Goal& goal() const { return m_goal; }

    // Writes this frame's controls to `v`. Returns true once the vehicle is within reach of the
    // goal (it then brakes).
    bool drive(VehicleController& v);
    float distanceLeft(const VehicleController& v) const;

private:
    // Controls towards a point, forward or in reverse (a rig going forward turns no tighter than
    // it can hold).
    // `through`: no slowing down for the point.
    void head(VehicleController& v, float x, float z, bool reverse, float within, bool through = false);
    void backRig(VehicleController& v, const Vehicle& trailer, float dist);

    Goal m_goal;
    // Backing a rig: pulling forward to unfold it, or to back down the line again; the line the
    // trailer backs along.
    bool m_straightening = false;
    bool m_staging = false;
    Vec3 m_way;
    bool m_wayHeld = false;
};

} // namespace engine::physics
