// The autopilot and the scenario runner's drive / drive-to commands.
#include "engine/physics/autopilot.hpp"
#include "engine/scenario/runner.hpp"

#include "tests/physics/harness.hpp"

#include <cmath>
#include <gtest/gtest.h>

using namespace engine;
using phystest::Harness;

namespace {
// Runs the autopilot until it arrives or `seconds` pass; returns the seconds it took (-1: never).
double pilot(Harness& h, VehicleController& vc, physics::Autopilot::Goal goal, double seconds) {
    // A new Autopilot for each goal, so no steering state carries over from one call to the next.
    // The vehicle does keep its speed and pose, which lets a caller chain goals.
    physics::Autopilot ap(goal);
    for (int i = 0; i < seconds * 60; ++i) {
        // Asked before each frame is run: a goal already met gives 0, while an arrival during the
        // very last frame is not noticed and counts as never.
        if (ap.drive(vc)) return i / 60.0;
        h.frames();
    }
    return -1;
}
} // namespace

TEST(Autopilot, ReachesPointsAheadAndBehindInReverse) {
    struct Row {
        const char* name;
        float yaw;
        physics::Autopilot::Goal goal;
        bool harvester = false;
    } rows[] = {
        {"50 m ahead", 0, {0, 50, false, 1.5f}},
        {"10 m behind, reversing", 0, {0, -10, true, 1.5f}},
        {"behind and to the side, reversing", 0, {4, -14, true, 1.5f}},
        {"to the right of a tractor facing +x", 90, {30, -20, false, 1.5f}},
        {"harvester, 40 m ahead and to the left", 0, {15, 40, false, 1.5f}, true},
        {"harvester, 8 m behind, reversing", 0, {0, -8, true, 1.5f}, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Harness h;
        h.ground();
        // harvester() takes no yaw, so a harvester row with a yaw other than 0 would silently
        // start facing +z.
        GameObject& t = r.harvester ? h.harvester("T", {}) : h.tractor("T", {}, r.yaw);
        auto& vc = *t.get<VehicleController>();
        // Let the vehicle settle on the ground first, so that start and fwd0 describe it at rest.
        h.seconds(0.5);
        Vec3 start = t.position();
        Vec3 fwd0 = t.rotation().forward();
        double took = pilot(h, vc, r.goal, 60);
        // ASSERT leaves the whole test, so the rows after a failed one do not run; the position
        // checks below would mean nothing without an arrival.
        ASSERT_GE(took, 0) << "never arrived";
        EXPECT_LE(std::hypot(t.position().x - r.goal.x, t.position().z - r.goal.z), r.goal.within);
        // A dot product of 0.7 allows about 45 degrees of turn. A vehicle that swung round and
        // drove there forwards would fail this.
        if (r.goal.reverse) {
            // Backwards all the way: the tractor still faces roughly where it did.
            EXPECT_GT(dot(t.rotation().forward(), fwd0), 0.7f);
            EXPECT_LT(dot(t.position() - start, fwd0), 0);
        }
    }
}

// A route of points passed `through` is driven at speed: each point is reached without slowing
// down, where a plain goal brings the vehicle almost to rest on arrival.
TEST(Autopilot, PointsPassedThroughKeepTheSpeed) {
    // The plain run is the control: it shows that the speed kept in the other run comes from the
    // flag and not from the spacing of the points.
    for (bool through : {false, true}) {
        SCOPED_TRACE(through ? "through" : "plain");
        Harness h;
        h.ground();
        GameObject& t = h.tractor("T", {});
        auto& vc = *t.get<VehicleController>();
        h.seconds(0.5);
        float slowest = 1e9f;
        // The points share one vehicle, so the speed at one is the starting speed for the next.
        // Being 15 m apart with a 3 m radius, they leave about 12 m of driving between arrivals.
        for (float z : {15.0f, 30.0f, 45.0f, 60.0f}) {
            physics::Autopilot::Goal g{0, z, false, 3.0f};
            g.through = through;
            ASSERT_GE(pilot(h, vc, g, 30), 0) << "never reached z " << z;
            // Sampled at the moment of arrival, before another frame runs. The first point is left
            // out because the tractor is still gathering speed from rest there.
            if (z > 15) slowest = std::min(slowest, vc.speedKmh);
        }
        if (through)
            EXPECT_GT(slowest, 20.0f) << "a tractor keeps near its 25 km/h through the points";
        else
            EXPECT_LT(slowest, 10.0f) << "a plain goal slows the tractor on arrival";
    }
}

TEST(Autopilot, ScenarioCommandsDriveTheDrivenVehicle) {
    // The runner builds its own runtimes, so physics goes in through this hook and not through a
    // Harness. It has to be set before runScenarios.
    setScenarioRuntimeSetup([](Runtime& rt) { physics::install(rt); });
    physics::registerScenarioCommands();
    ScenarioOptions o;
    o.assetsDir = std::string(VELLARIA_TESTS_DIR) + "/physics/assets";
    o.quiet = true;
    EXPECT_EQ(runScenarios({std::string(VELLARIA_TESTS_DIR) + "/physics/drive.scn"}, o), 0);
    // Out of reach: the file fails (and says how far it was left).
    testing::internal::CaptureStdout();
    // The message is looked for even though quiet is set, so quiet must not silence failures. Each
    // capture has to be read back before the next begins, as gtest allows one at a time.
    EXPECT_NE(runScenarios({std::string(VELLARIA_TESTS_DIR) + "/physics/drive_fail.scn"}, o), 0);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("m left"), std::string::npos) << out;
    // The vehicle switched off by the game mid-drive: `drive` runs its frames, `drive-to` fails.
    EXPECT_EQ(runScenarios({std::string(VELLARIA_TESTS_DIR) + "/physics/drive_gone.scn"}, o), 0);
    testing::internal::CaptureStdout();
    EXPECT_NE(runScenarios({std::string(VELLARIA_TESTS_DIR) + "/physics/drive_gone.fail.scn"}, o), 0);
    out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("the vehicle is gone"), std::string::npos) << out;
}

TEST(Autopilot, SameScenarioSamePositionsBitForBit) {
    // Static, so that the lambda reaches it without a capture and it is still there if the
    // registered command is called after this test has ended.
    static std::vector<std::pair<Vec3, Quat>> notes;
    registerScenarioCommand("note-position", [](ScenarioContext& ctx, const std::vector<std::string>& args) {
        GameObject* o = ctx.select(args.at(0));
        notes.emplace_back(o->position(), o->rotation());
    });
    setScenarioRuntimeSetup([](Runtime& rt) { physics::install(rt); });
    physics::registerScenarioCommands();
    ScenarioOptions o;
    o.assetsDir = std::string(VELLARIA_TESTS_DIR) + "/physics/assets";
    o.quiet = true;
    std::string file = std::string(VELLARIA_TESTS_DIR) + "/physics/determinism.scn";
    // The list outlives the test, so a repeated run in the same process would otherwise start with
    // the earlier four entries.
    notes.clear();
    ASSERT_EQ(runScenarios({file}, o), 0);
    ASSERT_EQ(runScenarios({file}, o), 0);
    // Two notes per run: entries 0 and 1 come from the first run, 2 and 3 from the second, hence
    // the i + 2 below. Asserted, since the loop indexes without a check.
    ASSERT_EQ(notes.size(), 4u);
    for (int i = 0; i < 2; ++i) {
        // Exact comparison on purpose: a tolerance would hide the small drift this test is there
        // to catch.
        EXPECT_EQ(notes[i].first, notes[i + 2].first) << "object " << i;
        EXPECT_EQ(notes[i].second, notes[i + 2].second) << "object " << i;
    }
    // Two runs in which nothing moved would also match.
    EXPECT_GT(length(notes[0].first), 20.0f) << "it went somewhere";
}

TEST(Autopilot, DrivenVehicleIsTheLiveOneElseTheFollowedOne) {
    Harness h;
    h.ground();
    GameObject& a = h.tractor("A", {0, 0, 0});
    GameObject& b = h.tractor("B", {10, 0, 0});
    h.frames(2);
    EXPECT_EQ(&physics::drivenVehicle(h.rt())->owner(), &a) << "first in scene order";
    h.camera(&b);
    h.frames(1);
    EXPECT_EQ(&physics::drivenVehicle(h.rt())->owner(), &b) << "the one the camera follows";
    // The camera still follows B here, so a live controller matters more than being followed.
    b.get<VehicleController>()->setEnabled(false);
    h.frames(1);
    EXPECT_EQ(&physics::drivenVehicle(h.rt())->owner(), &a) << "the only live controller";
    a.get<VehicleController>()->setEnabled(false);
    // No frame is run in between: the answer reflects the switch at once.
    EXPECT_EQ(physics::drivenVehicle(h.rt()), nullptr);
}

namespace {
// Angle between the tractor's and the trailer's headings, degrees.
float foldDeg(const GameObject& tractor, const GameObject& trailer) {
    // Works on headings in the x-z plane: atan2 of cross and dot gives the signed angle, and fabs
    // drops the side. For a = (0, 0, 1) and b = (1, 0, 0) the cross is -1 and the dot 0, so -90
    // becomes 90. Pitch only shortens the vectors, which atan2 tolerates where acos would need
    // unit length.
    Vec3 a = tractor.rotation().forward(), b = trailer.rotation().forward();
    return std::fabs(std::atan2(a.x * b.z - a.z * b.x, a.x * b.x + a.z * b.z)) * 180 / 3.14159265f;
}
} // namespace

TEST(Autopilot, DrivesATractorWithItsTrailerAsARig) {
    // The tractor's origin arrives, forward or backing with the trailer leading.
    struct Row {
        const char* name;
        physics::Autopilot::Goal goal;
        float turnFirst = 0; // seconds of a full-lock turn before, to start folded
    } rows[] = {
        {"40 m ahead", {0, 40, false, 1.5f}},
        {"a U-turn to a point behind", {6, -25, false, 1.5f}},
        {"backing 12 m straight", {0, -12, true, 1.0f}},
        {"backing behind and to the left", {8, -16, true, 1.0f}},
        {"backing behind and to the right", {-7, -12, true, 1.0f}},
        {"backing round a right angle", {-14, -6, true, 1.5f}},
        {"backing out of a tight turn", {-4, -16, true, 1.5f}, 3.0f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Harness h;
        h.ground();
        GameObject& t = h.tractor("T", {});
        GameObject& trailer = h.lorry("Trailer", *t.findChild("Attach"));
        auto& vc = *t.get<VehicleController>();
        h.seconds(0.5);
        // 3 s make 180 frames of full lock; rows that leave turnFirst at 0 skip the loop and start
        // straight.
        for (int i = 0; i < r.turnFirst * 60; ++i) {
            vc.throttle = 0.6f;
            vc.steer = 1;
            h.frames();
        }
        float worst = 0;
        if (r.turnFirst > 0) {
            // Seeds the maximum, so the fold of the lead-in counts towards the limit at the end.
            worst = foldDeg(t, trailer);
            EXPECT_GT(worst, 50.0f) << "the lead-in folds the rig";
        }
        // Not pilot(), because the fold has to be sampled after every frame: a rig that jackknifes
        // on the way and straightens out again would pass a check made only on arrival.
        physics::Autopilot ap(r.goal);
        double took = -1;
        for (int i = 0; i < 90 * 60; ++i) {
            if (ap.drive(vc)) {
                took = i / 60.0;
                break;
            }
            h.frames();
            worst = std::max(worst, foldDeg(t, trailer));
        }
        ASSERT_GE(took, 0) << "never arrived, " << ap.distanceLeft(vc) << " m left";
        EXPECT_LE(std::hypot(t.position().x - r.goal.x, t.position().z - r.goal.z), r.goal.within);
        // A rig that starts folded is already past 50 degrees and gets more room, yet must stay
        // short of a right angle.
        EXPECT_LT(worst, r.turnFirst > 0 ? 86.0f : 60.0f) << "the rig folded up";
    }
}

TEST(Autopilot, ReachesEveryPointAroundItAloneOrWithATrailer) {
    // Points on a grid around a tractor facing +z, forward and in reverse, with and without a
    // trailer: the near ones lie inside the turning circle or beside the rig, where steering
    // straight at them circles for ever.
    for (bool rig : {false, true})
        for (bool reverse : {false, true})
            for (float x = -20; x <= 20; x += 5)
                for (float z = -28; z <= 20; z += 4) {
                    // On this grid only the origin is that near. That leaves 9 * 13 - 1 = 116
                    // points, and 464 runs over the four combinations.
                    if (std::hypot(x, z) < 3) continue;
                    SCOPED_TRACE(testing::Message()
                                 << (rig ? "rig" : "tractor") << (reverse ? " backing" : "") << " to " << x
                                 << ", " << z);
                    Harness h;
                    h.ground();
                    GameObject& t = h.tractor("T", {});
                    GameObject* trailer = rig ? &h.lorry("Trailer", *t.findChild("Attach")) : nullptr;
                    auto& vc = *t.get<VehicleController>();
                    h.seconds(0.5);
                    double took = pilot(h, vc, {x, z, reverse, 1.5f}, 60);
                    // EXPECT, not ASSERT, so one unreachable point does not hide the others. The
                    // fold is checked just once, where the drive ended.
                    EXPECT_GE(took, 0) << "never arrived";
                    if (trailer) {
                        EXPECT_LT(foldDeg(t, *trailer), 60.0f);
                    }
                }
}
