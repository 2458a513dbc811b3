#include "engine/physics/autopilot.hpp"

#include "engine/physics/physics.hpp"
#include "engine/physics/physics_world.hpp"
#include "engine/physics/vehicle.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::physics {

namespace {
constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;
// Folds of a rig: beyond the safe one a reversing rig pulls forward to unfold; a forward turn is
// held below it; backing aims for at most the wanted one.
constexpr float kSafeFold = 55 * kDeg;
constexpr float kWantFold = 40 * kDeg;
// How far along its line a backing trailer aims beyond its own place, metres.
constexpr float kLookAhead = 4;
// How far before the goal a rig that went past it starts backing again, beyond its own length.
constexpr float kStaging = 8;

Vec3 flat(const Vec3& v) {
    Vec3 f{v.x, 0, v.z};
    return length(f) > 1e-6f ? normalize(f) : Vec3{0, 0, 1};
}

// Heading about +y: 0 along +z, growing towards +x (a turn to the left).
float yawOf(const Vec3& fwd) {
    return std::atan2(fwd.x, fwd.z);
}

float wrap(float a) {
    constexpr float pi = std::numbers::pi_v<float>;
    while (a > pi)
        a -= 2 * pi;
    while (a < -pi)
        a += 2 * pi;
    return a;
}

// The live trailer hanging from `v`, if any.
const Vehicle* trailerOf(const VehicleController& v) {
    PhysicsWorld* w = world();
    if (!w) return nullptr;
    for (auto& veh : w->vehicles()) {
        if (!veh->towed() || !veh->controller().live()) continue;
        if (veh->towingRoot() == &v.owner()) return veh.get();
    }
    return nullptr;
}

const VehiclePreset& presetOf(const VehicleController& v) {
    if (PhysicsWorld* w = world())
        if (Vehicle* veh = w->vehicleOf(v)) return veh->preset();
    return vehiclePreset(v.model);
}

float maxSteerAt(const VehiclePreset& p, float speed) {
    float top = p.topKmh / 3.6f;
    return (p.maxSteerDeg +
            (p.maxSteerDegFast - p.maxSteerDeg) * std::clamp(std::fabs(speed) / top, 0.0f, 1.0f)) *
           kDeg;
}

// Wheelbase and rear axle (object z) of a vehicle with steering front wheels.
void axles(const VehiclePreset& p, float& front, float& rear) {
    front = 0;
    rear = 0;
    int nf = 0, nr = 0;
    for (const WheelSpec& w : p.wheels) {
        if (w.pos.z > 0) {
            front += w.pos.z;
            ++nf;
        } else {
            rear += w.pos.z;
            ++nr;
        }
    }
    front = nf ? front / nf : 1;
    rear = nr ? rear / nr : -1;
}

// The lengths of a tractor and trailer that decide how the rig folds.
struct Rig {
    float wheelbase; // front to rear axle
    float overhang;  // rear axle to hitch
    float drawbar;   // hitch to the trailer's axle

    Rig(const VehicleController& v, const Vehicle& trailer) {
        float front, rear;
        axles(presetOf(v), front, rear);
        wheelbase = std::max(front - rear, 0.5f);
        float hitchZ = rear - 1.2f;
        if (GameObject* hitch = trailer.controller().hitch)
            hitchZ = v.owner().rotation().conjugate().rotate(hitch->position() - v.owner().position()).z;
        overhang = std::max(rear - hitchZ, 0.0f);
        drawbar = std::max(trailer.preset().eyeZ - trailer.preset().axleZ, 0.5f);
    }
    // The wheel angle that holds the rig at this fold, turning steadily.
    float holding(float fold) const {
        return std::atan(wheelbase * std::sin(fold) / (drawbar + overhang * std::cos(fold)));
    }
};

// Throttle or brake towards `want` (m/s along the direction of travel).
void pace(VehicleController& v, float want, float along, bool reverse) {
    float push = std::clamp((want - along) * 0.9f, -1.0f, 1.0f);
    v.brake = 0;
    if (push >= 0) {
        v.throttle = reverse ? -push : push;
    } else {
        v.throttle = 0;
        v.brake = std::min(1.0f, -push);
    }
}
} // namespace

float Autopilot::distanceLeft(const VehicleController& v) const {
    Vec3 p = v.owner().position();
    return std::hypot(m_goal.x - p.x, m_goal.z - p.z);
}

bool Autopilot::drive(VehicleController& v) {
    if (PhysicsWorld* w = world()) w->claimControls();
    float dist = distanceLeft(v);
    if (dist <= m_goal.within) {
        if (m_goal.through) return true;
        v.throttle = 0;
        v.steer = 0;
        v.brake = 1;
        m_straightening = false;
        m_staging = false;
        return true;
    }
    if (m_goal.reverse)
        if (const Vehicle* t = trailerOf(v)) {
            backRig(v, *t, dist);
            return false;
        }
    head(v, m_goal.x, m_goal.z, m_goal.reverse, m_goal.within, m_goal.through);
    return false;
}

void Autopilot::head(VehicleController& v, float x, float z, bool reverse, float within, bool through) {
    GameObject& o = v.owner();
    const VehiclePreset& preset = presetOf(v);
    Vec3 local = o.rotation().conjugate().rotate(Vec3{x, o.position().y, z} - o.position());
    float dist = std::hypot(local.x, local.z);
    // Right of the vehicle is -x; forward +z.
    float side = -local.x;
    float ahead = reverse ? -local.z : local.z;
    float bearing = std::atan2(side, ahead); // 0 = straight on, + = to the right
    float speed = v.speedKmh / 3.6f;         // signed forward speed
    float along = reverse ? -speed : speed;

    // Steer towards the goal; in reverse the same wheel angle swings the tail the same way.
    float steer = std::clamp(bearing / 0.45f, -1.0f, 1.0f);
    float top = (reverse ? preset.reverseKmh : preset.topKmh) / 3.6f;
    // Slow down for the goal (about 2 m/s^2), arriving at a crawl so that it stops within reach,
    // and slow down for sharp turns.
    float want = top * 0.95f;
    if (!through) want = std::min(want, std::sqrt(2.0f * 2.0f * std::max(dist - within, 0.0f)) + 0.4f);
    if (std::fabs(bearing) > 0.6f) want = std::min(want, top * 0.5f);
    float lock = 1; // the largest steer used
    if (const Vehicle* t = trailerOf(v); t && !reverse) {
        // A trailer cuts inside a turn, and on full lock it folds up against the tractor: turn no
        // tighter than the rig can hold at a safe fold, and slower.
        lock = std::min(1.0f, Rig(v, *t).holding(kSafeFold) / maxSteerAt(preset, speed));
        steer = std::clamp(steer, -lock, lock);
        if (std::fabs(bearing) > 0.6f) want = std::min(want, top * 0.35f);
    }
    if (std::fabs(bearing) > 0.5f) {
        // A goal inside the circle the vehicle turns on cannot be reached by turning: go on
        // straight until it is outside.
        float front, rear;
        axles(preset, front, rear);
        float radius = (front - rear) / std::tan(std::max(lock * maxSteerAt(preset, speed), 1 * kDeg));
        float cx = bearing > 0 ? -radius : radius; // the centre, on the side turned to
        if (std::hypot(local.x - cx, local.z - rear) < radius * 1.05f) steer = 0;
    }
    v.steer = steer;
    pace(v, want, along, reverse);
}

// Backing a tractor with a one-axle trailer: the trailer leads, so the tractor steers the hitch
// angle rather than its own heading. Wanted: the trailer's tail turned towards the goal. That
// asks for a hitch angle, and the hitch angle asks for a wheel angle: the angle that holds the
// fold where it is, plus a correction towards the wanted fold. A fold past the safe limit is
// straightened by pulling forward a few metres first.
void Autopilot::backRig(VehicleController& v, const Vehicle& trailer, float dist) {
    GameObject& tractor = v.owner();
    GameObject& trailerObj = trailer.controller().owner();
    const VehiclePreset& p = presetOf(v);
    const VehiclePreset& tp = trailer.preset();
    const Rig rig(v, trailer);

    const float psi1 = yawOf(tractor.rotation().forward());
    const float psi2 = yawOf(trailerObj.rotation().forward());
    const float fold = wrap(psi1 - psi2); // hitch angle, + = tractor turned left of the trailer
    Vec3 axle = trailerObj.position() + trailerObj.rotation().forward() * tp.axleZ;
    // The trailer backs along a line through the goal, from where it stood when the drive began,
    // and on past the goal until the tractor, which follows it, stands there. It aims at a point
    // on that line a little beyond its own place, so it swings onto the line and stays on it.
    if (!m_wayHeld) {
        Vec3 way{m_goal.x - axle.x, 0, m_goal.z - axle.z};
        m_way = length(way) > 1e-3f ? normalize(way) : flat(-trailerObj.rotation().forward());
        m_wayHeld = true;
    }
    Vec3 goal{m_goal.x, 0, m_goal.z};
    float along = dot(Vec3{axle.x, 0, axle.z} - goal, m_way);
    Vec3 aim = goal + m_way * (along + kLookAhead);
    Vec3 toGoal{aim.x - axle.x, 0, aim.z - axle.z};
    // Heading error of the trailer's tail (its backward direction) against the goal.
    float tailError = wrap(yawOf(toGoal) - wrap(psi2 + std::numbers::pi_v<float>));

    float speed = v.speedKmh / 3.6f;
    const float maxSteer = maxSteerAt(p, speed);

    // Gone past the goal beside it (too close to swing the rig round in one go): pull forward
    // along the line, far enough to back down it again straight.
    float reach = std::hypot(axle.x - tractor.position().x, axle.z - tractor.position().z);
    if (!m_staging && dot(Vec3{tractor.position().x, 0, tractor.position().z} - goal, m_way) > m_goal.within)
        m_staging = true;
    if (m_staging) {
        Vec3 stage = goal - m_way * (reach + kStaging);
        if (std::hypot(stage.x - tractor.position().x, stage.z - tractor.position().z) > 2.0f) {
            head(v, stage.x, stage.z, false, 2.0f);
            return;
        }
        m_staging = false;
    }

    if (m_straightening || std::fabs(fold) > kSafeFold) {
        // Pull forward, steering against the fold, until the rig is almost straight again.
        m_straightening = true;
        if (std::fabs(fold) < 8 * kDeg) {
            m_straightening = false;
        } else {
            float delta = std::clamp(-fold * 1.5f, -maxSteer, maxSteer); // wheel angle, + = left
            v.steer = std::clamp(-delta / maxSteer, -1.0f, 1.0f);
            pace(v, p.topKmh / 3.6f * 0.25f, speed, false);
            return;
        }
    }

    // The fold that turns the tail towards the goal, limited to what can be held.
    float wantFold = std::clamp(-1.2f * tailError, -kWantFold, kWantFold);
    // Wheel angle that holds the current fold (no change while backing), and the correction.
    float delta = std::atan(std::tan(rig.holding(fold)) + 2.0f * (fold - wantFold));
    delta = std::clamp(delta, -maxSteer, maxSteer);
    v.steer = std::clamp(-delta / maxSteer, -1.0f, 1.0f);

    float top = p.reverseKmh / 3.6f;
    float want = std::min(top * 0.7f, std::sqrt(2.0f * 1.5f * std::max(dist - m_goal.within, 0.0f)) + 0.3f);
    // Slow while the fold is far from the wanted one or the tail points away.
    if (std::fabs(fold - wantFold) > 15 * kDeg || std::fabs(tailError) > 0.8f)
        want = std::min(want, top * 0.4f);
    pace(v, want, -speed, true);
}

} // namespace engine::physics
