// The physics system: a Bullet dynamics world for rigid bodies, solid colliders and vehicles, the
// trigger set for enter/leave callbacks, and the vehicle camera rigs.
//
// One step (physicsStep, a fixed 1/60 s of scaled time):
//   1. components that came live since the last step join (bodies first, then colliders);
//   2. bodies follow the scene: a kinematic flag switched, a placement set by game code (a
//      dynamic body placed by code comes to rest there; a kinematic one moves there);
//   3. vehicles take their controls (the player's input layer, unless the autopilot holds them);
//   4. Bullet steps; dynamic bodies write their placement back to their objects;
//   5. towed trailers follow their hitch; visual wheels turn;
//   6. trigger pairs are found and their leave, then enter callbacks dispatched.
// Components that stop being live leave at once, silently. The camera rigs move in endFrame(),
// after the frame's late ticks.
#pragma once

#include "engine/core/runtime.hpp"
#include "engine/physics/trigger_set.hpp"

#include <cstdint>
#include <memory>
#include <unordered_set>
#include <vector>

class btBroadphaseInterface;
class btCollisionConfiguration;
class btCollisionDispatcher;
class btConstraintSolver;
class btDiscreteDynamicsWorld;
class btRigidBody;
class btCollisionShape;
class btCompoundShape;

namespace engine::physics {

class Vehicle;
class CameraRig;

class PhysicsWorld : public System {
public:
    explicit PhysicsWorld(Runtime& rt);
    ~PhysicsWorld() override;

    void sceneActivated(Scene& scene) override;
    void sceneUnloading(Scene& scene) override;
    void physicsStep(double dt) override;
    void componentLive(Component& c, bool live, bool destroying) override;
    void endFrame() override;

    Runtime& runtime() const { return m_rt; }
    btDiscreteDynamicsWorld& bullet() const { return *m_world; }
    TriggerSet& triggers() { return m_triggers; }
    std::int64_t steps() const { return m_steps; }

    // Takes in components that came live since the last step (done at the start of each step).
    void flush();
    // Clears the slots this world left on the components (before it goes while they stay).
    void releaseHandles();
    // Live vehicles, in the order they joined.
    const std::vector<std::unique_ptr<Vehicle>>& vehicles() const { return m_vehicles; }
    Vehicle* vehicleOf(const VehicleController& vc) const;
    // The objects live vehicle cameras follow.
    std::vector<GameObject*> followedVehicles() const;
    // The autopilot claims the driven vehicle's controls for this frame (the input layer then
    // leaves them alone).
    void claimControls() { m_claimedFrame = m_rt.time().frame; }
    // Height of the first solid surface straight below `from` (within `depth` metres), ignoring
    // `ignore`.
    bool groundBelow(const Vec3& from, float depth, float& y, const btRigidBody* ignore = nullptr) const;

    struct Solid;
    struct Body {
        RigidBody* rb = nullptr;
        GameObject* obj = nullptr;
        std::unique_ptr<btRigidBody> bt;
        std::unique_ptr<btCompoundShape> shape;
        std::unique_ptr<btCollisionShape> placeholder; // for a dynamic body without solids
        std::vector<Solid*> solids;
        Vehicle* vehicle = nullptr;
        bool inWorld = false;
        bool kinematic = false; // as simulated (towed trailers are always kinematic)
        bool forceKinematic = false;
        bool dirty = true;       // shape needs rebuilding
        bool teleported = false; // placed by code in this step
        uint64_t version = 0;    // placement version last synced with the object
        Vec3 lastPos;
        Quat lastRot;
        Vec3 kinematicVelocity;
    };
    struct Solid {
        Component* comp = nullptr; // BoxCollider or ShapeCollider
        GameObject* obj = nullptr;
        Body* body = nullptr;
        std::unique_ptr<btCollisionShape> shape;
        std::unique_ptr<btRigidBody> fixed; // static solid without a body
        uint64_t version = 0;
    };
    // World placement of a solid collider's shape (its centre, scaled by its object).
    static void solidPose(const Component& c, Vec3& pos, Quat& rot);
    // Rigid body frame (centre of mass) <-> object placement.
    static void bodyPose(const Body& b, Vec3& pos, Quat& rot);
    void placeBody(Body& b, const Vec3& objPos, const Quat& objRot, bool zeroVelocity);

private:
    struct Box {
        BoxCollider* box;
        TriggerSet::Id tid = TriggerSet::kNone;
        Solid* solid = nullptr; // solid boxes only
        Body* body = nullptr;   // the body it is part of, if any
        size_t index = 0;       // in m_boxes
    };

    void queue(Component& c);
    void removeComponent(Component& c);
    void addBody(RigidBody& rb);
    void removeBody(Body& b);
    void addBox(BoxCollider& box);
    void removeBox(Box& bx);
    void addShape(ShapeCollider& sc);
    Solid* makeSolid(Component& c);
    void removeSolid(Solid* s);
    void addVehicle(VehicleController& vc);
    void removeVehicle(Vehicle* v);
    Body* bodyFor(GameObject& obj) const;
    void rebuild(Body& b);
    void setSimKinematic(Body& b, bool k);
    void syncBodies(double dt);
    void writeBack();
    void detectTriggers();
    void reassignColliders();
    bool registered(Component& c) const;

    Runtime& m_rt;
    std::unique_ptr<btCollisionConfiguration> m_config;
    std::unique_ptr<btCollisionDispatcher> m_dispatcher;
    std::unique_ptr<btBroadphaseInterface> m_broadphase;
    std::unique_ptr<btConstraintSolver> m_solver;
    std::unique_ptr<btDiscreteDynamicsWorld> m_world;
    TriggerSet m_triggers;
    std::vector<TriggerSet::Event> m_events;

    std::vector<Component*> m_pending;           // in the order they came live
    std::unordered_set<Component*> m_pendingSet; // the same, for lookups
    std::vector<std::unique_ptr<Body>> m_bodies;
    std::vector<std::unique_ptr<Box>> m_boxes;
    std::vector<std::unique_ptr<Solid>> m_solids; // every solid (body parts and statics)
    std::vector<Solid*> m_statics;                // solids without a body
    std::vector<std::unique_ptr<Vehicle>> m_vehicles;
    std::vector<std::unique_ptr<CameraRig>> m_cameras;
    bool m_bodiesChanged = false;
    std::int64_t m_steps = 0;
    std::int64_t m_claimedFrame = -10;
};

} // namespace engine::physics
