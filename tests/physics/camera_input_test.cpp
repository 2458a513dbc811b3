// The chase camera rig and the player's input layer.
#include "engine/physics/camera_rig.hpp"
#include "engine/physics/vehicle_input.hpp"

#include "tests/physics/harness.hpp"

#include <cmath>
#include <gtest/gtest.h>

using namespace engine;
using engine::physics::Controls;
using engine::physics::VehicleInput;
using phystest::Harness;
using Scheme = VehicleSettings::Scheme;

namespace {
// In radians, which the wrap by 2 pi in the test below depends on.
float yaw(const GameObject& o) {
    return physics::CameraRig::yawOf(o.rotation());
}
} // namespace

TEST(VehicleCamera, FollowsFromBehindAndAboveWithASmoothedHeading) {
    Harness h;
    h.ground();
    GameObject& t = h.tractor("T", {}, 0);
    GameObject& cam = h.camera(&t);
    auto& vc = *cam.get<VehicleCamera>();
    h.frames(2);
    // Behind (-z), above, looking at the tractor.
    Vec3 expect = t.position() - t.rotation().forward() * vc.distance + Vec3{0, vc.height, 0};
    // The expected spot is built from the rig's own distance and height, so this holds when those
    // defaults are tuned.
    EXPECT_LT(distance(cam.position(), expect), 0.05f);
    EXPECT_GT(dot(cam.rotation().forward(), normalize(t.position() - cam.position())), 0.95f);

    // A sudden turn of the tractor: the rig turns after it, a bit each frame, never in one jump.
    auto& ctl = *t.get<VehicleController>();
    float worst = 0, last = yaw(cam);
    for (int i = 0; i < 180; ++i) {
        ctl.throttle = 1;
        // The steering flips from lock to lock every 20 frames, a third of a second, starting at
        // -1.
        ctl.steer = (i / 20) % 2 ? 1.0f : -1.0f; // jerky steering input
        h.frames();
        float y = yaw(cam);
        // remainder brings the difference into -pi..pi. Going from 3.1 to -3.1 is a raw step of
        // -6.2 but a real turn of about 0.08, and without the wrap it would read as a huge jump.
        worst = std::max(worst, std::fabs(std::remainder(y - last, 6.2831853f)));
        last = y;
    }
    EXPECT_LT(worst, 0.03f) << "under 2 degrees of camera turn per frame";
    // It still keeps the vehicle in view and at its distance.
    EXPECT_NEAR(std::hypot(cam.position().x - t.position().x, cam.position().z - t.position().z), vc.distance,
                0.05f);
}

TEST(VehicleCamera, SwitchingVehicleOrRigSnapsAtOnce) {
    Harness h;
    h.ground();
    GameObject& a = h.tractor("A", {0, 0, 0}, 0);
    GameObject& b = h.tractor("B", {40, 0, 0}, 90);
    GameObject& cam = h.camera(&a);
    h.frames(2);
    // Retargeted while running. B stands 40 m away and faces +x, so the camera has to go from
    // behind A to about x = 31 in a single frame; easing there would miss the 5 cm tolerance.
    cam.get<VehicleCamera>()->follow = &b;
    h.frames(1);
    // 9 and 4.5 are the distance and height of a rig as Harness::camera leaves it; they have to
    // change along with those defaults.
    Vec3 behindB = b.position() - b.rotation().forward() * 9 + Vec3{0, 4.5f, 0};
    EXPECT_LT(distance(cam.position(), behindB), 0.05f);

    // Another rig comes on (the harvester's camera): it is in place on its first frame.
    cam.setActive(false);
    // Created after the first rig is switched off and given one frame only, so it has no earlier
    // heading to smooth from.
    GameObject& other = h.camera(&a);
    h.frames(1);
    Vec3 behindA = a.position() - a.rotation().forward() * 9 + Vec3{0, 4.5f, 0};
    EXPECT_LT(distance(other.position(), behindA), 0.05f);
}

TEST(VehicleCamera, EachViewFramesTheVehicleItsOwnWay) {
    Harness h;
    h.ground();
    GameObject& t = h.tractor("T", {10, 0, 5}, 90); // facing +x
    GameObject& cam = h.camera(&t);
    const auto& vc = *cam.get<VehicleCamera>();
    struct Case {
        VehicleCamera::View view;
        // A negative back is in front of the tractor's origin: for the cab, position - fwd * -1 is
        // 1 m ahead, here about x = 11 for a tractor at x = 10 facing +x.
        float back, up; // where the camera stands, from the tractor
        bool looksDown; // steeply, onto what the tractor pulls
    } cases[] = {
        {VehicleCamera::View::Near, vc.distance, vc.height, false},
        {VehicleCamera::View::Far, vc.distance * 1.6f, vc.height * 1.7f, false},
        {VehicleCamera::View::Cab, -1.0f, 3.3f, false},
        {VehicleCamera::View::Above, 7, 15, true},
    };
    for (const Case& c : cases) {
        // The view is one setting shared by the rigs, not a field of this camera, so it is written
        // through the reference that view() returns.
        VehicleCamera::view() = c.view;
        h.frames(2);
        const Vec3 fwd = t.rotation().forward();
        const Vec3 want = t.position() - fwd * c.back + Vec3{0, c.up, 0};
        EXPECT_LT(distance(cam.position(), want), 0.1f) << VehicleCamera::viewName(c.view);
        // Every view looks the way the vehicle faces.
        EXPECT_GT(dot(cam.rotation().forward(), fwd), c.looksDown ? 0.2f : 0.8f)
            << VehicleCamera::viewName(c.view);
        // A forward y under -0.7 is a pitch of more than 44 degrees down. That is why the check
        // above asks so little of the horizontal direction in this view.
        if (c.looksDown) {
            EXPECT_LT(cam.rotation().forward().y, -0.7f);
        }
    }
    // Put back because the setting outlives the harness: the other camera tests expect the near
    // framing.
    VehicleCamera::view() = VehicleCamera::View::Near;
    // The views cycle near, far, cab, above and round again.
    VehicleCamera::View v = VehicleCamera::View::Near;
    std::string order;
    // Five steps for four views, so that the wrap from above to near is seen too.
    for (int i = 0; i < 5; ++i, v = VehicleCamera::nextView(v))
        order += std::string(VehicleCamera::viewName(v)) + " ";
    EXPECT_EQ(order, "near far cab above near ");
}

TEST(VehicleInput, CruiseControlHoldsTheSpeedUntilBrakedOrReversed) {
    VehicleInput in;
    // Not at a standstill.
    in.toggleCruise();
    // The toggle is given no speed, so it is only a request; the next update, which is told the
    // speed, decides. 1 km/h is refused, 12 is accepted and becomes the speed to hold.
    in.update(1.0 / 60, 1, Scheme::Buttons);
    EXPECT_FALSE(in.cruising());
    in.toggleCruise();
    in.update(1.0 / 60, 12, Scheme::Buttons);
    ASSERT_TRUE(in.cruising());
    EXPECT_FLOAT_EQ(in.cruiseKmh(), 12);
    // Below the speed it pulls, above it lets go.
    float slow = in.update(1.0 / 60, 9, Scheme::Buttons).throttle;
    // At exactly the held speed some throttle must remain, or the vehicle would sag below it. At
    // 15, 3 km/h over, the throttle is exactly 0.
    float held = in.update(1.0 / 60, 12, Scheme::Buttons).throttle;
    float fast = in.update(1.0 / 60, 15, Scheme::Buttons).throttle;
    EXPECT_GT(slow, held);
    EXPECT_GT(held, 0);
    EXPECT_EQ(fast, 0);
    // Throttle speeds it up: the cruise then holds the new speed.
    in.setKeys({.up = true});
    // The key wins over the cruise: at 16 against a held 12 the cruise alone would give 0.
    EXPECT_FLOAT_EQ(in.update(1.0 / 60, 16, Scheme::Buttons).throttle, 1);
    in.setKeys({});
    // The new speed was taken during the update with the key down; none has run since its release.
    EXPECT_FLOAT_EQ(in.cruiseKmh(), 16);
    // Brake or reverse ends it; so does the key again.
    in.setKeys({.brake = true});
    in.update(1.0 / 60, 16, Scheme::Buttons);
    EXPECT_FALSE(in.cruising());
    in.setKeys({});
    in.toggleCruise();
    // The cruise has to be engaged again before each way of ending it, and that takes an update
    // between the toggle and the key.
    in.update(1.0 / 60, 10, Scheme::Buttons);
    in.setKeys({.down = true});
    in.update(1.0 / 60, 10, Scheme::Buttons);
    EXPECT_FALSE(in.cruising());
    in.setKeys({});
    in.toggleCruise();
    in.update(1.0 / 60, 10, Scheme::Buttons);
    in.toggleCruise();
    // While cruising, 10 km/h at a held 10 would give a throttle above 0, so the 0 shows that the
    // second toggle really ended it.
    EXPECT_EQ(in.update(1.0 / 60, 10, Scheme::Buttons).throttle, 0);
    EXPECT_FALSE(in.cruising());
}

TEST(VehicleInput, KeySteeringSpeedAndPadDeadZoneFollowTheSettings) {
    auto steerAfter = [](float keySteering, int frames) {
        VehicleInput in;
        in.keySteering = keySteering;
        in.setKeys({.right = true});
        Controls c{};
        // The callers use 6 frames, 0.1 s, short enough that even the doubled rate stays below
        // full lock. Once the steer is clamped at 1 the ratios between the rates would no longer
        // hold.
        for (int i = 0; i < frames; ++i)
            c = in.update(1.0 / 60, 0, Scheme::Buttons);
        return c.steer;
    };
    EXPECT_NEAR(steerAfter(2, 6), 2 * steerAfter(1, 6), 0.01);
    EXPECT_NEAR(steerAfter(0.5f, 6), 0.5f * steerAfter(1, 6), 0.01);
    VehicleInput pad;
    pad.setGamepad({.connected = true, .steer = 0.2f});
    // One update is enough: a stick is already analogue and is not eased in as the keys are. The
    // same 0.2 is then tried against a zone of 0.3, which swallows it, and of 0, which passes it
    // through unchanged.
    EXPECT_GT(pad.update(1.0 / 60, 0, Scheme::Buttons).steer, 0); // past the built-in 15 %
    pad.padDeadZone = 0.3f;
    EXPECT_EQ(pad.update(1.0 / 60, 0, Scheme::Buttons).steer, 0);
    pad.padDeadZone = 0;
    EXPECT_FLOAT_EQ(pad.update(1.0 / 60, 0, Scheme::Buttons).steer, 0.2f);
}

TEST(VehicleInput, KeysEaseInSlowerAtSpeedAndEaseBack) {
    VehicleInput in;
    in.setKeys({.right = true});
    Controls c{};
    for (int i = 0; i < 6; ++i)
        c = in.update(1.0 / 60, 0, Scheme::Buttons);
    float atRest = c.steer;
    EXPECT_GT(atRest, 0.2f);
    EXPECT_LT(atRest, 0.5f) << "not full lock at once";
    VehicleInput fast;
    fast.setKeys({.right = true});
    for (int i = 0; i < 6; ++i)
        c = fast.update(1.0 / 60, 25, Scheme::Buttons);
    EXPECT_LT(c.steer, atRest) << "slower at speed";
    // Two more seconds with the key held: the steer stops at exactly 1 and does not run past it.
    for (int i = 0; i < 120; ++i)
        c = in.update(1.0 / 60, 0, Scheme::Buttons);
    EXPECT_FLOAT_EQ(c.steer, 1);
    in.setKeys({});
    c = in.update(1.0 / 60, 0, Scheme::Buttons);
    EXPECT_LT(c.steer, 1);
    EXPECT_GT(c.steer, 0.8f) << "eases back, no snap";
    // Half a second is enough to come back, and it must end on exactly 0, with no overshoot to the
    // other side.
    for (int i = 0; i < 30; ++i)
        c = in.update(1.0 / 60, 0, Scheme::Buttons);
    EXPECT_FLOAT_EQ(c.steer, 0);
}

TEST(VehicleInput, EachSourceAndSchemeMapsToControls) {
    struct Row {
        const char* name;
        Scheme scheme;
        std::function<void(VehicleInput&)> feed;
        // In the order throttle, steer, brake: {1, 0, 1} is full throttle with the brake on, {-1,
        // 0, 0} is reverse.
        Controls want;
    } rows[] = {
        {"up arrow / W", Scheme::Buttons, [](VehicleInput& i) { i.setKeys({.up = true}); }, {1, 0, 0}},
        {"down arrow / S reverses",
         Scheme::Buttons,
         [](VehicleInput& i) { i.setKeys({.down = true}); },
         {-1, 0, 0}},
        {"space brakes",
         Scheme::Buttons,
         [](VehicleInput& i) { i.setKeys({.up = true, .brake = true}); },
         {1, 0, 1}},
        {"gamepad stick and triggers",
         Scheme::Buttons,
         [](VehicleInput& i) { i.setGamepad({.connected = true, .steer = -1, .throttle = 1, .brake = 0}); },
         {1, -1, 0}},
        {"gamepad dead zone",
         Scheme::Buttons,
         [](VehicleInput& i) { i.setGamepad({.connected = true, .steer = 0.1f, .throttle = 0, .brake = 0}); },
         {0, 0, 0}},
        {"gamepad left trigger reverses",
         Scheme::Buttons,
         [](VehicleInput& i) { i.setGamepad({.connected = true, .steer = 0, .throttle = 0, .brake = 1}); },
         {-1, 0, 0}},
        {"wheel scheme: dragged wheel",
         Scheme::Wheel,
         [](VehicleInput& i) { i.setTouch({.wheel = 0.5f}); },
         {0, 0.5f, 0}},
        {"wheel scheme ignores the steer buttons",
         Scheme::Wheel,
         [](VehicleInput& i) { i.setTouch({.left = true, .wheel = 0}); },
         {0, 0, 0}},
        {"tilt scheme: accelerometer",
         Scheme::Tilt,
         [](VehicleInput& i) { i.setTiltAccelerometer(-9.81f); },
         {0, -1, 0}},
        {"tilt ignored in the buttons scheme",
         Scheme::Buttons,
         [](VehicleInput& i) { i.setTouch({.tilt = 1}); },
         {0, 0, 0}},
        {"touch throttle and brake buttons",
         Scheme::Tilt,
         [](VehicleInput& i) { i.setTouch({.throttle = true, .tilt = 0.5f}); },
         {1, (0.5f - 0.05f) / 0.95f, 0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        VehicleInput in;
        r.feed(in);
        // A single update at a standstill. Speed 0 is why the left trigger and the down key read
        // as reverse, and one frame is why no row expects a full steer from a held key. In the
        // last row the tilt loses a dead zone of 0.05 and is stretched back to full range: 0.45 /
        // 0.95 is about 0.47.
        Controls c = in.update(1.0 / 60, 0, r.scheme);
        EXPECT_NEAR(c.throttle, r.want.throttle, 1e-4f);
        EXPECT_NEAR(c.brake, r.want.brake, 1e-4f);
        EXPECT_NEAR(c.steer, r.want.steer, 1e-4f);
    }
}

TEST(VehicleInput, DrivesOnlyTheDrivenVehicleAndYieldsToTheAutopilot) {
    Harness h;
    h.ground();
    GameObject& a = h.tractor("A", {0, 0, 0});
    GameObject& b = h.tractor("B", {10, 0, 0});
    // With B off, A is the one live controller and so the driven vehicle; B's untouched throttle
    // shows that the keys are not sent to every vehicle.
    b.get<VehicleController>()->setEnabled(false);
    h.frames(2);
    physics::vehicleInput().setKeys({.up = true});
    h.frames(3);
    EXPECT_FLOAT_EQ(a.get<VehicleController>()->throttle, 1);
    EXPECT_FLOAT_EQ(b.get<VehicleController>()->throttle, 0);
    // The autopilot holds the controls: the keys do not overwrite them.
    h.world().claimControls();
    // Written after the claim and opposite in sign to the held key, so an overwrite would show as
    // 1.
    a.get<VehicleController>()->throttle = -0.5f;
    h.frames(1);
    EXPECT_FLOAT_EQ(a.get<VehicleController>()->throttle, -0.5f);
    // The input layer is shared by the whole process: a key left down would go on driving vehicles
    // in later tests.
    physics::vehicleInput().reset();
}
