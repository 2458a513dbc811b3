// Enter and leave exactly once per pair, through the real runtime and its behaviours.
#include "engine/physics/trigger_set.hpp"

#include "tests/physics/harness.hpp"

#include <functional>
#include <gtest/gtest.h>

using namespace engine;
using phystest::count;
using phystest::Harness;

namespace {

// A kinematic mover carrying a trigger box, moved by game code along x, and a static box ahead.
struct Sweep {
    // The harness is declared first because both references below are initialised from objects it
    // creates; members are built in declaration order, so moving it down would use it before it
    // exists.
    Harness h;
    GameObject& mover;
    GameObject& target;
    // The mover starts 3 m short of the target, and both boxes are 1 m wide, so they begin with 2
    // m of free space between them. Passing false makes the target solid.
    Sweep(bool targetTrigger = true)
        : mover(h.probeBox("Mover", {-3, 0.5f, 0}, {1, 1, 1})),
          target(h.probeBox("Target", {0, 0.5f, 0}, {1, 1, 1}, targetTrigger)) {
        h.body(mover, true);
    }
    // Moves the mover to x over `frames` frames.
    void moveTo(float x, int frames = 10) {
        // The start is read once. Reading it inside the loop would make each lerp begin from the
        // last step, and the speed would no longer be even.
        Vec3 from = mover.position();
        for (int i = 1; i <= frames; ++i) {
            // The index runs from 1 to frames, so the last step has a factor of 1 and lands on x.
            // From -3 to 0 in 10 frames the step is 0.3 m, and the boxes first overlap at step 7,
            // where x is -0.9.
            mover.setPosition(lerp(from, Vec3{x, from.y, from.z}, float(i) / float(frames)));
            h.frames();
        }
    }
};

// The counts are totals for the whole script in run, which starts after the boxes have already had
// two frames apart.
struct Case {
    const char* name;
    std::function<void(Sweep&)> run;
    int enters, leaves; // seen by the target's behaviour (the mover sees the mirror image)
};

} // namespace

TEST(Triggers, EnterAndLeaveExactlyOncePerPair) {
    const Case cases[] = {
        {"into and stay",
         [](Sweep& s) {
             s.moveTo(0);
             // Thirty more frames of unbroken overlap must not add a second enter.
             s.h.frames(30);
         },
         1, 0},
        {"through and out",
         [](Sweep& s) {
             s.moveTo(0);
             s.moveTo(3);
             s.h.frames(5);
         },
         1, 1},
        {"in, out and in again",
         [](Sweep& s) {
             s.moveTo(0);
             s.moveTo(3);
             // The script ends inside the target, so the second enter has no matching leave: 2
             // enters, 1 leave.
             s.moveTo(0);
         },
         2, 1},
        {"solid mover into a trigger",
         [](Sweep& s) {
             // With the mover's collider solid, the target's is the one trigger left in the pair,
             // and that is enough for both sides to be told. The object is switched off and on
             // after the flag changes, before it moves.
             s.mover.get<BoxCollider>()->trigger = false;
             s.mover.setActive(false);
             s.mover.setActive(true);
             s.moveTo(0);
             s.moveTo(3);
         },
         1, 1},
        {"target disabled mid-overlap",
         [](Sweep& s) {
             s.moveTo(0);
             // Disabling the collider ends the overlap without a leave, and moving the mover away
             // afterwards must not produce a late one.
             s.target.get<BoxCollider>()->setEnabled(false);
             s.moveTo(3);
         },
         1, 0},
        {"target re-enabled while still inside",
         [](Sweep& s) {
             s.moveTo(0);
             s.target.get<BoxCollider>()->setEnabled(false);
             s.h.frames(3);
             // Coming back on around a mover that is already inside counts as a new enter. The sum
             // is one enter on arrival, none lost or left while disabled, one more here, then one
             // leave on the way out.
             s.target.get<BoxCollider>()->setEnabled(true);
             s.h.frames(3);
             s.moveTo(3);
         },
         2, 1},
        {"mover switched off mid-overlap",
         [](Sweep& s) {
             s.moveTo(0);
             // Deactivating the mover is silent as well: neither side hears a leave, since both
             // directions are counted.
             s.mover.setActive(false);
             s.h.frames(5);
         },
         1, 0},
        {"target destroyed mid-overlap",
         [](Sweep& s) {
             s.moveTo(0);
             // The target reference must not be used after this. The surviving mover hears no
             // leave either, not even when it drives away.
             s.h.rt().destroy(s.target);
             s.h.frames(3);
             s.moveTo(3);
         },
         1, 0},
        {"mover switched kinematic off and on while inside",
         [](Sweep& s) {
             s.moveTo(0);
             s.mover.get<RigidBody>()->setKinematic(false);
             s.h.frames(1);
             s.mover.get<RigidBody>()->setKinematic(true);
             // For one frame the body was simulated and may have shifted, so it is put back at the
             // centre. The change of mode must neither end the overlap nor start a second one.
             s.mover.setPosition({0, 0.5f, 0});
             s.h.frames(3);
             s.moveTo(3);
         },
         1, 1},
        {"paused game: nothing moves, nothing fires",
         [](Sweep& s) {
             s.h.rt().time().timeScale = 0;
             // The mover is set straight into the target while time stands still; the overlap
             // exists, but 20 frames must pass without a report.
             s.mover.setPosition({0, 0.5f, 0});
             s.h.frames(20);
         },
         0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sweep s;
        // Two frames with the boxes apart let the scene start before the script touches it, so
        // what is counted comes from the script.
        s.h.frames(2);
        c.run(s);
        // In the log, "A>B" means that A's behaviour was told B entered, and "A<B" that it was
        // told B left.
        EXPECT_EQ(count("Target>Mover"), c.enters);
        EXPECT_EQ(count("Target<Mover"), c.leaves);
        EXPECT_EQ(count("Mover>Target"), c.enters) << "both objects hear of the pair";
        EXPECT_EQ(count("Mover<Target"), c.leaves);
    }
}

// The boxes are 2 m wide with centres 0.5 m apart, so they overlap by 1.5 m from the start.
// Neither has a body, so the pair stays silent.
TEST(Triggers, StaticAgainstStaticReportsNothing) {
    Harness h;
    h.probeBox("A", {0, 0.5f, 0}, {2, 1, 2});
    h.probeBox("B", {0.5f, 0.5f, 0}, {2, 1, 2});
    h.frames(30);
    EXPECT_TRUE(phystest::callbacks().empty());
}

TEST(Triggers, StaticBoxesMovedByGameCodeStillReportNothingTogether) {
    // A volume without a body moved by code onto another one, and away again: no enter, no leave.
    Harness h;
    h.probeBox("A", {0, 0.5f, 0}, {2, 1, 2});
    GameObject& b = h.probeBox("B", {10, 0.5f, 0}, {2, 1, 2});
    h.frames(5);
    for (int i = 1; i <= 50; ++i) {
        // Steps of 0.2 m bring B from 9.8 down to 0. The boxes reach each other at a distance of 2
        // m, so the last ten or so steps are spent overlapping.
        b.setPosition({10 - 0.2f * i, 0.5f, 0});
        h.frames();
    }
    // The long wait inside, and the one after moving away, would expose a report that comes late.
    h.seconds(3);
    b.setPosition({10, 0.5f, 0});
    h.seconds(3);
    EXPECT_TRUE(phystest::callbacks().empty());
}

TEST(Triggers, StaticMovedByGameCodeIntoAMoverIsFound) {
    Harness h;
    GameObject& mover = h.probeBox("Mover", {0, 0.5f, 0}, {1, 1, 1});
    h.body(mover, true);
    GameObject& far = h.probeBox("Far", {500, 0.5f, 500}, {1, 1, 1});
    h.frames(5);
    // The body stays still here and the bodiless box jumps onto it in a single assignment, so the
    // overlap has to be found from the static side's move.
    far.setPosition({0.2f, 0.5f, 0});
    // Two seconds leave time for the overlap to be noticed, and the exact count of 1 shows that it
    // is not repeated meanwhile.
    h.seconds(2);
    EXPECT_EQ(count("Far>Mover"), 1);
    far.setPosition({500, 0.5f, 0});
    h.frames(5);
    EXPECT_EQ(count("Far<Mover"), 1);
}

TEST(Triggers, NeighboursWhoseBoundsTouchButBoxesDoNot) {
    // Two boxes turned 45 degrees, side by side along a face normal with 0.1 m between them:
    // their axis-aligned bounds overlap by a wide margin, the boxes do not.
    Harness h;
    Quat turn = Quat::euler(0, 45, 0);
    // Each turned box reaches 0.707 m from its centre along x and z, and the centres are 0.778 m
    // apart on each axis. The bounds therefore overlap by about 0.64 m, while along this normal
    // the faces are 1.1 - 1 = 0.1 m apart.
    Vec3 normal = turn.rotate({1, 0, 0});
    GameObject& a = h.probeBox("A", {0, 0.5f, 0}, {1, 1, 1});
    a.setLocalRotation(turn);
    h.body(a, true);
    GameObject& b = h.probeBox("B", normal * 1.1f + Vec3{0, 0.5f, 0}, {1, 1, 1});
    b.setLocalRotation(turn);
    h.frames(10);
    EXPECT_TRUE(phystest::callbacks().empty());
    // A small push closes the gap: now they overlap.
    a.setPosition(normal * 0.15f + Vec3{0, 0.5f, 0});
    // The distance along the normal is now 1.1 - 0.15 = 0.95 m, less than the two half widths of
    // 0.5 m together.
    h.frames(2);
    EXPECT_EQ(count("B>A"), 1);
}

TEST(Triggers, ExactBoxTest) {
    using engine::physics::Obb;
    // Builds a box from half extents, not full sizes, with its three axes turned about y by the
    // yaw in degrees.
    auto box = [](Vec3 c, Vec3 half, float yawDeg) {
        Obb o;
        o.center = c;
        Quat q = Quat::euler(0, yawDeg, 0);
        o.axis[0] = q.rotate({1, 0, 0});
        o.axis[1] = q.rotate({0, 1, 0});
        o.axis[2] = q.rotate({0, 0, 1});
        o.half = half;
        return o;
    };
    // Touching faces count as a miss: a distance of 1 equals 0.5 + 0.5. For the turned corner the
    // limit is 0.707 + 0.5 = 1.207, so 1.3 misses and 1.1 hits.
    struct Row {
        const char* name;
        Obb a, b;
        bool hit;
    } rows[] = {
        {"apart on x", box({0, 0, 0}, {0.4f, 0.5f, 0.4f}, 0), box({1, 0, 0}, {0.4f, 0.5f, 0.4f}, 0), false},
        {"faces touching", box({0, 0, 0}, {0.5f, 0.5f, 0.5f}, 0), box({1, 0, 0}, {0.5f, 0.5f, 0.5f}, 0),
         false},
        {"overlapping", box({0, 0, 0}, {0.5f, 0.5f, 0.5f}, 0), box({0.9f, 0, 0}, {0.5f, 0.5f, 0.5f}, 0),
         true},
        {"one inside the other", box({0, 0, 0}, {2, 2, 2}, 0), box({0.3f, 0, 0}, {0.1f, 0.1f, 0.1f}, 30),
         true},
        {"turned corner gap", box({0, 0, 0}, {0.5f, 0.5f, 0.5f}, 45),
         box({1.3f, 0, 0}, {0.5f, 0.5f, 0.5f}, 0), false},
        {"turned corner in", box({0, 0, 0}, {0.5f, 0.5f, 0.5f}, 45), box({1.1f, 0, 0}, {0.5f, 0.5f, 0.5f}, 0),
         true},
        {"above", box({0, 0, 0}, {0.5f, 0.5f, 0.5f}, 10), box({0, 1.2f, 0}, {0.5f, 0.5f, 0.5f}, 0), false},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(engine::physics::overlaps(r.a, r.b), r.hit) << r.name;
        // The answer must not depend on which box is passed first.
        EXPECT_EQ(engine::physics::overlaps(r.b, r.a), r.hit) << r.name << " (swapped)";
    }
}

TEST(Triggers, ChildCollidersRideWithTheirBody) {
    // A trigger child 3 m behind a dynamic body's origin reaches a volume the body itself never
    // touches; the child and the body's own solid box never report each other.
    Harness h;
    h.ground();
    GameObject& cart = h.object("Cart", {0, 0.5f, 0});
    h.box(cart, {1, 1, 1}, false);
    h.body(cart, true);
    h.probeBox("Tail", {0, 0, -3}, {0.5f, 0.5f, 0.5f}, true, &cart);
    // Overlaps the cart's own box and the tail's neighbour: parts of one body never report.
    h.probeBox("Hitch", {0, 0, -0.6f}, {0.6f, 0.6f, 0.6f}, true, &cart);
    // The hook spans z from -1.3 to -0.7 and the hitch from -0.9 to -0.3, so they overlap by 0.2 m
    // in the cart's space and stay so for the whole drive.
    h.probeBox("Hook", {0, 0, -1.0f}, {0.6f, 0.6f, 0.6f}, true, &cart);
    h.probeBox("Gate", {5, 0.5f, -3}, {1, 1, 1});
    // The lane is narrow enough in z to miss the tail, hitch and hook, so the cart's own box is
    // what reaches it.
    h.probeBox("Lane", {5, 0.5f, 0}, {0.2f, 0.2f, 0.2f});
    h.frames(2);
    for (int i = 1; i <= 60; ++i) {
        // The cart goes from 0.1 to 6 in steps of 0.1. The tail overlaps the gate while x is
        // between 4.25 and 5.75, so the drive covers both the enter and the leave.
        cart.setPosition({i * 0.1f, 0.5f, 0});
        h.frames();
    }
    EXPECT_EQ(count("Gate>Tail"), 1);
    EXPECT_EQ(count("Gate<Tail"), 1);
    EXPECT_EQ(count("Hitch>Cart"), 0);
    EXPECT_EQ(count("Hitch>Hook"), 0);
    EXPECT_EQ(count("Lane>Cart"), 1) << "the body's solid box is a box like any other";
}

TEST(Triggers, InstallingAgainOnTheSameRuntimeStartsAfresh) {
    Harness h;
    GameObject& mover = h.probeBox("Mover", {-3, 0.5f, 0}, {1, 1, 1});
    h.body(mover, true);
    h.probeBox("Target", {0, 0.5f, 0}, {1, 1, 1});
    h.frames(2);
    // The second install happens with the objects already alive, so the new world has to pick them
    // up.
    physics::install(h.rt());
    ASSERT_NE(physics::world(), nullptr);
    for (int i = 1; i <= 30; ++i) {
        mover.setPosition({-3 + 0.2f * i, 0.5f, 0});
        h.frames();
    }
    // A count of 2 would mean that the first install still reports beside the second; 0 would mean
    // that the existing boxes were lost.
    EXPECT_EQ(count("Target>Mover"), 1);
    EXPECT_EQ(count("Target<Mover"), 1);
}
