/*
 * Runs the physics step: moves made by game code go into Bullet, Bullet advances, and the
 * resulting poses and velocities are written back to the scene. The placement version ties the two
 * directions together: it is recorded after a transfer, so only a later move by other code counts
 * as new. Changed bodies are rebuilt before the sync, and trailers follow and triggers are tested
 * after the write-back, so they work from the new poses. Cameras move apart from this, once per
 * frame.
 */
#include "engine/physics/physics_world.hpp"

#include "engine/core/log.hpp"
#include "engine/physics/bt_convert.hpp"
#include "engine/physics/camera_rig.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/vehicle.hpp"
#include "engine/physics/vehicle_input.hpp"

#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <cmath>

namespace engine::physics {

namespace {
constexpr double kMinDt = 1e-9;
// At 1/60 s a step this is 120 m/s, so ordinary driving stays below it.
constexpr float kTeleportDistance = 2.0f; // metres in one step
constexpr float kTeleportAngle = 0.5f;    // radians in one step
} // namespace

// Any component that is not a BoxCollider is cast to ShapeCollider unchecked, so callers must pass
// one of the two. The centre is scaled before it is rotated: (0, 1, 0) at scale (1, 2, 1) ends up
// 2 m along the object's own up axis.
void PhysicsWorld::solidPose(const Component& c, Vec3& pos, Quat& rot) {
    const GameObject& o = c.owner();
    auto* box = dynamic_cast<const BoxCollider*>(&c);
    Vec3 center = box ? box->center : static_cast<const ShapeCollider&>(c).center;
    rot = o.rotation();
    pos = o.position() + rot.rotate(mul(center, o.lossyScale()));
}

PhysicsWorld::PhysicsWorld(Runtime& rt) : m_rt(rt) {
    m_config = std::make_unique<btDefaultCollisionConfiguration>();
    m_dispatcher = std::make_unique<btCollisionDispatcher>(m_config.get());
    m_broadphase = std::make_unique<btDbvtBroadphase>();
    m_solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    // Bullet holds these parts by raw pointer, so they must outlive the world.
    m_world = std::make_unique<btDiscreteDynamicsWorld>(m_dispatcher.get(), m_broadphase.get(),
                                                        m_solver.get(), m_config.get());
    m_world->setGravity(btVector3(0, -9.81f, 0));
    // Static and sleeping objects keep their bounds; only moving ones are re-measured.
    m_world->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    // The scene may already be gone: free Bullet's side only, touch no component.
    m_vehicles.clear();
    // The world keeps raw pointers to its bodies, so each is taken out before it is freed. Bodies
    // that only carry triggers have no Bullet side and are skipped.
    for (auto& b : m_bodies)
        if (b->bt && b->inWorld) m_world->removeRigidBody(b->bt.get());
    for (auto& s : m_solids)
        if (s->fixed) m_world->removeRigidBody(s->fixed.get());
}

// ---- bodies ------------------------------------------------------------------------------

void PhysicsWorld::bodyPose(const Body& b, Vec3& pos, Quat& rot) {
    const btTransform& t = b.bt->getWorldTransform();
    rot = fromBt(t.getRotation()).normalized();
    // Bullet's origin is the centre of mass, so the offset added in placeBody is taken off again.
    // With a centre of mass of (0, -0.5, 0), an upright body that Bullet has at y = 0.5 belongs to
    // an object at y = 1.
    pos = fromBt(t.getOrigin()) - rot.rotate(b.rb->centerOfMass);
}

void PhysicsWorld::placeBody(Body& b, const Vec3& objPos, const Quat& objRot, bool zeroVelocity) {
    // Recorded even without a Bullet body, because syncBodies measures the next move from here.
    b.lastPos = objPos;
    b.lastRot = objRot;
    if (!b.bt) return;
    btTransform t = makeTransform(objPos + objRot.rotate(b.rb->centerOfMass), objRot);
    b.bt->setWorldTransform(t);
    // A kinematic body that is driven keeps its old interpolation pose: Bullet works out its
    // velocity from the difference between the two, which is how it pushes what it touches.
    // Setting both would make it look as if it stood still.
    if (zeroVelocity || !b.kinematic) b.bt->setInterpolationWorldTransform(t);
    if (zeroVelocity) {
        b.bt->setLinearVelocity(btVector3(0, 0, 0));
        b.bt->setAngularVelocity(btVector3(0, 0, 0));
        b.bt->clearForces();
    }
    b.bt->activate(true);
    // The world does not re-measure resting bodies, so without this the broadphase would go on
    // looking for a moved one at its old place.
    if (b.inWorld) m_world->updateSingleAabb(b.bt.get());
}

void PhysicsWorld::rebuild(Body& b) {
    b.dirty = false;
    // Bullet sorts a body into static or moving when it is added, so a change of mass or kind
    // needs it taken out and added again.
    if (b.bt && b.inWorld) m_world->removeRigidBody(b.bt.get());
    b.inWorld = false;
    auto shape = std::make_unique<btCompoundShape>();
    Vec3 P = b.obj->position();
    Quat R = b.obj->rotation();
    Quat Rinv = R.conjugate();
    for (Solid* s : b.solids) {
        Vec3 p;
        Quat q;
        solidPose(*s->comp, p, q);
        // Children are placed relative to the centre of mass. With that at (0, -0.5, 0), a
        // collider centred on the object sits at (0, 0.5, 0) in the compound.
        Vec3 local = Rinv.rotate(p - P) - b.rb->centerOfMass;
        shape->addChildShape(makeTransform(local, Rinv * q), s->shape.get());
    }
    bool kin = b.forceKinematic || b.rb->kinematic();
    if (b.solids.empty() && kin) {
        // Nothing solid to simulate: the body only carries its trigger boxes.
        b.bt.reset();
        b.shape = std::move(shape);
        b.kinematic = kin;
        if (b.vehicle) b.vehicle->bodyChanged();
        return;
    }
    btCollisionShape* use = shape.get();
    // A dynamic body without colliders still falls and keeps its velocity, but Bullet needs some
    // shape to give it inertia. The small sphere serves for that and is later added with an empty
    // collision mask.
    if (b.solids.empty()) {
        if (!b.placeholder) b.placeholder = std::make_unique<btSphereShape>(0.1f);
        use = b.placeholder.get();
    }
    // Zero mass means immovable to Bullet, so a dynamic body gets at least a tiny one.
    float mass = kin ? 0.0f : std::max(b.rb->mass, 0.001f);
    btVector3 inertia(0, 0, 0);
    if (!kin) use->calculateLocalInertia(mass, inertia);
    btVector3 lin(0, 0, 0), ang(0, 0, 0);
    // An existing body is changed in place, and its velocity is read now because placeBody below
    // clears it. A new one starts from the component's velocity, without spin.
    if (b.bt) {
        lin = b.bt->getLinearVelocity();
        ang = b.bt->getAngularVelocity();
        b.bt->setCollisionShape(use);
        b.bt->setMassProps(mass, inertia);
        b.bt->updateInertiaTensor();
    } else {
        btRigidBody::btRigidBodyConstructionInfo ci(mass, nullptr, use, inertia);
        ci.m_friction = 0.6f;
        ci.m_linearDamping = 0.05f;
        ci.m_angularDamping = 0.3f;
        b.bt = std::make_unique<btRigidBody>(ci);
        b.bt->setUserPointer(b.rb);
        lin = toBt(b.rb->velocity);
    }
    // This frees the previous compound, so it must come after the body has been pointed at the new
    // shape.
    b.shape = std::move(shape);
    b.kinematic = kin;
    int flags = b.bt->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
    if (kin) flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    b.bt->setCollisionFlags(flags);
    b.bt->setActivationState(kin || b.vehicle ? DISABLE_DEACTIVATION : ACTIVE_TAG);
    placeBody(b, P, R, true);
    if (!kin) {
        b.bt->setLinearVelocity(lin);
        b.bt->setAngularVelocity(ang);
    }
    if (b.solids.empty())
        m_world->addRigidBody(b.bt.get(), 0, 0); // collides with nothing
    else
        m_world->addRigidBody(b.bt.get());
    b.inWorld = true;
    // Without this, syncBodies would take the pose just used for a fresh move and stop the body.
    b.version = b.obj->placementVersion();
    if (b.vehicle) b.vehicle->bodyChanged();
}

void PhysicsWorld::setSimKinematic(Body& b, bool k) {
    if (b.kinematic == k) return;
    // Hand the velocity over: a frozen body keeps it mirrored, a released one gets the velocity it
    // was moved with while kinematic.
    Vec3 handBack = b.kinematicVelocity;
    if (k && b.bt) b.rb->velocity = fromBt(b.bt->getLinearVelocity());
    b.rb->angularVelocity = {};
    b.dirty = true;
    rebuild(b);
    // The rebuild carries over Bullet's own velocity, which is replaced here by the one measured
    // from the object's moves. A body carried at 3 m/s goes on at 3 m/s when released; one that
    // stood still in the last step starts from rest.
    if (!k && b.bt) {
        b.bt->setLinearVelocity(toBt(handBack));
        b.bt->setAngularVelocity(btVector3(0, 0, 0));
        b.rb->velocity = handBack;
    }
}

void PhysicsWorld::syncBodies(double dt) {
    for (auto& bp : m_bodies) {
        Body& b = *bp;
        b.teleported = false;
        bool wantK = b.forceKinematic || b.rb->kinematic();
        // The switch comes first: its rebuild already uses the current pose, so a simulated body
        // moved in the same step is not treated as placed by code and keeps its velocity.
        if (wantK != b.kinematic) setSimKinematic(b, wantK);
        uint64_t v = b.obj->placementVersion();
        if (v == b.version) {
            if (b.kinematic) b.kinematicVelocity = {};
            continue;
        }
        Vec3 pos = b.obj->position();
        Quat rot = b.obj->rotation();
        // A kinematic body moved far in one step was placed, not driven: no velocity from it.
        bool jump =
            distance(pos, b.lastPos) > kTeleportDistance || angleBetween(rot, b.lastRot) > kTeleportAngle;
        // A move of 0.1 m in 1/60 s gives 6 m/s. Beyond either limit the same sum would give a
        // huge velocity and fling away whatever the body touched.
        if (b.kinematic && !jump) {
            b.kinematicVelocity = (pos - b.lastPos) / static_cast<float>(std::max(dt, kMinDt));
            b.rb->velocity = b.kinematicVelocity;
            placeBody(b, pos, rot, false);
        } else if (b.kinematic) {
            b.kinematicVelocity = {};
            b.rb->velocity = {};
            placeBody(b, pos, rot, true);
            b.teleported = true;
        } else {
            // For a dynamic body any move by game code counts as a placement, however small, and
            // costs it its velocity. Code that wants to push one must not do it by setting the
            // position.
            placeBody(b, pos, rot, true);
            b.rb->velocity = {};
            b.rb->angularVelocity = {};
            b.teleported = true;
            if (b.vehicle) b.vehicle->resetAfterPlacement();
        }
        b.version = v;
    }
    // Static solids moved by game code.
    for (Solid* s : m_statics) {
        uint64_t v = s->obj->placementVersion();
        if (v == s->version) continue;
        s->version = v;
        Vec3 p;
        Quat q;
        solidPose(*s->comp, p, q);
        s->fixed->setWorldTransform(makeTransform(p, q));
        m_world->updateSingleAabb(s->fixed.get());
    }
}

void PhysicsWorld::writeBack() {
    for (auto& bp : m_bodies) {
        Body& b = *bp;
        if (!b.bt || b.kinematic || !b.inWorld) continue;
        // A sleeping body has not moved, so its object is left alone and its version stays the
        // same.
        if (!b.bt->isActive() && !b.teleported) continue;
        Vec3 pos;
        Quat rot;
        bodyPose(b, pos, rot);
        GameObject& o = *b.obj;
        // Without a parent, local and world pose are the same, so both parts can be set in one
        // write.
        if (!o.parent()) {
            Transform t = o.local();
            t.position = pos;
            t.rotation = rot;
            o.setLocal(t);
        } else {
            o.setPosition(pos);
            o.setRotation(rot);
        }
        b.lastPos = pos;
        b.lastRot = rot;
        // Read after the write, so that the next syncBodies does not mistake this step's own
        // result for a move by game code.
        b.version = o.placementVersion();
        b.rb->velocity = fromBt(b.bt->getLinearVelocity());
        b.rb->angularVelocity = fromBt(b.bt->getAngularVelocity());
    }
}

bool PhysicsWorld::groundBelow(const Vec3& from, float depth, float& y, const btRigidBody* ignore) const {
    struct Cb : btCollisionWorld::ClosestRayResultCallback {
        const btCollisionObject* skip;
        Cb(const btVector3& a, const btVector3& b, const btCollisionObject* s)
            : ClosestRayResultCallback(a, b), skip(s) {}
        bool needsCollision(btBroadphaseProxy* p) const override {
            // Lets a ray start inside a body, such as a vehicle's own hull, without hitting it.
            if (p->m_clientObject == skip) return false;
            return ClosestRayResultCallback::needsCollision(p);
        }
    };
    btVector3 a = toBt(from), b = toBt(from - Vec3{0, depth, 0});
    Cb cb(a, b, ignore);
    m_world->rayTest(a, b, cb);
    // On a miss `y` is left as it was, so callers must check the result first.
    if (!cb.hasHit()) return false;
    y = static_cast<float>(cb.m_hitPointWorld.y());
    return true;
}

// ---- the step ----------------------------------------------------------------------------

void PhysicsWorld::physicsStep(double dt) {
    if (dt <= 0) return;
    flush();
    for (auto& b : m_bodies)
        if (b->dirty) rebuild(*b);
    syncBodies(dt);

    VehicleInput& in = vehicleInput();
    // Player input stays out while something else drives. With m_claimedFrame at 100 it is held
    // back in frames 100 and 101 and returns in 102, so a driver has to claim again each frame or
    // every other one.
    if (in.fed() && m_claimedFrame < m_rt.time().frame - 1)
        if (VehicleController* vc = drivenVehicle(m_rt)) in.apply(*vc, dt, m_rt.vehicleSettings().scheme());
    for (auto& v : m_vehicles)
        v->beforeStep(dt);

    // Zero substeps makes Bullet advance once by exactly dt, with no time saved up or
    // interpolated. The caller therefore sets the step rate.
    m_world->stepSimulation(static_cast<btScalar>(dt), 0, static_cast<btScalar>(dt));
    writeBack();

    for (auto& v : m_vehicles) {
        if (!v->towed()) continue;
        bool straighten = false;
        // If the towing vehicle or the trailer was placed by code in this step, the trailer is
        // told to straighten. The flag is set in syncBodies and cleared at the next step, so it
        // has to be read here.
        if (GameObject* root = v->towingRoot())
            if (auto* rb = root->get<RigidBody>(); rb && rb->physicsHandle)
                straighten = static_cast<Body*>(rb->physicsHandle)->teleported;
        v->follow(straighten || v->body().teleported, dt);
    }
    for (auto& v : m_vehicles)
        v->afterStep(dt);
    ++m_steps;
    detectTriggers();
}

void PhysicsWorld::detectTriggers() {
    m_events.clear();
    m_triggers.detect(m_events);
    for (const TriggerSet::Event& e : m_events) {
        // Handlers run inside this loop and can change the scene, so each event is checked again
        // just before its boxes are used.
        if (!m_triggers.current(e)) continue;
        BoxCollider* a = &m_triggers.box(e.a);
        BoxCollider* b = &m_triggers.box(e.b);
        // The volume is the trigger; of two triggers, the one standing still.
        bool swap = (!a->trigger && b->trigger) ||
                    (a->trigger && b->trigger && m_triggers.isMoving(e.a) && !m_triggers.isMoving(e.b));
        // Handlers get the trigger volume first. A plain box entering a trigger is swapped, and so
        // is a moving trigger that meets a still one; two triggers that both move or both stand
        // keep their order.
        if (swap) std::swap(a, b);
        if (e.enter)
            m_rt.dispatchTriggerEnter(*a, *b);
        else
            m_rt.dispatchTriggerLeave(*a, *b);
    }
}

void PhysicsWorld::endFrame() {
    // Uses the frame's time instead of the step's, because a frame need not hold exactly one
    // physics step.
    double dt = m_rt.time().frameTime;
    for (auto& c : m_cameras)
        if (c->camera().live()) c->update(dt);
}

} // namespace engine::physics
