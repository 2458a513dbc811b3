// Vehicles on the raycast vehicle: speeds, resting, the drive/freeze/release orders, placement.
#include "engine/physics/vehicle.hpp"

#include "tests/physics/harness.hpp"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>

using namespace engine;
using phystest::Harness;

namespace {
// Drives tractors, harvesters and a towed lorry through the real runtime and measures where they
// end up. A test builds its scene with the harness, lets it settle, sets throttle and steer on the
// controller, runs frames, and then reads position, rotation and speedKmh. Input is written before
// each frame runs, because the controller works from the values it finds during that frame. The
// tests that freeze, release or place a vehicle depend on the order of their calls and on the
// frames run between them. Upright is measured as the y part of the up vector: 1 is level, 0 is
// lying on a side.
float upness(const GameObject& o) {
    return o.rotation().up().y;
}
// Height is left out so that the suspension settling up or down does not count as drift.
float flatDistance(Vec3 a, Vec3 b) {
    return std::hypot(a.x - b.x, a.z - b.z);
}

// Writes the input again before each frame and counts 60 frames to a second, cutting off any
// fraction: 0.5 s gives 30 frames.
void hold(Harness& h, VehicleController& vc, float throttle, float steer, double seconds) {
    int frames = static_cast<int>(seconds * 60);
    for (int i = 0; i < frames; ++i) {
        vc.throttle = throttle;
        vc.steer = steer;
        h.frames();
    }
    // The input is released but no frame follows, so a speed read straight after this call is
    // still the speed under power.
    vc.throttle = 0;
    vc.steer = 0;
}
} // namespace

TEST(Vehicles, TopSpeedsWithinTargets) {
    // Speeds in reverse are negative, so lo is the faster limit there: -10.5 is the most the
    // tractor may reach and -8.5 the least.
    struct Row {
        const char* model;
        float throttle;
        float lo, hi; // km/h, signed
    } rows[] = {
        {"tractor", 1, 22, 26.5f},
        {"tractor", -1, -10.5f, -8.5f},
        {"harvester", 1, 13, 16},
        {"harvester", -1, -6.5f, -5},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.model) + (r.throttle > 0 ? " forward" : " reverse"));
        Harness h;
        h.ground();
        GameObject& v = std::string(r.model) == "tractor" ? h.tractor("V", {}) : h.harvester("V", {});
        auto& vc = *v.get<VehicleController>();
        // One second on the ground first, so that the run starts from a vehicle resting on its
        // wheels.
        h.seconds(1);
        hold(h, vc, r.throttle, 0, 12);
        float kmh = vc.speedKmh;
        EXPECT_GE(kmh, r.lo);
        EXPECT_LE(kmh, r.hi);
        EXPECT_GT(upness(v), 0.99f);
        EXPECT_LT(std::fabs(v.position().x), 0.5f) << "drives straight";
    }
}

TEST(Vehicles, RestsOnItsWheelsWhereItWasPlaced) {
    Harness h;
    h.ground();
    GameObject& t = h.tractor("T", {10, 0, 5}, 30);
    h.seconds(5);
    // The origin may sit a little off the ground because the suspension takes up the weight; the
    // sideways limit below is tighter, at 5 cm over five seconds.
    EXPECT_NEAR(t.position().y, 0, 0.12f);
    EXPECT_LT(flatDistance(t.position(), {10, 0, 5}), 0.05f);
    EXPECT_GT(upness(t), 0.995f);
    EXPECT_NEAR(t.get<VehicleController>()->speedKmh, 0, 0.1f);
}

TEST(Vehicles, SteerRightTurnsRight) {
    // Facing +z with y up, the driver's right is -x. The harvester steers with its rear wheels.
    for (const char* model : {"tractor", "harvester"}) {
        SCOPED_TRACE(model);
        Harness h;
        h.ground();
        GameObject& v = std::string(model) == "tractor" ? h.tractor("V", {}) : h.harvester("V", {});
        h.seconds(0.5);
        // Three seconds are enough to turn clearly, while the checks below still expect a net
        // advance along +z.
        hold(h, *v.get<VehicleController>(), 1, 1, 3);
        EXPECT_LT(v.position().x, -1.0f);
        EXPECT_GT(v.position().z, 1.0f);
        // A forward x of -0.2 is a heading about 12 degrees to the right. This catches a vehicle
        // that slides sideways without turning.
        EXPECT_LT(v.rotation().forward().x, -0.2f) << "heading turned right";
    }
}

TEST(Vehicles, DisabledControllerTakesNoInputAndBrakesToRest) {
    Harness h;
    h.ground();
    GameObject& t = h.tractor("T", {});
    auto& vc = *t.get<VehicleController>();
    h.seconds(0.5);
    hold(h, vc, 1, 0, 6);
    // Without real speed here, the braking below would prove nothing.
    ASSERT_GT(vc.speedKmh, 20);
    vc.setEnabled(false);
    // Four seconds of full throttle, written anew each frame, must not keep the disabled vehicle
    // moving.
    for (int i = 0; i < 240; ++i) {
        vc.throttle = 1; // ignored
        h.frames();
    }
    EXPECT_NEAR(vc.speedKmh, 0, 0.2f);
    Vec3 stopped = t.position();
    h.seconds(1);
    EXPECT_LT(flatDistance(t.position(), stopped), 0.02f);
}

TEST(Vehicles, SteadyOnAGentleSlope) {
    Harness h;
    GameObject& slope = h.object("Slope", {0, -1, 0});
    slope.setLocalRotation(Quat::euler(-6, 0, 0)); // about a 10 % grade, rising along +z
    h.box(slope, {60, 2, 60}, false);
    // The box is 2 m thick and its centre lies 1 m down, so one unit along its turned up axis is a
    // point on the top face. The tractor starts there instead of above or inside the slope.
    Vec3 start = slope.rotation().rotate({0, 1, 0}) + slope.position();
    GameObject& t = h.tractor("T", start);
    t.setLocalRotation(slope.rotation());
    h.seconds(1);
    // The sine of 6 degrees is about 0.105, so the limit of 0.08 confirms both the grade and its
    // direction before the climb is judged.
    ASSERT_GT(t.rotation().forward().y, 0.08f) << "facing uphill";
    // Taken after a second, so the first sink of the suspension is not counted as rolling back.
    Vec3 settled = t.position();
    h.seconds(5);
    EXPECT_LT(distance(t.position(), settled), 0.1f);
    // And it climbs it.
    hold(h, *t.get<VehicleController>(), 1, 0, 5);
    EXPECT_GT(t.position().z - settled.z, 15);
}

TEST(Vehicles, WheelRaysIgnoreTriggers) {
    Harness h;
    h.ground();
    GameObject& t = h.tractor("T", {});
    h.seconds(2);
    // The height before the volume exists is the reference. The volume reaches 1 m up, so rays
    // that hit it would lift the tractor far beyond the 1 cm allowed.
    float rest = t.position().y;
    // A trigger volume around the wheels (wheat, a coupling volume) must not lift the tractor.
    h.probeBox("Wheat", {0, 0.5f, 0}, {6, 1, 8});
    h.seconds(2);
    EXPECT_NEAR(t.position().y, rest, 0.01f);
    // The enter proves that the volume is live around the tractor; otherwise the unchanged height
    // would say nothing.
    EXPECT_EQ(phystest::count("Wheat>T"), 1);
    // And it drives through it as through air.
    hold(h, *t.get<VehicleController>(), 1, 0, 4);
    EXPECT_GT(t.get<VehicleController>()->speedKmh, 20);
}

TEST(Vehicles, DriveFreezeReleaseOrdersLeaveItSane) {
    Harness h;
    h.ground();
    GameObject& t = h.tractor("T", {});
    auto& vc = *t.get<VehicleController>();
    auto& rb = *t.get<RigidBody>();
    // Parked as a level starts: controller off, kinematic.
    vc.setEnabled(false);
    rb.setKinematic(true);
    h.seconds(1);
    // Read while still kinematic, so the check after the switch shows any jump as the suspension
    // takes over.
    Vec3 parked = t.position();

    // Drive: enable the controller, then make the body non-kinematic.
    vc.setEnabled(true);
    rb.setKinematic(false);
    h.seconds(1);
    EXPECT_LT(distance(t.position(), parked), 0.1f) << "no jump when it starts to simulate";
    hold(h, vc, 1, 0, 3);
    EXPECT_GT(vc.speedKmh, 15);

    // Freeze while moving: disable the controller, then kinematic. It stops where it is.
    vc.setEnabled(false);
    rb.setKinematic(true);
    // One frame lets the switch take effect before the position is noted.
    h.frames(1);
    Vec3 frozen = t.position();
    h.seconds(2);
    // Compared without a tolerance: a kinematic body that no code moves must keep its position to
    // the last bit.
    EXPECT_EQ(t.position(), frozen);
    EXPECT_GT(upness(t), 0.99f);

    // Release: non-kinematic, then enable the controller. It settles without a jump or a roll.
    rb.setKinematic(false);
    vc.setEnabled(true);
    h.seconds(2);
    // The speed from before the freeze must be gone. At 15 km/h, about 4.2 m/s, it would carry the
    // tractor past 0.15 m within a few frames.
    EXPECT_LT(distance(t.position(), frozen), 0.15f);
    EXPECT_NEAR(vc.speedKmh, 0, 0.3f);
    EXPECT_GT(upness(t), 0.99f);
    hold(h, vc, 1, 0, 2);
    EXPECT_GT(vc.speedKmh, 10) << "drivable again";
}

TEST(Vehicles, PlacedByCodeComesToRestThereWithItsTrailer) {
    Harness h;
    h.ground();
    GameObject& t = h.tractor("T", {});
    GameObject& lorry = h.lorry("Lorry", *t.findChild("Attach"));
    auto& vc = *t.get<VehicleController>();
    h.seconds(1);
    // Driving in a curve gives both vehicles speed and an angle between them, so the placement has
    // something to clear.
    hold(h, vc, 1, 0.6f, 4);
    ASSERT_GT(std::fabs(vc.speedKmh), 10);

    // A level start places the tractor elsewhere, turned.
    t.setPosition({100, 0, 50});
    // Position and rotation are both set before the next frame, so the simulation sees a single
    // move.
    t.setRotation(Quat::euler(0, 90, 0));
    h.frames(1);
    EXPECT_LT(flatDistance(t.position(), {100, 0, 50}), 0.05f);
    // After one frame the speed is already near zero, so the drive before the placement is not
    // carried over.
    EXPECT_NEAR(vc.speedKmh, 0, 0.5f);
    h.seconds(2);
    EXPECT_LT(flatDistance(t.position(), {100, 0, 50}), 0.1f);
    EXPECT_NEAR(vc.speedKmh, 0, 0.2f);
    // The trailer came along, straight behind the hitch.
    Vec3 hitch = t.findChild("Attach")->position();
    // The drawbar eye is a fixed point in the lorry's own space, 0.6 m up and 3 m ahead of its
    // origin. It is turned into world space to compare it with the hitch.
    Vec3 eye = lorry.position() + lorry.rotation().rotate({0, 0.6f, 3.0f});
    EXPECT_LT(distance(hitch, eye), 0.2f);
    // A dot product of 0.999 allows less than 3 degrees between the two headings.
    EXPECT_GT(dot(lorry.rotation().forward(), t.rotation().forward()), 0.999f);
}

TEST(Vehicles, FrozenVehiclePlacedByCodeThenReleasedDoesNotFlyOff) {
    // A sequence moves a frozen tractor to its next spot and releases it on the next frame: the
    // move must not come back as a velocity.
    Harness h;
    h.ground();
    GameObject& t = h.tractor("T", {});
    GameObject& lorry = h.lorry("Lorry", *t.findChild("Attach"));
    auto& vc = *t.get<VehicleController>();
    auto& rb = *t.get<RigidBody>();
    h.seconds(1);
    vc.setEnabled(false);
    rb.setKinematic(true);
    h.frames(1);
    // The move is 50 m long. Taken as motion within one frame of 1/60 s it would be 3000 m/s, so
    // even a trace of it left after the release would break the limits below.
    t.setPosition({-40, 0, 30});
    t.setRotation(Quat::euler(0, -90, 0));
    h.frames(1);
    rb.setKinematic(false);
    vc.setEnabled(true);
    h.seconds(2);
    EXPECT_LT(flatDistance(t.position(), {-40, 0, 30}), 0.15f);
    EXPECT_NEAR(vc.speedKmh, 0, 0.3f);
    Vec3 eye = lorry.position() + lorry.rotation().rotate({0, 0.6f, 3.0f});
    EXPECT_LT(distance(t.findChild("Attach")->position(), eye), 0.2f) << "the trailer came along";
}

TEST(Vehicles, TowedTrailerFollowsWithoutFlippingOrJitter) {
    Harness h;
    h.ground();
    GameObject& t = h.tractor("T", {});
    GameObject& lorry = h.lorry("Lorry", *t.findChild("Attach"));
    auto& vc = *t.get<VehicleController>();
    h.seconds(1);
    // Each starts at its best possible value, so the first frame already replaces it and the worst
    // frame of the run remains.
    float worstEye = 0, worstUp = 1, worstTurn = 0;
    float lastYaw = 0;
    for (int i = 0; i < 60 * 20; ++i) {
        vc.throttle = i < 60 * 15 ? 1.0f : -1.0f; // forward in circles, then reverse
        // The integer division switches the steering every 4 s, starting with -0.6. The reverse
        // begins at frame 900, so it has 60 frames at 1 and then 240 at -0.6.
        vc.steer = (i / 240) % 2 ? 1.0f : -0.6f;
        h.frames();
        Vec3 hitch = t.findChild("Attach")->position();
        Vec3 eye = lorry.position() + lorry.rotation().rotate({0, 0.6f, 3.0f});
        worstEye = std::max(worstEye, distance(hitch, eye));
        worstUp = std::min(worstUp, upness(lorry));
        Vec3 f = lorry.rotation().forward();
        float yaw = std::atan2(f.x, f.z);
        // The first frame has no earlier yaw to compare with.
        if (i > 0) {
            // The remainder takes the short way round where the yaw wraps: from 3.13 to -3.13 is a
            // turn of 0.02, not 6.26.
            float d = std::fabs(std::remainder(yaw - lastYaw, 2 * 3.14159265f));
            worstTurn = std::max(worstTurn, d);
        }
        lastYaw = yaw;
    }
    EXPECT_LT(worstEye, 0.05f) << "the drawbar eye stays on the hitch";
    EXPECT_GT(worstUp, 0.98f) << "never tips";
    EXPECT_LT(worstTurn, 0.05f) << "no jerks: under 3 degrees of yaw per frame";
    EXPECT_GT(upness(t), 0.98f);
}

TEST(Vehicles, SameDriveSameResultBitForBit) {
    // Each run builds its own harness and scene, so state left behind by the first run would show
    // up as a difference in the second.
    auto run = [] {
        Harness h;
        h.ground();
        GameObject& t = h.tractor("T", {});
        h.probeBox("Gate", {0, 0.5f, 20}, {4, 1, 1});
        auto& vc = *t.get<VehicleController>();
        h.seconds(0.5);
        hold(h, vc, 1, 0.3f, 4);
        hold(h, vc, -1, -0.8f, 3);
        return std::make_pair(t.position(), t.rotation());
    };
    auto a = run();
    auto b = run();
    // Plain equality on purpose: a tolerance would hide small differences that grow over a longer
    // drive.
    EXPECT_EQ(a.first, b.first);
    EXPECT_EQ(a.second, b.second);
}

TEST(Vehicles, ExchangedWheelsTurnInsteadOfTheOldOnes) {
    // A tractor carrying two models, each with its wheel objects of the same names (one model
    // exchanged for the other behind a fade): the wheels that show are the ones that turn.
    Harness h;
    h.ground();
    GameObject& t = h.tractor("T", {});
    // Loops over a copy of the child list, because destroying a child at once changes the list it
    // belongs to.
    for (GameObject* c : std::vector<GameObject*>(t.children()))
        if (c->name().starts_with("Wheel")) h.rt().destroyImmediate(*c);
    GameObject& oldModel = h.object("Model", {}, &t);
    GameObject& newModel = h.object("Model4WD", {}, &t);
    // Both models hang under the tractor with the same wheel names, so being active is what tells
    // the two sets apart.
    newModel.setActive(false);
    std::vector<GameObject*> old, fresh;
    for (const char* w : {"WheelFL", "WheelFR", "WheelRL", "WheelRR"}) {
        old.push_back(&h.object(w, {}, &oldModel));
        fresh.push_back(&h.object(w, {}, &newModel));
    }
    auto& vc = *t.get<VehicleController>();
    // Counts the wheels whose local rotation differs from the identity they were created with.
    auto turned = [](const std::vector<GameObject*>& set) {
        int n = 0;
        for (GameObject* o : set)
            n += o->local().rotation == Quat{} ? 0 : 1;
        return n;
    };
    hold(h, vc, 0.6f, 0, 1);
    EXPECT_EQ(turned(old), 4);
    EXPECT_EQ(turned(fresh), 0);
    // The exchange happens after the controller has already turned the old wheels, so a choice
    // made once and kept would leave the new ones still.
    oldModel.setActive(false);
    newModel.setActive(true);
    hold(h, vc, 0.6f, 0, 1);
    EXPECT_EQ(turned(fresh), 4) << "the wheels that came on turn";
}
