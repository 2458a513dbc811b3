// Which components the physics world holds: components join when they come live (at the next
// step, bodies before colliders) and leave at once when they stop being live.
#include "engine/core/log.hpp"
#include "engine/physics/bt_convert.hpp"
#include "engine/physics/camera_rig.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/vehicle.hpp"

#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <cmath>

namespace engine::physics {

// ---- registration ------------------------------------------------------------------------

bool PhysicsWorld::registered(Component& c) const {
    // Boxes, shapes, bodies and controllers are recognised by a filled handle slot, cameras by a
    // search of m_cameras. A component that is still pending counts as not registered, so queue()
    // has to drop duplicates itself.
    if (auto* b = dynamic_cast<BoxCollider*>(&c)) return b->physicsHandle != nullptr;
    if (auto* s = dynamic_cast<ShapeCollider*>(&c)) return s->physicsHandle != nullptr;
    if (auto* r = dynamic_cast<RigidBody*>(&c)) return r->physicsHandle != nullptr;
    if (auto* v = dynamic_cast<VehicleController*>(&c)) return v->physicsHandle != nullptr;
    if (auto* cam = dynamic_cast<VehicleCamera*>(&c))
        return std::any_of(m_cameras.begin(), m_cameras.end(),
                           [cam](auto& r) { return &r->camera() == cam; });
    return true; // not ours
}

// Arrivals are queued, but departures act at once, because the component may be about to be
// destroyed and the pointers kept here would dangle. `destroying` wins over `live`, so a component
// on its way out is not queued.
void PhysicsWorld::componentLive(Component& c, bool live, bool destroying) {
    bool ours = dynamic_cast<BoxCollider*>(&c) || dynamic_cast<ShapeCollider*>(&c) ||
                dynamic_cast<RigidBody*>(&c) || dynamic_cast<VehicleController*>(&c) ||
                dynamic_cast<VehicleCamera*>(&c);
    if (!ours) return;
    // A vehicle stays a vehicle while its object is visible: a disabled controller brakes to rest.
    if (dynamic_cast<VehicleController*>(&c)) live = c.owner().activeInHierarchy();
    if (live && !destroying) {
        if (!registered(c)) queue(c);
        return;
    }
    // A component can leave before its first flush. It must go from both the set and the vector,
    // or flush() would follow a pointer to something that may be gone. Asking the set first avoids
    // a linear search when nothing is pending.
    if (m_pendingSet.erase(&c)) std::erase(m_pending, &c);
    removeComponent(c);
}

// The slots point into storage owned by this world. Left filled, they would make a later
// registered() report a member that no longer exists, and removeComponent() would cast a dangling
// pointer.
void PhysicsWorld::releaseHandles() {
    for (auto& b : m_boxes)
        b->box->physicsHandle = nullptr;
    // A solid made for a BoxCollider is skipped, since that collider's slot holds a Box and was
    // cleared in the loop above.
    for (auto& s : m_solids)
        if (auto* sc = dynamic_cast<ShapeCollider*>(s->comp)) sc->physicsHandle = nullptr;
    for (auto& b : m_bodies)
        b->rb->physicsHandle = nullptr;
    for (auto& v : m_vehicles)
        v->controller().physicsHandle = nullptr;
}

void PhysicsWorld::queue(Component& c) {
    if (m_pendingSet.insert(&c).second) m_pending.push_back(&c);
}

// The slot is untyped, and the component's class decides what it is cast to: Box, Solid, Body or
// Vehicle. An empty slot means there is nothing to undo, so a second call does nothing.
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
        // A disabled controller is not live but is passed on too, because componentLive() judges
        // it by whether its object is active.
        for (auto& c : obj->components())
            if (c->live() || dynamic_cast<VehicleController*>(c.get())) componentLive(*c, true, false);
    }
    flush();
}

void PhysicsWorld::sceneUnloading(Scene& scene) {
    auto inScene = [&scene](const Component* c) { return c->owner().scene() == &scene; };
    std::erase_if(m_pending, inScene);
    // Rebuilt from the filtered vector, so that the two keep holding the same components.
    m_pendingSet = {m_pending.begin(), m_pending.end()};
    std::erase_if(m_cameras, [&](auto& r) { return inScene(&r->camera()); });
    // Collected first, because removal changes the lists being walked. The order matters: with
    // vehicles and colliders gone before the bodies, removeBody() finds no parts from this scene
    // that it would queue again.
    std::vector<Component*> gone;
    for (auto& v : m_vehicles)
        if (inScene(&v->controller())) gone.push_back(&v->controller());
    for (auto& b : m_boxes)
        if (inScene(b->box)) gone.push_back(b->box);
    for (auto& s : m_solids)
        if (!dynamic_cast<BoxCollider*>(s->comp) && inScene(s->comp)) gone.push_back(s->comp);
    for (auto& b : m_bodies)
        if (inScene(b->rb)) gone.push_back(b->rb);
    for (Component* c : gone)
        removeComponent(*c);
}

// Works in passes, each relying on the one before: colliders look up registered bodies, bodies are
// rebuilt from their solids, and vehicles attach to a body.
void PhysicsWorld::flush() {
    if (m_pending.empty()) return;
    std::vector<Component*> pend;
    // The list is swapped out, so anything queued during the passes lands in a fresh one and waits
    // for the next flush.
    pend.swap(m_pending);
    m_pendingSet.clear();
    bool hadColliders = !m_boxes.empty() || !m_solids.empty();
    bool bodiesAdded = false;
    // Indexed, because the loop may append a controller to `pend`, which would invalidate
    // iterators. A controller that ends up in the list twice is added once, thanks to its handle
    // test below.
    for (size_t i = 0; i < pend.size(); ++i)
        if (auto* rb = dynamic_cast<RigidBody*>(pend[i]); rb && rb->live() && !rb->physicsHandle) {
            addBody(*rb);
            bodiesAdded = true;
            // A controller that is disabled sends nothing when its object comes back on.
            if (auto* vc = rb->owner().get<VehicleController>(); vc && !vc->physicsHandle) pend.push_back(vc);
        }
    // A new body may sit between an existing collider and its former owner, or above a static one.
    // Colliders still in `pend` need no such check, as they look up their body when added.
    if (bodiesAdded && hadColliders) reassignColliders();
    for (Component* c : pend) {
        if (auto* b = dynamic_cast<BoxCollider*>(c); b && b->live() && !b->physicsHandle) addBox(*b);
        if (auto* s = dynamic_cast<ShapeCollider*>(c); s && s->live() && !s->physicsHandle) addShape(*s);
    }
    // Adding a solid just marks its body dirty, so a body that gained ten colliders is rebuilt
    // once here, not ten times.
    for (auto& b : m_bodies)
        if (b->dirty) rebuild(*b);
    for (Component* c : pend) {
        if (auto* v = dynamic_cast<VehicleController*>(c);
            v && !v->physicsHandle && v->owner().activeInHierarchy())
            addVehicle(*v);
        if (auto* cam = dynamic_cast<VehicleCamera*>(c); cam && cam->live() && !registered(*cam))
            m_cameras.push_back(std::make_unique<CameraRig>(*cam));
    }
}

PhysicsWorld::Body* PhysicsWorld::bodyFor(GameObject& obj) const {
    // The nearest registered body wins, starting with the object itself. A RigidBody without a
    // handle is passed over and the search goes on upwards, which is why bodies must register
    // before colliders.
    for (GameObject* o = &obj; o; o = o->parent())
        if (auto* rb = o->get<RigidBody>(); rb && rb->physicsHandle)
            return static_cast<Body*>(rb->physicsHandle);
    return nullptr;
}

void PhysicsWorld::reassignColliders() {
    // Gathered before acting, since removing and adding reorder m_boxes and m_solids. A box's
    // solid is not listed separately, because it moves along with its box.
    std::vector<Component*> moved;
    for (auto& b : m_boxes)
        if (bodyFor(b->box->owner()) != b->body) moved.push_back(b->box);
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
    // Nothing goes to Bullet yet: a new Body starts out dirty, so flush() calls rebuild() on it
    // after the colliders have been added.
    b->kinematic = rb.kinematic();
    b->lastPos = b->obj->position();
    b->lastRot = b->obj->rotation();
    b->version = b->obj->placementVersion();
    rb.physicsHandle = b.get();
    m_bodies.push_back(std::move(b));
}

void PhysicsWorld::removeBody(Body& b) {
    // The vehicle refers to this body, so it has to go first.
    if (b.vehicle) removeVehicle(b.vehicle);
    // Colliders that were parts of it find their new owner (or go static) at the next flush.
    std::vector<Component*> parts;
    for (auto& bx : m_boxes)
        if (bx->body == &b) parts.push_back(bx->box);
    for (auto& s : m_solids)
        if (s->body == &b && !dynamic_cast<BoxCollider*>(s->comp)) parts.push_back(s->comp);
    // Trigger boxes are parts too, as their entry in the trigger set carries the body's address.
    // Parts that are no longer live are dropped without being queued.
    for (Component* c : parts) {
        removeComponent(*c);
        if (c->live()) queue(*c);
    }
    // Bullet's world keeps a raw pointer, so the body is taken out before erasing the Body frees
    // it.
    if (b.bt && b.inWorld) m_world->removeRigidBody(b.bt.get());
    b.rb->physicsHandle = nullptr;
    std::erase_if(m_bodies, [&b](auto& p) { return p.get() == &b; });
}

PhysicsWorld::Solid* PhysicsWorld::makeSolid(Component& c) {
    auto s = std::make_unique<Solid>();
    s->comp = &c;
    s->obj = &c.owner();
    Vec3 scale = s->obj->lossyScale();
    // Mirrored objects have negative scale, and half extents must not be negative. A size of 2
    // under a scale of -3 gives a half extent of 3.
    auto absv = [](const Vec3& v) { return Vec3{std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}; };
    if (auto* box = dynamic_cast<BoxCollider*>(&c)) {
        s->shape = std::make_unique<btBoxShape>(toBt(absv(mul(box->size, scale)) * 0.5f));
    } else {
        auto& sc = static_cast<ShapeCollider&>(c);
        Vec3 size = absv(mul(sc.size, scale));
        if (sc.shape == "cylinder") {
            s->shape = std::make_unique<btCylinderShape>(toBt(size * 0.5f));
        } else if (sc.shape == "plane") {
            // Decided on the unscaled size: up to 1 by 1 without a body means an endless ground
            // plane. A plane that belongs to a body becomes a slab instead, because Bullet's
            // static plane cannot be part of something that moves. A size of 4 by 2 with scale 2
            // in both directions gives a slab 8 by 4 and 1 thick.
            if (sc.size.x <= 1 && sc.size.z <= 1 && !bodyFor(*s->obj))
                s->shape = std::make_unique<btStaticPlaneShape>(btVector3(0, 1, 0), 0);
            else // a finite plane: a slab whose top is the plane
                s->shape = std::make_unique<btBoxShape>(btVector3(size.x * 0.5f, 0.5f, size.z * 0.5f));
        } else {
            if (sc.shape != "box")
                m_rt.log().warning(s->obj->path() + ": ShapeCollider: unknown shape '" + sc.shape +
                                   "', using a box");
            s->shape = std::make_unique<btBoxShape>(toBt(size * 0.5f));
        }
    }
    s->body = bodyFor(*s->obj);
    Solid* raw = s.get();
    m_solids.push_back(std::move(s));
    // A part of a body gets no Bullet body of its own; its shape goes in when the owner is
    // rebuilt.
    if (raw->body) {
        raw->body->solids.push_back(raw);
        raw->body->dirty = true;
    } else {
        Vec3 p;
        Quat q;
        PhysicsWorld::solidPose(c, p, q);
        auto* sc = dynamic_cast<ShapeCollider*>(&c);
        // The slab is 1 thick and centred on its origin, so half of that is taken off along its
        // own up direction to bring the top level with the plane.
        if (sc && sc->shape == "plane" && dynamic_cast<btBoxShape*>(raw->shape.get())) p -= q.up() * 0.5f;
        // Zero mass makes the body static in Bullet. With no motion state, the start transform is
        // its placement.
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
        // Rebuilt now: the compound must not point at the shape freed below.
        std::erase(s->body->solids, s);
        s->body->dirty = true;
        rebuild(*s->body);
    } else if (s->fixed) {
        // Must precede the erase from m_solids below, which frees both the Bullet body and its
        // shape.
        m_world->removeRigidBody(s->fixed.get());
        std::erase(m_statics, s);
    }
    std::erase_if(m_solids, [s](auto& p) { return p.get() == s; });
}

void PhysicsWorld::addBox(BoxCollider& box) {
    auto bx = std::make_unique<Box>();
    bx->box = &box;
    Body* body = bodyFor(box.owner());
    bx->body = body;
    // The body's address serves as a group id, so boxes of one body do not trigger each other.
    // Zero stands for no body, and such a box is treated as static.
    bx->tid = m_triggers.add(box, reinterpret_cast<uintptr_t>(body), body != nullptr);
    if (!box.trigger) bx->solid = makeSolid(box);
    box.physicsHandle = bx.get();
    bx->index = m_boxes.size();
    m_boxes.push_back(std::move(bx));
}

void PhysicsWorld::removeBox(Box& bx) {
    if (bx.tid != TriggerSet::kNone) m_triggers.remove(bx.tid);
    removeSolid(bx.solid);
    bx.box->physicsHandle = nullptr;
    // Swap with the last: many boxes come and go (wheat cut, volumes switched).
    size_t i = bx.index;
    // The move frees the Box that `bx` refers to, so `bx` must not be used from here on; its index
    // was copied beforehand. With boxes 0 to 4 and 1 removed, box 4 takes slot 1 and its stored
    // index becomes 1.
    if (i + 1 != m_boxes.size()) {
        m_boxes[i] = std::move(m_boxes.back());
        m_boxes[i]->index = i;
    }
    m_boxes.pop_back();
}

void PhysicsWorld::addShape(ShapeCollider& sc) {
    sc.physicsHandle = makeSolid(sc);
}

void PhysicsWorld::addVehicle(VehicleController& vc) {
    auto* rb = vc.owner().get<RigidBody>();
    Body* body = rb ? static_cast<Body*>(rb->physicsHandle) : nullptr;
    // The controller keeps an empty slot, so it still counts as unregistered.
    if (!body) {
        m_rt.log().warning(vc.owner().path() +
                           ": VehicleController: no RigidBody on this object, not simulated");
        return;
    }
    auto v = std::make_unique<Vehicle>(*this, *body, vc);
    vc.physicsHandle = v.get();
    body->vehicle = v.get();
    m_vehicles.push_back(std::move(v));
    // A towed vehicle follows its hitch rather than forces, so its body is made kinematic whatever
    // the RigidBody says.
    if (body->vehicle->towed()) {
        body->forceKinematic = true;
        setSimKinematic(*body, true);
    }
    body->vehicle->bodyChanged();
}

void PhysicsWorld::removeVehicle(Vehicle* v) {
    if (!v) return;
    // Fetched before the erase, which destroys the vehicle but leaves its body in place.
    Body& b = v->body();
    v->controller().physicsHandle = nullptr;
    b.vehicle = nullptr;
    std::erase_if(m_vehicles, [v](auto& p) { return p.get() == v; });
    if (b.forceKinematic) {
        b.forceKinematic = false;
        b.dirty = true;
    }
}

Vehicle* PhysicsWorld::vehicleOf(const VehicleController& vc) const {
    // Null for a controller that is not simulated.
    return static_cast<Vehicle*>(vc.physicsHandle);
}

std::vector<GameObject*> PhysicsWorld::followedVehicles() const {
    std::vector<GameObject*> out;
    for (auto& c : m_cameras)
        if (c->camera().live() && c->camera().follow) out.push_back(c->camera().follow);
    return out;
}

} // namespace engine::physics
