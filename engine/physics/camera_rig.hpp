// The chase camera: moves the object of a VehicleCamera behind and above its followed vehicle, in
// the program's view (VehicleCamera::view(): near, far, cab, above).
// The rig follows the vehicle's position exactly and a smoothed heading, so steering does not
// jerk the view (the cab view turns with the vehicle, as a seat does); a new followed vehicle, a
// new rig or a vehicle placed far away snaps at once.
#pragma once

#include "engine/core/components.hpp"

namespace engine::physics {

class CameraRig {
public:
    explicit CameraRig(VehicleCamera& cam) : m_cam(cam) {}
    VehicleCamera& camera() const { return m_cam; }
    // Moves the rig's object for a frame of `dt` seconds.
    void update(double dt);
    void snap() { m_snap = true; }

    static float yawOf(const Quat& q);

private:
    // Where the camera stands and what it looks at, for the vehicle at `pos` facing `yaw`.
    void viewPoints(const Vec3& pos, float yaw, Vec3& eye, Vec3& look) const;
    VehicleCamera& m_cam;
    GameObject* m_following = nullptr;
    bool m_snap = true;
    float m_heading = 0;
    Vec3 m_lastTarget;
};

} // namespace engine::physics
