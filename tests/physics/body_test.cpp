// Rigid bodies: compound shapes from child boxes, kinematic switching, placement by code.
#include "tests/physics/harness.hpp"

#include <gtest/gtest.h>

using namespace engine;
using phystest::Harness;

TEST(Bodies, SolidChildBoxesJoinTheNearestBodysShape) {
    // The body's object has no box of its own: it rests on its child's box, 1 m below it.
    Harness h;
    h.ground();
    GameObject& crate = h.object("Crate", {0, 3, 0});
    h.body(crate, false, 200);
    GameObject& foot = h.object("Foot", {0, -1, 0}, &crate);
    h.box(foot, {1, 1, 1}, false);
    h.seconds(3);
    EXPECT_NEAR(crate.position().y, 1.5f, 0.05f);
    EXPECT_NEAR(foot.position().y, 0.5f, 0.05f) << "the child rides with its body";
}

TEST(Bodies, KinematicSwitchHandsTheVelocityBack) {
    Harness h;
    GameObject& puck = h.object("Puck", {0, 5, 0});
    h.box(puck, {1, 1, 1}, false);
    auto& rb = h.body(puck, true, 100);
    h.frames(2);
    // Moved by game code at 6 m/s along x while kinematic...
    for (int i = 1; i <= 30; ++i) {
        puck.setPosition({0.1f * i, 5, 0});
        h.frames();
    }
    Vec3 released = puck.position();
    rb.setKinematic(false);
    h.frames(1);
    // ...it carries on at that speed once dynamic (and starts to fall), without a jump.
    EXPECT_NEAR(rb.velocity.x, 6, 0.1f);
    EXPECT_NEAR(puck.position().x - released.x, 0.1f, 0.01f);
    // Made kinematic again it holds still where it is, velocity mirrored from the moment it froze.
    rb.setKinematic(true);
    h.frames(1);
    Vec3 frozen = puck.position();
    h.frames(30);
    EXPECT_EQ(puck.position(), frozen);
}

TEST(Bodies, DynamicBodyPlacedByCodeComesToRest) {
    Harness h;
    h.ground();
    GameObject& ball = h.object("Ball", {0, 10, 0});
    h.box(ball, {1, 1, 1}, false);
    auto& rb = h.body(ball, false, 50);
    h.seconds(1); // falling fast
    ASSERT_LT(rb.velocity.y, -5);
    ball.setPosition({5, 0.5f, 5});
    h.frames(1);
    EXPECT_NEAR(rb.velocity.y, 0, 0.2f);
    h.seconds(1);
    EXPECT_LT(distance(ball.position(), {5, 0.5f, 5}), 0.02f);
}

TEST(Bodies, SwitchedOffObjectsLeaveTheWorld) {
    Harness h;
    h.ground();
    GameObject& wall = h.object("Wall", {0, 1, 5});
    h.box(wall, {10, 2, 1}, false);
    GameObject& t = h.tractor("T", {});
    auto& vc = *t.get<VehicleController>();
    h.seconds(0.5);
    wall.setActive(false);
    for (int i = 0; i < 180; ++i) {
        vc.throttle = 1;
        h.frames();
    }
    EXPECT_GT(t.position().z, 8) << "drove through where the switched-off wall stood";
    // Switched back on, it stops the tractor again.
    wall.setPosition({0, 1, t.position().z + 6});
    wall.setActive(true);
    for (int i = 0; i < 240; ++i) {
        vc.throttle = 1;
        h.frames();
    }
    EXPECT_LT(t.position().z, wall.position().z - 1.5f);
}

TEST(Bodies, BoxesFindABodyAddedAfterThem) {
    // The child's box is static first; once its parent gets a body, it rides with it and no
    // longer reports the parent's own box.
    Harness h;
    GameObject& cart = h.probeBox("Cart", {0, 0.5f, 0}, {1, 1, 1}, false);
    GameObject& seat = h.probeBox("Seat", {0, 0, 0.3f}, {0.5f, 0.5f, 0.5f}, true, &cart);
    h.probeBox("Gate", {4, 0.5f, 0.3f}, {0.4f, 0.4f, 0.4f});
    h.frames(3);
    h.body(cart, true);
    h.frames(1);
    for (int i = 1; i <= 60; ++i) {
        cart.setPosition({i * 0.1f, 0.5f, 0});
        h.frames();
    }
    EXPECT_EQ(phystest::count("Gate>Seat"), 1);
    EXPECT_EQ(phystest::count("Seat>Cart"), 0);
    EXPECT_NEAR(seat.position().x, 6, 1e-4f);
}
