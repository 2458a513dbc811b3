#include "engine/physics/physics_world.hpp"

#include "engine/core/log.hpp"
#include "engine/physics/bt_convert.hpp"
#include "engine/physics/camera_rig.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/vehicle.hpp"
#include "engine/physics/vehicle_input.hpp"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

namespace engine::physics {

namespace {
constexpr double kMinDt = 1e-9;

// Placement of a solid's shape in world space.
void solidPose(const Component& c, Vec3& pos, Quat& rot) {
    const GameObject& o = c.owner();
    Vec3 center = dynamic_cast<const BoxCollider*>(&c) ? static_cast<const BoxCollider&>(c).center
                                                       : static_cast<const ShapeCollider&>(c).center;
    rot = o.rotation();
    pos = o.position() + rot.rotate(mul(center, o.lossyScale()));
}

btTransform makeTransform(const Vec3& p, const Quat& q) { return btTransform(toBt(q), toBt(p)); }
} // namespace

PhysicsWorld::PhysicsWorld(Runtime& rt) : m_rt(rt) {
    m_config = std::make_unique<btDefaultCollisionConfiguration>();
    m_dispatcher = std::make_unique<btCollisionDispatcher>(m_config.get());
    m_broadphase = std::make_unique<btDbvtBroadphase>();
    m_solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    m_world = std::make_unique<btDiscreteDynamicsWorld>(m_dispatcher.get(), m_broadphase.get(), m_solver.get(),
                                                        m_config.get());
    m_world->setGravity(btVector3(0, -9.81f, 0));
    // Static and sleeping objects keep their bounds; only moving ones are re-measured.
    m_world->setForceUpdateAllAabbs(false);
}

PhysicsWorld::~PhysicsWorld() {
    // The scene may already be gone: free Bullet's side only, touch no component.
    m_vehicles.clear();
    for (auto& b : m_bodies)
        if (b->bt && b->inWorld) m_world->removeRigidBody(b->bt.get());
    for (auto& s : m_solids)
        if (s->fixed) m_world->removeRigidBody(s->fixed.get());
}

// ---- registration ------------------------------------------------------------------------

bool PhysicsWorld::registered(Component& c) const {
    if (auto* b = dynamic_cast<BoxCollider*>(&c)) return b->physicsHandle != nullptr;
    if (auto* s = dynamic_cast<ShapeCollider*>(&c)) return s->physicsHandle != nullptr;
    if (auto* r = dynamic_cast<RigidBody*>(&c)) return r->physicsHandle != nullptr;
    if (auto* v = dynamic_cast<VehicleController*>(&c)) return v->physicsHandle != nullptr;
    if (auto* cam = dynamic_cast<VehicleCamera*>(&c))
        return std::any_of(m_cameras.begin(), m_cameras.end(), [cam](auto& r) { return &r->camera() == cam; });
    return true; // not ours
}

void PhysicsWorld::componentLive(Component& c, bool live, bool destroying) {
    bool ours = dynamic_cast<BoxCollider*>(&c) || dynamic_cast<ShapeCollider*>(&c) || dynamic_cast<RigidBody*>(&c) ||
                dynamic_cast<VehicleController*>(&c) || dynamic_cast<VehicleCamera*>(&c);
    if (!ours) return;
    // A vehicle stays a vehicle while its object is visible: a disabled controller brakes to rest.
    if (dynamic_cast<VehicleController*>(&c)) live = c.owner().activeInHierarchy();
    if (live && !destroying) {
        if (!registered(c) && std::find(m_pending.begin(), m_pending.end(), &c) == m_pending.end())
            m_pending.push_back(&c);
        return;
    }
    std::erase(m_pending, &c);
    removeComponent(c);
}

void PhysicsWorld::removeComponent(Component& c) {
    if (auto* b = dynamic_cast<BoxCollider*>(&c)) {
        if (b->physicsHandle) removeBox(*static_cast<Box*>(b->physicsHandle));
    } else if (auto* s = dynamic_cast<ShapeCollider*>(&c)) {
        if (s->physicsHandle) {
            removeSolid(static_cast<Solid*>(s->physicsHandle));
            s->physicsHandle = nullptr;
        }
    } else if (auto* r = dynamic_cast<RigidBody*>(&c)) {
        if (r->physicsHandle) removeBody(*static_cast<Body*>(r->physicsHandle));
    } else if (auto* v = dynamic_cast<VehicleController*>(&c)) {
        if (v->physicsHandle) removeVehicle(static_cast<Vehicle*>(v->physicsHandle));
    } else if (auto* cam = dynamic_cast<VehicleCamera*>(&c)) {
        std::erase_if(m_cameras, [cam](auto& r) { return &r->camera() == cam; });
    }
}

void PhysicsWorld::sceneActivated(Scene& scene) {
    for (GameObject* obj : scene.sceneOrder()) {
        if (!obj->activeInHierarchy()) continue;
        for (auto& c : obj->components())
            if (c->live() || dynamic_cast<VehicleController*>(c.get())) componentLive(*c, true, false);
    }
    flush();
}

void PhysicsWorld::sceneUnloading(Scene& scene) {
    auto inScene = [&scene](const Component* c) { return c->owner().scene() == &scene; };
    std::erase_if(m_pending, inScene);
    std::erase_if(m_cameras, [&](auto& r) { return inScene(&r->camera()); });
    std::vector<Component*> gone;
    for (auto& v : m_vehicles)
        if (inScene(&v->controller())) gone.push_back(&v->controller());
    for (auto& b : m_boxes)
        if (inScene(b->box)) gone.push_back(b->box);
    for (auto& s : m_solids)
        if (!dynamic_cast<BoxCollider*>(s->comp) && inScene(s->comp)) gone.push_back(s->comp);
    for (auto& b : m_bodies)
        if (inScene(b->rb)) gone.push_back(b->rb);
    for (Component* c : gone) removeComponent(*c);
}

void PhysicsWorld::flush() {
    if (m_pending.empty()) return;
    std::vector<Component*> pend;
    pend.swap(m_pending);
    bool hadColliders = !m_boxes.empty() || !m_solids.empty();
    bool bodiesAdded = false;
    for (size_t i = 0; i < pend.size(); ++i)
        if (auto* rb = dynamic_cast<RigidBody*>(pend[i]); rb && rb->live() && !rb->physicsHandle) {
            addBody(*rb);
            bodiesAdded = true;
            // A controller that is disabled sends nothing when its object comes back on.
            if (auto* vc = rb->owner().get<VehicleController>(); vc && !vc->physicsHandle) pend.push_back(vc);
        }
    if (bodiesAdded && hadColliders) reassignColliders();
    for (Component* c : pend) {
        if (auto* b = dynamic_cast<BoxCollider*>(c); b && b->live() && !b->physicsHandle) addBox(*b);
        if (auto* s = dynamic_cast<ShapeCollider*>(c); s && s->live() && !s->physicsHandle) addShape(*s);
    }
    for (auto& b : m_bodies)
        if (b->dirty) rebuild(*b);
    for (Component* c : pend) {
        if (auto* v = dynamic_cast<VehicleController*>(c); v && !v->physicsHandle && v->owner().activeInHierarchy())
            addVehicle(*v);
        if (auto* cam = dynamic_cast<VehicleCamera*>(c); cam && cam->live() && !registered(*cam))
            m_cameras.push_back(std::make_unique<CameraRig>(*cam));
    }
}

PhysicsWorld::Body* PhysicsWorld::bodyFor(GameObject& obj) const {
    for (GameObject* o = &obj; o; o = o->parent())
        if (auto* rb = o->get<RigidBody>(); rb && rb->physicsHandle) return static_cast<Body*>(rb->physicsHandle);
    return nullptr;
}

void PhysicsWorld::reassignColliders() {
    std::vector<Component*> moved;
    for (auto& b : m_boxes)
        if (bodyFor(b->box->owner()) != (b->solid ? b->solid->body : nullptr) || (!b->solid && b->tid != TriggerSet::kNone &&
                                                                               m_triggers.isMoving(b->tid) != (bodyFor(b->box->owner()) != nullptr)))
            moved.push_back(b->box);
    for (auto& s : m_solids)
        if (!dynamic_cast<BoxCollider*>(s->comp) && bodyFor(*s->obj) != s->body) moved.push_back(s->comp);
    for (Component* c : moved) {
        removeComponent(*c);
        if (auto* b = dynamic_cast<BoxCollider*>(c)) addBox(*b);
        if (auto* s = dynamic_cast<ShapeCollider*>(c)) addShape(*s);
    }
}

void PhysicsWorld::addBody(RigidBody& rb) {
    auto b = std::make_unique<Body>();
    b->rb = &rb;
    b->obj = &rb.owner();
    b->kinematic = rb.kinematic();
    b->lastPos = b->obj->position();
    b->lastRot = b->obj->rotation();
    b->version = b->obj->placementVersion();
    rb.physicsHandle = b.get();
    m_bodies.push_back(std::move(b));
}

void PhysicsWorld::removeBody(Body& b) {
    if (b.vehicle) removeVehicle(b.vehicle);
    // Colliders that were parts of it find their new owner (or go static) at the next flush.
    std::vector<Component*> parts;
    for (auto& bx : m_boxes)
        if ((bx->solid && bx->solid->body == &b) || (!bx->solid && bodyFor(bx->box->owner()) == &b)) parts.push_back(bx->box);
    for (auto& s : m_solids)
        if (s->body == &b && !dynamic_cast<BoxCollider*>(s->comp)) parts.push_back(s->comp);
    for (Component* c : parts) {
        removeComponent(*c);
        if (c->live()) m_pending.push_back(c);
    }
    if (b.bt && b.inWorld) m_world->removeRigidBody(b.bt.get());
    b.rb->physicsHandle = nullptr;
    std::erase_if(m_bodies, [&b](auto& p) { return p.get() == &b; });
}

PhysicsWorld::Solid* PhysicsWorld::makeSolid(Component& c) {
    auto s = std::make_unique<Solid>();
    s->comp = &c;
    s->obj = &c.owner();
    Vec3 scale = s->obj->lossyScale();
    auto absv = [](const Vec3& v) { return Vec3{std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; };
    if (auto* box = dynamic_cast<BoxCollider*>(&c)) {
        s->shape = std::make_unique<btBoxShape>(toBt(absv(mul(box->size, scale)) * 0.5f));
    } else {
        auto& sc = static_cast<ShapeCollider&>(c);
        Vec3 size = absv(mul(sc.size, scale));
        if (sc.shape == "cylinder") {
            s->shape = std::make_unique<btCylinderShape>(toBt(size * 0.5f));
        } else if (sc.shape == "plane") {
            if (sc.size.x <= 1 && sc.size.z <= 1 && !bodyFor(*s->obj))
                s->shape = std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0);
            else // a finite plane: a slab whose top is the plane
                s->shape = std::make_unique<btBoxShape>(btVector3(size.x * 0.5f, 0.5f, size.z * 0.5f));
        } else {
            if (sc.shape != "box")
                m_rt.log().warning(s->obj->path() + ": ShapeCollider: unknown shape '" + sc.shape + "', using a box");
            s->shape = std::make_unique<btBoxShape>(toBt(size * 0.5f));
        }
    }
    s->body = bodyFor(*s->obj);
    Solid* raw = s.get();
    m_solids.push_back(std::move(s));
    if (raw->body) {
        raw->body->solids.push_back(raw);
        raw->body->dirty = true;
    } else {
        Vec3 p;
        Quat q;
        solidPose(c, p, q);
        auto* sc = dynamic_cast<ShapeCollider*>(&c);
        if (sc && sc->shape == "plane" && dynamic_cast<btBoxShape*>(raw->shape.get())) p -= q.up() * 0.5f;
        btRigidBody::btRigidBodyConstructionInfo ci(0, nullptr, raw->shape.get());
        ci.m_friction = 0.9f;
        ci.m_startWorldTransform = makeTransform(p, q);
        raw->fixed = std::make_unique<btRigidBody>(ci);
        raw->fixed->setUserPointer(&c);
        m_world->addRigidBody(raw->fixed.get());
        raw->version = raw->obj->placementVersion();
        m_statics.push_back(raw);
    }
    return raw;
}

void PhysicsWorld::removeSolid(Solid* s) {
    if (!s) return;
    if (s->body) {
        std::erase(s->body->solids, s);
        s->body->dirty = true;
    } else if (s->fixed) {
        m_world->removeRigidBody(s->fixed.get());
        std::erase(m_statics, s);
    }
    std::erase_if(m_solids, [s](auto& p) { return p.get() == s; });
}

void PhysicsWorld::addBox(BoxCollider& box) {
    auto bx = std::make_unique<Box>();
    bx->box = &box;
    Body* body = bodyFor(box.owner());
    bx->tid = m_triggers.add(box, reinterpret_cast<uintptr_t>(body), body != nullptr);
    if (!box.trigger) bx->solid = makeSolid(box);
    box.physicsHandle = bx.get();
    m_boxes.push_back(std::move(bx));
}

void PhysicsWorld::removeBox(Box& bx) {
    if (bx.tid != TriggerSet::kNone) m_triggers.remove(bx.tid);
    removeSolid(bx.solid);
    bx.box->physicsHandle = nullptr;
    std::erase_if(m_boxes, [&bx](auto& p) { return p.get() == &bx; });
}

void PhysicsWorld::addShape(ShapeCollider& sc) { sc.physicsHandle = makeSolid(sc); }

void PhysicsWorld::addVehicle(VehicleController& vc) {
    auto* rb = vc.owner().get<RigidBody>();
    Body* body = rb ? static_cast<Body*>(rb->physicsHandle) : nullptr;
    if (!body) {
        m_rt.log().warning(vc.owner().path() + ": VehicleController: no RigidBody on this object, not simulated");
        return;
    }
    auto v = std::make_unique<Vehicle>(*this, *body, vc);
    vc.physicsHandle = v.get();
    body->vehicle = v.get();
    m_vehicles.push_back(std::move(v));
    if (body->vehicle->towed()) {
        body->forceKinematic = true;
        setSimKinematic(*body, true);
    }
    body->vehicle->bodyChanged();
}

void PhysicsWorld::removeVehicle(Vehicle* v) {
    if (!v) return;
    Body& b = v->body();
    v->controller().physicsHandle = nullptr;
    b.vehicle = nullptr;
    std::erase_if(m_vehicles, [v](auto& p) { return p.get() == v; });
    if (b.forceKinematic) {
        b.forceKinematic = false;
        b.dirty = true;
    }
}

Vehicle* PhysicsWorld::vehicleOf(const VehicleController& vc) const { return static_cast<Vehicle*>(vc.physicsHandle); }

std::vector<GameObject*> PhysicsWorld::followedVehicles() const {
    std::vector<GameObject*> out;
    for (auto& c : m_cameras)
        if (c->camera().live() && c->camera().follow) out.push_back(c->camera().follow);
    return out;
}

// ---- bodies ------------------------------------------------------------------------------

void PhysicsWorld::bodyPose(const Body& b, Vec3& pos, Quat& rot) {
    const btTransform& t = b.bt->getWorldTransform();
    rot = fromBt(t.getRotation()).normalized();
    pos = fromBt(t.getOrigin()) - rot.rotate(b.rb->centerOfMass);
}

void PhysicsWorld::placeBody(Body& b, const Vec3& objPos, const Quat& objRot, bool zeroVelocity) {
    b.lastPos = objPos;
    b.lastRot = objRot;
    if (!b.bt) return;
    btTransform t = makeTransform(objPos + objRot.rotate(b.rb->centerOfMass), objRot);
    b.bt->setWorldTransform(t);
    if (zeroVelocity || !b.kinematic) b.bt->setInterpolationWorldTransform(t);
    if (zeroVelocity) {
        b.bt->setLinearVelocity(btVector3(0, 0, 0));
        b.bt->setAngularVelocity(btVector3(0, 0, 0));
        b.bt->clearForces();
    }
    b.bt->activate(true);
    if (b.inWorld) m_world->updateSingleAabb(b.bt.get());
}

void PhysicsWorld::rebuild(Body& b) {
    b.dirty = false;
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
        Vec3 local = Rinv.rotate(p - P) - b.rb->centerOfMass;
        shape->addChildShape(makeTransform(local, Rinv * q), s->shape.get());
    }
    bool kin = b.forceKinematic || b.rb->kinematic();
    if (b.solids.empty() && kin) {
        // Nothing solid to simulate: the body only carries its trigger boxes.
        b.bt.reset();
        b.shape = std::move(shape);
        b.kinematic = kin;
        return;
    }
    btCollisionShape* use = shape.get();
    if (b.solids.empty()) {
        if (!b.placeholder) b.placeholder = std::make_unique<btSphereShape>(0.1f);
        use = b.placeholder.get();
    }
    float mass = kin ? 0.0f : std::max(b.rb->mass, 0.001f);
    btVector3 inertia(0, 0, 0);
    if (!kin) use->calculateLocalInertia(mass, inertia);
    btVector3 lin(0, 0, 0), ang(0, 0, 0);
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
        if (wantK != b.kinematic) setSimKinematic(b, wantK);
        uint64_t v = b.obj->placementVersion();
        if (v == b.version) {
            if (b.kinematic) b.kinematicVelocity = {};
            continue;
        }
        Vec3 pos = b.obj->position();
        Quat rot = b.obj->rotation();
        if (b.kinematic) {
            b.kinematicVelocity = (pos - b.lastPos) / static_cast<float>(std::max(dt, kMinDt));
            b.rb->velocity = b.kinematicVelocity;
            placeBody(b, pos, rot, false);
        } else {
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
        if (!b.bt->isActive() && !b.teleported) continue;
        Vec3 pos;
        Quat rot;
        bodyPose(b, pos, rot);
        GameObject& o = *b.obj;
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
        b.version = o.placementVersion();
        b.rb->velocity = fromBt(b.bt->getLinearVelocity());
        b.rb->angularVelocity = fromBt(b.bt->getAngularVelocity());
    }
}

bool PhysicsWorld::groundBelow(const Vec3& from, float depth, float& y, const btRigidBody* ignore) const {
    struct Cb : btCollisionWorld::ClosestRayResultCallback {
        const btCollisionObject* skip;
        Cb(const btVector3& a, const btVector3& b, const btCollisionObject* s) : ClosestRayResultCallback(a, b), skip(s) {}
        bool needsCollision(btBroadphaseProxy* p) const override {
            if (p->m_clientObject == skip) return false;
            return ClosestRayResultCallback::needsCollision(p);
        }
    };
    btVector3 a = toBt(from), b = toBt(from - Vec3{0, depth, 0});
    Cb cb(a, b, ignore);
    m_world->rayTest(a, b, cb);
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
    if (in.fed() && m_claimedFrame < m_rt.time().frame - 1)
        if (VehicleController* vc = drivenVehicle(m_rt)) in.apply(*vc, dt, m_rt.vehicleSettings().scheme());
    for (auto& v : m_vehicles) v->beforeStep(dt);

    m_world->stepSimulation(static_cast<btScalar>(dt), 0, static_cast<btScalar>(dt));
    writeBack();

    for (auto& v : m_vehicles) {
        if (!v->towed()) continue;
        bool straighten = false;
        if (GameObject* root = v->towingRoot())
            if (auto* rb = root->get<RigidBody>(); rb && rb->physicsHandle)
                straighten = static_cast<Body*>(rb->physicsHandle)->teleported;
        v->follow(straighten || v->body().teleported);
    }
    for (auto& v : m_vehicles) v->afterStep(dt);
    ++m_steps;
    detectTriggers();
}

void PhysicsWorld::detectTriggers() {
    m_events.clear();
    m_triggers.detect(m_events);
    for (const TriggerSet::Event& e : m_events) {
        if (!m_triggers.current(e)) continue;
        BoxCollider* a = &m_triggers.box(e.a);
        BoxCollider* b = &m_triggers.box(e.b);
        // The volume is the trigger; of two triggers, the one standing still.
        bool swap = (!a->trigger && b->trigger) ||
                    (a->trigger && b->trigger && m_triggers.isMoving(e.a) && !m_triggers.isMoving(e.b));
        if (swap) std::swap(a, b);
        if (e.enter)
            m_rt.dispatchTriggerEnter(*a, *b);
        else
            m_rt.dispatchTriggerLeave(*a, *b);
    }
}

void PhysicsWorld::endFrame() {
    double dt = m_rt.time().frameTime;
    for (auto& c : m_cameras)
        if (c->camera().live()) c->update(dt);
}

} // namespace engine::physics
