// The on-screen driving controls of each steering scheme.
#include "engine/physics/physics.hpp"
#include "engine/physics/vehicle_input.hpp"
#include "engine/ui/drive_controls.hpp"
#include "engine/ui/ui_layer.hpp"

#include "tests/ui/ui_fixture.hpp"

#include <cmath>

using engine::VehicleSettings;
using engine::ui::DriveControls;

namespace uitest {
namespace {

// Checks the on-screen driving controls first on their own, as geometry and pointer state, and
// then inside a UI layer connected to the physics vehicle input. A layout call places the controls
// for a scheme and window size; pointers are then pressed, moved and lifted by id, and touch()
// gives the combined state. In the layer tests that state reaches the vehicle input through
// beforeFrame, which therefore has to run before each update. Those tests choose the scheme
// through the global vehicle settings before they make the layer.
TEST(DriveControls, EachSchemeShowsItsSteeringControlAndAlwaysThePedals) {
    struct Case {
        VehicleSettings::Scheme scheme;
        bool buttons, wheel;
    };
    for (Case c : {Case{VehicleSettings::Scheme::Buttons, true, false},
                   Case{VehicleSettings::Scheme::Wheel, false, true},
                   Case{VehicleSettings::Scheme::Tilt, false, false}}) {
        DriveControls d;
        d.layout(c.scheme, 1280, 720, 1);
        int s = static_cast<int>(c.scheme);
        // A control that a scheme does not use is laid out with no size, so width and radius tell
        // whether it is shown.
        EXPECT_EQ(d.left.w() > 0 && d.right.w() > 0, c.buttons) << s;
        EXPECT_EQ(d.wheelRadius > 0, c.wheel) << s;
        EXPECT_GT(d.throttle.w(), 0) << s;
        EXPECT_GT(d.brake.w(), 0) << s;
        // Pedals bottom right, steering bottom left, all inside the window.
        EXPECT_GT(d.throttle.x0, 640) << s;
        EXPECT_LE(d.throttle.x1, 1280) << s;
        EXPECT_LE(d.throttle.y1, 720) << s;
        if (c.buttons) {
            EXPECT_LT(d.right.x1, 640) << s;
        }
        if (c.wheel) {
            EXPECT_LT(d.wheelX + d.wheelRadius, 640) << s;
        }
    }
}

TEST(DriveControls, DraggingTheWheelRoundTurnsItAndLettingGoCentresIt) {
    DriveControls d;
    d.layout(VehicleSettings::Scheme::Wheel, 1280, 720, 1);
    const float cx = d.wheelX, cy = d.wheelY, r = d.wheelRadius * 0.8f;
    // Angles start at the right and grow clockwise, because y points down: -90 is the top and 0
    // the right side. The radius is 0.8 of the wheel's, which keeps the finger on it.
    auto onRim = [&](float deg) {
        float a = deg * 3.14159265f / 180;
        return std::pair<float, float>{cx + r * std::cos(a), cy + r * std::sin(a)};
    };
    auto [x0, y0] = onRim(-90); // top of the wheel
    ASSERT_TRUE(d.pointerDown(7, x0, y0));
    // Clockwise on screen (y down) is a right turn: 45 degrees of 135 is a third of full lock.
    for (float deg = -80; deg <= -45; deg += 5) {
        auto [x, y] = onRim(deg);
        d.pointerMove(7, x, y);
    }
    EXPECT_NEAR(d.touch().wheel, 1.0f / 3, 0.01);
    // Round past full lock: clamped.
    for (float deg = -40; deg <= 200; deg += 10) {
        auto [x, y] = onRim(deg);
        d.pointerMove(7, x, y);
    }
    // The finger is now at 200, which is 290 degrees from the start at -90 and far beyond the 135
    // of full lock.
    EXPECT_FLOAT_EQ(d.touch().wheel, 1);
    // Back the other way, through the -180/180 seam, to the left.
    for (float deg = 200; deg >= -200; deg -= 10) {
        auto [x, y] = onRim(deg);
        d.pointerMove(7, x, y);
    }
    // This needs the turn itself to be clamped as it goes, not just the value read from it. Going
    // back 400 degrees from a clamped 135 ends at full left lock; from an unclamped 290 it would
    // end at -110, which is only -0.81.
    EXPECT_LT(d.touch().wheel, -0.9f);
    d.pointerUp(7);
    EXPECT_EQ(d.touch().wheel, 0);
}

TEST(DriveControls, SeveralFingersHoldControlsAtOnce) {
    DriveControls d;
    d.layout(VehicleSettings::Scheme::Buttons, 1280, 720, 1);
    ASSERT_TRUE(d.pointerDown(1, d.right.cx(), d.right.cy()));
    ASSERT_TRUE(d.pointerDown(2, d.throttle.cx(), d.throttle.cy()));
    EXPECT_FALSE(d.pointerDown(3, 640, 100)); // nothing there
    auto t = d.touch();
    EXPECT_TRUE(t.right && t.throttle);
    EXPECT_FALSE(t.left || t.brake);
    d.pointerUp(1);
    // The earlier result is a copy and does not follow the fingers, so it has to be fetched again.
    t = d.touch();
    EXPECT_FALSE(t.right);
    EXPECT_TRUE(t.throttle);
}

class TouchDrivingTest : public UiTest {};

TEST_F(TouchDrivingTest, FingersOnTheWheelAndPedalSteerTheDrivenVehicle) {
    engine::physics::install(*rt);
    engine::GameObject& t = pending->createObject("Tractor");
    t.add<engine::RigidBody>();
    t.add<engine::BoxCollider>().size = {2, 1.5f, 3.5f};
    t.add<engine::VehicleController>();
    activate();
    VehicleSettings::global().steeringWheel = true;
    engine::ui::UiLayer layer(*rt);
    layer.setSize(1280, 720);
    auto& d = layer.driveControls();
    // With no radius the finger positions below would all fall on one point, so the test stops
    // here.
    ASSERT_GT(d.wheelRadius, 0);
    auto finger = [&](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        // SDL gives finger positions as fractions of the window, from 0 to 1, so pixels are
        // divided by its size.
        e.tfinger.x = x / 1280;
        e.tfinger.y = y / 720;
        return layer.handleEvent(e);
    };
    EXPECT_TRUE(finger(SDL_FINGERDOWN, 1, d.throttle.cx(), d.throttle.cy()));
    float r = d.wheelRadius * 0.8f;
    EXPECT_TRUE(finger(SDL_FINGERDOWN, 2, d.wheelX, d.wheelY - r));              // top
    // 0.7071 is the sine and cosine of 45 degrees, so this point is an eighth of a turn clockwise
    // from the top: 45 of 135, a steer of one third.
    finger(SDL_FINGERMOTION, 2, d.wheelX + r * 0.7071f, d.wheelY - r * 0.7071f); // 45 degrees right
    layer.beforeFrame();
    auto c = engine::physics::vehicleInput().update(1.0 / 60, 0, VehicleSettings::Scheme::Wheel);
    EXPECT_FLOAT_EQ(c.throttle, 1);
    EXPECT_NEAR(c.steer, 1.0f / 3, 0.02);
    finger(SDL_FINGERUP, 2, d.wheelX, d.wheelY - r);
    finger(SDL_FINGERUP, 1, d.throttle.cx(), d.throttle.cy());
    layer.beforeFrame();
    c = engine::physics::vehicleInput().update(1.0 / 60, 0, VehicleSettings::Scheme::Wheel);
    EXPECT_EQ(c.throttle, 0);
    EXPECT_EQ(c.steer, 0);
}

TEST_F(TouchDrivingTest, TiltFollowsTheMouseOnlyWhileAButtonIsHeldAwayFromTheUi) {
    engine::physics::install(*rt);
    engine::GameObject& t = pending->createObject("Tractor");
    t.add<engine::RigidBody>();
    t.add<engine::BoxCollider>();
    t.add<engine::VehicleController>();
    activate();
    VehicleSettings::global().tilt = true;
    engine::ui::UiLayer layer(*rt);
    layer.setSize(1280, 720);
    EXPECT_EQ(layer.driveControls().left.w(), 0); // tilt: no steering control on screen
    // Runs one frame's worth of input: the layer hands over its state first, then the vehicle
    // input turns it into a steer value.
    auto steer = [&] {
        layer.beforeFrame();
        return engine::physics::vehicleInput().update(1.0 / 60, 0, VehicleSettings::Scheme::Tilt).steer;
    };
    SDL_Event m{};
    m.type = SDL_MOUSEMOTION;
    // 480 of the 640 pixels between the centre and the right edge.
    m.motion.x = 1120; // three quarters of the way right
    m.motion.y = 300;
    layer.handleEvent(m);
    // Moving the mouse (to a button, say) does not steer.
    EXPECT_EQ(steer(), 0);
    // Held down over open ground, it does: 0.75 of the way right is a tilt of 0.5, less the input
    // layer's small dead zone.
    EXPECT_FALSE(layer.handleEvent(mouseButton(true, 1120, 300)));
    // The dead zone of 0.05 is taken off and the rest stretched to the full range again: 0.70 /
    // 0.95 is about 0.737.
    EXPECT_NEAR(steer(), (0.75f - 0.05f) / 0.95f, 0.02);
    // The mouse has not moved, so it is the release alone that brings the steering back to zero.
    layer.handleEvent(mouseButton(false, 1120, 300));
    EXPECT_EQ(steer(), 0);
}

} // namespace
} // namespace uitest
