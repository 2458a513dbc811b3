/*
 * Turns throttle, steer and brake into wheel forces on a Bullet raycast vehicle, and drags towed
 * trailers behind a hitch without one. bodyChanged() builds or drops the raycast vehicle to suit
 * the current body; while there is none, beforeStep() does nothing and afterStep() only reports
 * speed. In a normal step beforeStep() sets the wheels, Bullet moves the chassis, and afterStep()
 * copies the speed and wheel angles back to the scene. Trailers go through follow() instead, which
 * carries the axle point m_axle from one call to the next.
 */
#include "engine/physics/vehicle.hpp"

#include "engine/physics/bt_convert.hpp"

#include <algorithm>
#include <btBulletDynamicsCommon.h>
#include <cmath>
#include <numbers>

namespace engine::physics {

namespace {
constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;

// Wheel rays see solid bodies only, never their own chassis.
class WheelRaycaster : public btVehicleRaycaster {
public:
    WheelRaycaster(btDynamicsWorld& world, const btCollisionObject* self) : m_world(world), m_self(self) {}
    void* castRay(const btVector3& from, const btVector3& to, btVehicleRaycasterResult& result) override {
        struct Cb : btCollisionWorld::ClosestRayResultCallback {
            const btCollisionObject* self;
            Cb(const btVector3& a, const btVector3& b, const btCollisionObject* s)
                : ClosestRayResultCallback(a, b), self(s) {}
            bool needsCollision(btBroadphaseProxy* p) const override {
                if (p->m_clientObject == self) return false;
                auto* o = static_cast<const btCollisionObject*>(p->m_clientObject);
                // Honours pairs switched off with setIgnoreCollisionCheck(), as follow() does for
                // tractor and trailer, so a tractor's wheels do not ride up on the trailer it
                // pulls.
                if (self && !self->checkCollideWith(o)) return false;
                return ClosestRayResultCallback::needsCollision(p);
            }
        };
        Cb cb(from, to, m_self);
        m_world.rayTest(from, to, cb);
        if (!cb.hasHit()) return nullptr;
        const btRigidBody* body = btRigidBody::upcast(cb.m_collisionObject);
        if (!body || !body->hasContactResponse()) return nullptr;
        result.m_hitPointInWorld = cb.m_hitPointWorld;
        result.m_hitNormalInWorld = cb.m_hitNormalWorld.normalized();
        result.m_distFraction = cb.m_closestHitFraction;
        return const_cast<btRigidBody*>(body);
    }

private:
    btDynamicsWorld& m_world;
    const btCollisionObject* m_self;
};

Vec3 flat(const Vec3& v) {
    return normalize(Vec3{v.x, 0, v.z});
}

// The object that shows a wheel: the nearest below the vehicle of that name (breadth first, so a
// model may sit in a child of its own); of several, the first that is on, so a vehicle whose model
// is exchanged turns the wheels that show.
GameObject* wheelVisual(const GameObject& vehicle, const char* name) {
    GameObject* first = nullptr;
    std::vector<const GameObject*> level{&vehicle}, next;
    while (!level.empty()) {
        for (const GameObject* o : level)
            for (GameObject* c : o->children()) {
                if (c->name() == name) {
                    if (c->activeInHierarchy()) return c;
                    if (!first) first = c;
                }
                next.push_back(c);
            }
        // A level is searched to its end before a hidden match is accepted, so a visible sibling
        // later in the same level still wins. A hidden match does win over a visible one deeper
        // down.
        if (first) return first;
        level.swap(next);
        next.clear();
    }
    return nullptr;
}
} // namespace

Vehicle::Vehicle(PhysicsWorld& world, PhysicsWorld::Body& body, VehicleController& vc)
    : m_world(world), m_body(body), m_vc(vc), m_preset(&vehiclePreset(vc.model)) {
    size_t n = m_preset->wheels.size();
    m_steerAngle.assign(n, 0);
    m_spin.assign(n, 0);
    for (const WheelSpec& w : m_preset->wheels) {
        Visual vis;
        if (w.visual)
            if (GameObject* o = wheelVisual(vc.owner(), w.visual)) {
                vis.obj = o;
                // The rest rotation is kept because afterStep() builds each pose from it anew;
                // turning the current rotation instead would add up from step to step.
                vis.base = o->local().rotation;
            }
        // Pushed even when nothing was found, so that index i means the same wheel in m_visuals,
        // the preset and Bullet.
        m_visuals.push_back(vis);
    }
}

Vehicle::~Vehicle() {
    release();
}

void Vehicle::release() {
    // The world holds a plain pointer to the action, so it must be removed before the vehicle is
    // destroyed. The vehicle in turn points to the raycaster, which therefore goes last.
    if (m_ray) m_world.bullet().removeAction(m_ray.get());
    m_ray.reset();
    m_raycaster.reset();
    m_builtFor = nullptr;
}

void Vehicle::bodyChanged() {
    if (towed() || !m_body.bt || m_body.kinematic) {
        release();
        return;
    }
    // The raycast vehicle is tied to one btRigidBody by pointer, so it is kept only while that is
    // still the body in use.
    if (m_ray && m_builtFor == m_body.bt.get()) return;
    release();
    build();
}

void Vehicle::build() {
    const VehiclePreset& p = *m_preset;
    btRaycastVehicle::btVehicleTuning tuning;
    tuning.m_suspensionStiffness = p.stiffness;
    tuning.m_suspensionCompression = p.dampCompression;
    tuning.m_suspensionDamping = p.dampRelaxation;
    tuning.m_frictionSlip = p.frictionSlip;
    tuning.m_maxSuspensionTravelCm = 30;
    // The cap must stay above the load a wheel carries, or the springs could not hold the chassis
    // up.
    tuning.m_maxSuspensionForce = 1e7f;
    m_raycaster = std::make_unique<WheelRaycaster>(m_world.bullet(), m_body.bt.get());
    m_ray = std::make_unique<btRaycastVehicle>(tuning, m_body.bt.get(), m_raycaster.get());
    m_ray->setCoordinateSystem(0, 1, 2);
    // Springs compress by g / (wheels * stiffness) under the vehicle's weight: mount them so that
    // the wheels rest on the ground at the object's origin height.
    float sag = 9.81f / (static_cast<float>(p.wheels.size()) * p.stiffness);
    Vec3 com = m_body.rb->centerOfMass;
    for (const WheelSpec& w : p.wheels) {
        // Bullet hangs the wheel below this mount by the loaded spring length, restLength - sag,
        // which puts its centre back at w.pos. With four wheels, stiffness 30 and restLength 0.25,
        // sag is 0.082 and the mount sits 0.168 above the wheel centre. The centre of mass is
        // subtracted because Bullet measures from there, not from the object's origin.
        Vec3 hard = w.pos + Vec3{0, p.restLength - sag, 0} - com;
        btWheelInfo& info = m_ray->addWheel(toBt(hard), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                                            p.restLength, w.radius, tuning, w.steers && w.pos.z > 0);
        info.m_rollInfluence = p.rollInfluence;
        info.m_wheelsDampingCompression = p.dampCompression;
        info.m_wheelsDampingRelaxation = p.dampRelaxation;
    }
    m_ray->resetSuspension();
    for (int i = 0; i < m_ray->getNumWheels(); ++i)
        m_ray->updateWheelTransform(i, false);
    m_world.bullet().addAction(m_ray.get());
    m_builtFor = m_body.bt.get();
    // A parked vehicle must wake for its controls, which Bullet does not watch.
    m_body.bt->forceActivationState(DISABLE_DEACTIVATION);
}

float Vehicle::forwardSpeed() const {
    Vec3 fwd = m_body.obj->rotation().forward();
    // A kinematic body is not driven by Bullet's velocity, so the speed comes from the RigidBody
    // component, which follow() fills in for trailers.
    if (m_body.bt && !m_body.kinematic) return dot(fromBt(m_body.bt->getLinearVelocity()), fwd);
    return dot(m_body.rb->velocity, fwd);
}

void Vehicle::beforeStep(double dt) {
    if (!m_ray) return;
    const VehiclePreset& p = *m_preset;
    bool on = m_vc.enabled() && m_vc.owner().activeInHierarchy();
    float thr = on ? std::clamp(m_vc.throttle, -1.0f, 1.0f) : 0.0f;
    float steer = on ? std::clamp(m_vc.steer, -1.0f, 1.0f) : 0.0f;
    float brakeIn = on ? std::clamp(m_vc.brake, 0.0f, 1.0f) : 1.0f;
    float v = forwardSpeed();
    float top = p.topKmh / 3.6f, rev = p.reverseKmh / 3.6f;
    // Pull fades out over the last 12 % below the top speed.
    auto taper = [](float speed, float limit) {
        // With a limit of 25 km/h the pull is full up to 22, half at 23.5 and gone at 25.
        return std::clamp((limit - speed) / (0.12f * limit), 0.0f, 1.0f);
    };

    float engine = 0, decel = 0;
    // Throttle against the direction of travel brakes until the speed is within 0.5 m/s of rest,
    // and only then pulls. At v = -2 with throttle 0.5 and brakeDecel 6, this brakes at 3 m/s^2.
    if (thr > 0.02f) {
        if (v < -0.5f)
            decel = p.brakeDecel * thr; // rolling back: brake first
        else
            engine = thr * p.engineForce * taper(v, top);
        if (v > top * 1.05f) decel = p.idleDecel;
    } else if (thr < -0.02f) {
        if (v > 0.5f)
            decel = p.brakeDecel * -thr;
        else
            engine = thr * p.engineForce * taper(-v, rev);
        if (-v > rev * 1.05f) decel = p.idleDecel;
    } else {
        // No throttle: engine braking; at a standstill the parking brake holds it on a slope.
        decel = std::fabs(v) < 0.3f ? p.brakeDecel : p.idleDecel;
    }
    if (brakeIn > 0.02f) {
        decel = std::max(decel, brakeIn * p.brakeDecel);
        engine = 0;
    }
    if (!on) {
        decel = p.brakeDecel;
        engine = 0;
    }

    // Parked (no pull, almost still): hold it. The wheels' rolling brake alone lets a raycast
    // vehicle creep down a slope, so the chassis' slide along the ground is taken out too.
    if (engine == 0 && std::fabs(v) < 0.3f && decel >= p.brakeDecel * 0.99f && m_body.bt) {
        btVector3 lv = m_body.bt->getLinearVelocity();
        btVector3 up = m_body.bt->getWorldTransform().getBasis().getColumn(1);
        // Only the part of the velocity in the chassis' ground plane is cut, by 80 % a step, so
        // 0.2 m/s becomes 0.04. Motion along the chassis' up axis is left to the suspension.
        btVector3 slide = lv - up * lv.dot(up);
        m_body.bt->setLinearVelocity(lv - slide * 0.8f);
    }

    int driven = 0;
    for (const WheelSpec& w : p.wheels)
        driven += w.driven ? 1 : 0;
    float n = static_cast<float>(p.wheels.size());
    // Bullet's brake is an impulse per step, not a force, hence the factor dt. For 6 m/s^2, 5000
    // kg, four wheels and dt = 1/60 each wheel gets 125 N s.
    float brakeImpulse = decel * m_body.rb->mass / n * static_cast<float>(dt);
    // The steering limit narrows linearly with speed: from 35 degrees at rest to 18 at top speed,
    // it is 26.5 at half of top speed.
    float maxSteer =
        (p.maxSteerDeg + (p.maxSteerDegFast - p.maxSteerDeg) * std::clamp(std::fabs(v) / top, 0.0f, 1.0f)) *
        kDeg;
    float target = steer * maxSteer;
    for (size_t i = 0; i < p.wheels.size(); ++i) {
        const WheelSpec& w = p.wheels[i];
        int wi = static_cast<int>(i);
        m_ray->applyEngineForce(w.driven && driven ? engine / static_cast<float>(driven) : 0.0f, wi);
        // Bullet keeps engine force and brake until they are set again, so both are written for
        // each wheel every step, zeros included.
        m_ray->setBrake(engine != 0 && w.driven ? 0.0f : brakeImpulse, wi);
        if (w.steers) {
            // At 1.6 rad/s and dt = 1/60 a wheel turns at most 0.027 rad a step, so 35 degrees of
            // lock take about 0.4 s.
            float step = p.steerRate * static_cast<float>(dt);
            m_steerAngle[i] += std::clamp(target - m_steerAngle[i], -step, step);
            // Bullet turns a wheel towards +x (left) for positive values; rear steering mirrors.
            float bt = w.pos.z >= 0 ? -m_steerAngle[i] : m_steerAngle[i];
            m_ray->setSteeringValue(bt, wi);
        }
    }
}

void Vehicle::afterStep(double) {
    m_vc.speedKmh = forwardSpeed() * 3.6f;
    if (!m_ray) return;
    for (size_t i = 0; i < m_visuals.size(); ++i) {
        Visual& vis = m_visuals[i];
        // Searches again only when the wheel is hidden while the vehicle itself is active; a
        // vehicle switched off as a whole keeps its wheels.
        if (vis.obj && !vis.obj->activeInHierarchy() && m_body.obj->activeInHierarchy())
            // The wheel was exchanged for another of the same name.
            if (GameObject* o = wheelVisual(*m_body.obj, m_preset->wheels[i].visual); o && o != vis.obj) {
                vis.obj = o;
                vis.base = o->local().rotation;
            }
        if (!vis.obj || i >= static_cast<size_t>(m_ray->getNumWheels())) continue;
        const btWheelInfo& info = m_ray->getWheelInfo(static_cast<int>(i));
        Quat turn = Quat::axisAngle({0, 1, 0}, static_cast<float>(info.m_steering));
        Quat spin =
            Quat::axisAngle({1, 0, 0}, static_cast<float>(std::fmod(info.m_rotation, 2 * std::numbers::pi)));
        // Applied right to left: rest pose, roll about the axle, then steering. Rolling last would
        // spin a steered wheel about the vehicle's x axis instead of its own axle.
        vis.obj->setLocalRotation(turn * spin * vis.base);
    }
}

void Vehicle::resetAfterPlacement() {
    if (!m_ray) return;
    m_ray->resetSuspension();
    for (int i = 0; i < m_ray->getNumWheels(); ++i) {
        // Clears the roll per step that Bullet carries over, or wheels off the ground would go on
        // spinning after the move.
        m_ray->getWheelInfo(i).m_deltaRotation = 0;
        m_ray->updateWheelTransform(i, false);
    }
}

GameObject* Vehicle::towingRoot() const {
    // Starts at the hitch itself, and skips rigid bodies that have no physics handle, since
    // follow() casts that handle to a Body.
    for (GameObject* o = m_vc.hitch; o; o = o->parent())
        if (auto* rb = o->get<RigidBody>(); rb && rb->physicsHandle) return o;
    return nullptr;
}

void Vehicle::follow(bool straighten, double dt) {
    GameObject* hitch = m_vc.hitch;
    if (!hitch || hitch->destroyed() || !m_body.obj->activeInHierarchy()) return;
    const VehiclePreset& p = *m_preset;
    GameObject* root = towingRoot();
    Vec3 rootFwd = flat((root ? root : hitch)->rotation().forward());
    Vec3 eye = hitch->position();
    float len = p.eyeZ - p.axleZ;

    if (root && m_body.bt) {
        auto* towRb = root->get<RigidBody>();
        auto* tow = static_cast<PhysicsWorld::Body*>(towRb->physicsHandle);
        // m_ignoring remembers the last tractor body handled, so the pair is set up once and again
        // when that body is replaced.
        if (tow && tow->bt && tow->bt.get() != m_ignoring) {
            m_body.bt->setIgnoreCollisionCheck(tow->bt.get(), true);
            tow->bt->setIgnoreCollisionCheck(m_body.bt.get(), true);
            m_ignoring = tow->bt.get();
        }
    }

    if (!m_placed || straighten) {
        m_axle = eye - rootFwd * len;
        m_placed = true;
    }
    // The axle trails the eye at the drawbar's length; it folds at most 85 degrees.
    Vec3 d = m_axle - eye;
    d.y = 0;
    // The old axle point is pulled towards the new eye, which is what makes the trailer cut
    // corners. With length 3.6 and the axle straight behind, moving the eye 1 m sideways turns the
    // trailer by about 15.5 degrees. If axle and eye coincide there is no direction, so it goes
    // straight behind the tractor.
    d = length(d) > 1e-4f ? normalize(d) : -rootFwd;
    Vec3 back = -rootFwd;
    float ang = std::atan2(cross(back, d).y, dot(back, d));
    constexpr float limit = 85 * kDeg;
    if (std::fabs(ang) > limit) {
        float a = std::copysign(limit, ang);
        d = Quat::axisAngle({0, 1, 0}, a).rotate(back);
    }
    m_axle = eye + d * len;

    float ground;
    if (!m_world.groundBelow(Vec3{m_axle.x, eye.y + 2.0f, m_axle.z}, 8.0f, ground, m_body.bt.get()))
        ground = eye.y - p.eyeY;
    m_axle.y = ground;
    // The point eyeY below the eye is joined to the axle's ground point, so the trailer pitches
    // with the slope between them.
    Vec3 eyeBase = eye - Vec3{0, p.eyeY, 0};
    Vec3 fwd = normalize(eyeBase - m_axle);
    Quat rot = Quat::lookRotation(fwd, {0, 1, 0});
    // The origin lies -axleZ ahead of the axle: 0.6 m for axleZ = -0.6.
    Vec3 origin = m_axle + fwd * (-p.axleZ);
    GameObject& o = *m_body.obj;
    Vec3 moved = origin - m_body.lastPos;
    // Bullet does not work out this motion, so the velocity is derived from the distance moved. A
    // straightened trailer has jumped rather than driven and gets zero, as does a dt of 0, which
    // would divide by zero.
    m_body.rb->velocity = straighten || dt <= 0 ? Vec3{} : moved / static_cast<float>(dt);
    o.setPosition(origin);
    o.setRotation(rot);
    m_world.placeBody(m_body, origin, rot, straighten);
    m_body.version = o.placementVersion();
}

} // namespace engine::physics
