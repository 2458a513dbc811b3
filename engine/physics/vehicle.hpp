// Drivable vehicles on Bullet's raycast vehicle, and towed trailers.
//
// A vehicle is a VehicleController on an object that also carries a RigidBody. Its model names a
// preset: wheels, speeds, forces. A controller that is disabled takes no input and brakes to rest.
// A "lorry" is a trailer: it is kept kinematic and, when its controller has a hitch, follows the
// hitch point as a one-axle trailer does (the axle trails the drawbar eye at a fixed distance), so
// it can neither flip nor shake whatever the tractor does.
#pragma once

#include "engine/core/components.hpp"
#include "engine/physics/physics_world.hpp"

#include <memory>
#include <string>
#include <vector>

class btRaycastVehicle;
class btVehicleRaycaster;

namespace engine::physics {

struct WheelSpec {
    Vec3 pos; // wheel centre at rest, object space (ground at y = 0)
    float radius = 0.5f;
    float width = 0.3f;
    bool steers = false;
    bool driven = false;
    const char* visual = nullptr; // child object turned with the wheel
};

struct VehiclePreset {
    std::string name;
    float topKmh = 25, reverseKmh = 10;
    float engineForce = 12000;  // newtons, all driven wheels together
    float brakeDecel = 6;       // m/s^2 at full brake
    float idleDecel = 1.2f;     // m/s^2 rolling resistance and engine braking, no throttle
    float maxSteerDeg = 35;     // at standstill
    float maxSteerDegFast = 18; // at top speed
    float steerRate = 1.6f;     // rad/s the road wheels turn
    float restLength = 0.25f;
    float stiffness = 30, dampCompression = 3.5f, dampRelaxation = 4.5f;
    float frictionSlip = 1.6f, rollInfluence = 0.05f;
    std::vector<WheelSpec> wheels;
    bool towed = false;
    float eyeZ = 3.0f, eyeY = 0.6f, axleZ = -0.6f; // towed: drawbar eye and axle
};

// "tractor", "harvester" or "lorry"; anything else falls back to the tractor.
const VehiclePreset& vehiclePreset(const std::string& model);

class Vehicle {
public:
    Vehicle(PhysicsWorld& world, PhysicsWorld::Body& body, VehicleController& vc);
    ~Vehicle();
    Vehicle(const Vehicle&) = delete;
    Vehicle& operator=(const Vehicle&) = delete;

    VehicleController& controller() const { return m_vc; }
    PhysicsWorld::Body& body() const { return m_body; }
    const VehiclePreset& preset() const { return *m_preset; }
    // A trailer: always kinematic; it follows its hitch when it has one, else stands still.
    bool towed() const { return m_preset->towed; }
    // Can be the driven vehicle (not a trailer).
    bool drivable() const { return !m_preset->towed; }
    float forwardSpeed() const; // m/s, signed

    // Before the Bullet step: controls to engine, brakes and steering.
    void beforeStep(double dt);
    // After the step: mirrored speed, visual wheels.
    void afterStep(double dt);
    // The chassis was placed by code: wheels at rest.
    void resetAfterPlacement();
    // The body changed (rebuilt, kinematic switch): re-create the raycast vehicle as needed.
    void bodyChanged();
    // Towed: follow the hitch over a step of dt; `straighten` puts the trailer straight behind
    // it, at rest.
    void follow(bool straighten, double dt);
    GameObject* towingRoot() const;

private:
    void build();
    void release();
    void turnVisuals(double dt);

    PhysicsWorld& m_world;
    PhysicsWorld::Body& m_body;
    VehicleController& m_vc;
    const VehiclePreset* m_preset;
    std::unique_ptr<btVehicleRaycaster> m_raycaster;
    std::unique_ptr<btRaycastVehicle> m_ray;
    btRigidBody* m_builtFor = nullptr;
    std::vector<float> m_steerAngle; // per wheel, radians (positive = right)
    std::vector<float> m_spin;       // per wheel, radians
    struct Visual {
        GameObject* obj = nullptr;
        Quat base;
    };
    std::vector<Visual> m_visuals;
    // Towed state: axle point on the ground.
    bool m_placed = false;
    Vec3 m_axle;
    btRigidBody* m_ignoring = nullptr;
};

} // namespace engine::physics
