// The wheat field as laid out in "Level1", driven over by the real vehicles with real physics at
// full speed and at the longest frame the window loop runs (1/20 s, three physics steps): no
// working volume (the tractor's cutter, the two sprayers, the harvester's head) ever meets two
// slices in one frame, along the band, across the rounds, turning in sideways or circling at full
// lock. Two slices in one frame would let the harvest measure jump its second marker band.
#include "engine/core/behaviour.hpp"
#include "engine/core/components.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefs.hpp"
#include "engine/core/runtime.hpp"
#include "engine/physics/autopilot.hpp"
#include "engine/physics/physics.hpp"

#include "tests/support/temp_dir.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Counts the slices whose trigger the volume it sits on enters, frame by frame.
class SliceCounter : public engine::Behaviour {
public:
    int enters = 0;
    void triggerEnter(engine::BoxCollider& other) override {
        if (other.owner().tag().rfind("Wheat", 0) == 0) ++enters;
    }
    VEL_BEHAVIOUR(SliceCounter)
};

} // namespace

VEL_CLASS_TABLE(SliceCounter, VEL_FIELD(enters))

namespace {

constexpr double kLongestFrame = 1.0 / 20; // the window loop's clamp (engine/render/frame_clock.hpp)

// The field's frame in the yard (fieldwork/tools/wheat_field.py): the east straight of the
// outer round runs north along x = -22.95 from z 41, the next rounds 4.2 m further west.
constexpr float kEastStraight = -22.95f, kStraightSouth = 41.0f, kStraightNorth = 75.0f, kPitch = 4.2f;

struct Rig {
    const char* name;
    int level;
    int couple;          // coupling number passed to Cutter.Attach, 0: none (the harvester)
    const char* vehicle; // the driven vehicle
    const char* volume;  // its working volume
};

void PrintTo(const Rig& r, std::ostream* os) {
    *os << r.name;
}

const Rig kRigs[] = {
    {"tractor cutter", 6, 9, "/Tractor", "/Tractor/Cutter/Blade"},
    {"pesticide sprayer", 4, 5, "/Tractor", "/Tractor/PestTank/Sprayer"},
    {"water sprayer", 5, 4, "/Tractor", "/Tractor/WaterTank/Sprayer"},
    {"harvester head", 13, 0, "/Harvester", "/Harvester/Head"},
};

// A way of driving: where the vehicle is put, then each frame's controls.
struct Drive {
    const char* name;
    float x, z, yawDeg;
    float seconds;
    // Controls for the frame at time t (seconds since the start), given the vehicle.
    void (*controls)(float t, engine::VehicleController& v, engine::GameObject& vehicle);
    int atLeast; // slices the volume must have met, so that the drive proves something
};

void fullAhead(float, engine::VehicleController& v, engine::GameObject&) {
    v.throttle = 1;
    v.steer = 0;
    v.brake = 0;
}

void fullLockRight(float, engine::VehicleController& v, engine::GameObject&) {
    v.throttle = 1;
    v.steer = 1;
    v.brake = 0;
}

// Straight in from the east across the band, then hard round to follow it north.
void inSideways(float t, engine::VehicleController& v, engine::GameObject& vehicle) {
    v.throttle = 1;
    v.brake = 0;
    v.steer = vehicle.position().x < kEastStraight + 1.5f || t > 4 ? 1.0f : 0.0f;
}

// Along the band's centre line: the autopilot's steering, always at full throttle.
void alongTheBand(float, engine::VehicleController& v, engine::GameObject& vehicle) {
    // Up the east straight of the outer round and on round its northern curve.
    static const float cx = kEastStraight - 25.05f + 1.05f, cz = kStraightNorth; // the curve's centre
    engine::Vec3 p = vehicle.position();
    engine::physics::Autopilot::Goal g;
    g.through = true;
    g.within = 0.5f;
    if (p.z < kStraightNorth - 2) {
        g.x = kEastStraight;
        g.z = p.z + 6;
    } else {
        // A point 6 m further round the curve (clockwise seen from above: from +x over +z).
        float a = std::atan2(p.z - cz, p.x - cx) + 6.0f / 24.0f;
        g.x = cx + 24.0f * std::cos(a);
        g.z = cz + 24.0f * std::sin(a);
    }
    engine::physics::Autopilot(g).drive(v);
    v.throttle = 1;
    v.brake = 0;
}

const Drive kDrives[] = {
    {"along the band, up the straight and round the curve", kEastStraight, kStraightSouth - 12, 0, 14,
     alongTheBand, 40},
    {"diagonally across the rounds", kEastStraight + 6, kStraightSouth + 2, -45, 6, fullAhead, 2},
    // Square on, a thin volume passes between most slices of a round: it meets a slice in some.
    {"across the rounds square on", kEastStraight + 8, 58, -90, 4, fullAhead, 1},
    {"turning in sideways at full lock", kEastStraight + 10, 50, -90, 9, inSideways, 10},
    {"circling at full lock over the straights", kEastStraight - kPitch, 55, 0, 12, fullLockRight, 2},
};

class OneCutPerFrame : public ::testing::TestWithParam<Rig> {
protected:
    void SetUp() override {
        engine::Runtime::Options o;
        o.assetsDir = VELLARIA_ASSETS_DIR;
        o.prefsFile = dir.file("prefs.json");
        o.scenarioMode = true;
        rt = std::make_unique<engine::Runtime>(o);
        rt->log().quiet = rt->journal().quiet = true;
        engine::physics::install(*rt);
    }
    void TearDown() override { rt.reset(); }

    void startLevel(const Rig& rig) {
        rt->prefs().setInt("LevelNumber", rig.level);
        rt->prefs().setInt("Simul", 0);
        rt->loadNow("Level1");
        rt->frame();
        if (rig.couple) {
            engine::GameObject* manager = rt->findObject("/Manager");
            ASSERT_TRUE(manager);
            ASSERT_TRUE(rt->callHandler(*engine::findBehaviour(*manager, "Cutter"), "Attach", rig.couple));
        }
        rt->frame();
        rt->time().frameTime = kLongestFrame;
    }

    std::unique_ptr<engine::Runtime> rt;
    TempDir dir;
};

TEST_P(OneCutPerFrame, NoVolumeMeetsTwoSlicesInOneFrame) {
    const Rig& rig = GetParam();
    for (const Drive& d : kDrives) {
        SCOPED_TRACE(d.name);
        startLevel(rig);
        engine::GameObject* vehicle = rt->findObject(rig.vehicle);
        engine::GameObject* volume = rt->findObject(rig.volume);
        ASSERT_TRUE(vehicle && volume);
        auto* counter = static_cast<SliceCounter*>(&volume->addComponent(
            std::unique_ptr<engine::Component>(engine::makeBehaviour(SliceCounter::staticClassInfo()))));
        auto* v = vehicle->get<engine::VehicleController>();
        ASSERT_TRUE(v && v->enabled()) << rig.vehicle << " is not driven in level " << rig.level;
        vehicle->setPosition({d.x, 0, d.z});
        vehicle->setRotation(engine::Quat::euler(0, d.yawDeg, 0));
        rt->frame();
        // Up to speed before the field: the drives start a few metres off the wheat.
        int total = 0, most = 0;
        float fastest = 0;
        const long frames = long(std::lround(d.seconds / kLongestFrame));
        for (long f = 0; f < frames; ++f) {
            d.controls(float(f * kLongestFrame), *v, *vehicle);
            counter->enters = 0;
            rt->frame();
            total += counter->enters;
            most = std::max(most, counter->enters);
            fastest = std::max(fastest, std::fabs(v->speedKmh));
        }
        EXPECT_LE(most, 1) << rig.name << ": two slices met in one frame";
        EXPECT_GE(total, d.atLeast) << rig.name << " met too few slices for the drive to prove anything";
        const float top = rig.level == 13 ? 15.0f : 25.0f;
        EXPECT_GT(fastest, top * 0.9f) << rig.name << " never reached full speed";
    }
}

INSTANTIATE_TEST_SUITE_P(Rigs, OneCutPerFrame, ::testing::ValuesIn(kRigs),
                         [](const ::testing::TestParamInfo<Rig>& i) {
                             std::string n = i.param.name;
                             for (char& c : n)
                                 if (c == ' ') c = '_';
                             return n;
                         });

// The real cutter, lowered, up the straight and round the curve at full speed: the harvest slider
// moves by one piece at most in any frame, and moves.
TEST_F(OneCutPerFrame, TheLoweredCutterTakesOnePieceAFrameAtMost) {
    startLevel(kRigs[0]);
    engine::GameObject* blade = rt->findObject("/Tractor/Cutter/Blade");
    ASSERT_TRUE(blade);
    ASSERT_TRUE(rt->callHandler(*engine::findBehaviour(*blade, "TractorCutterAnim"), "TractorCutterDown"));
    engine::GameObject* tractor = rt->findObject("/Tractor");
    auto* slider = rt->findObject("/Canvas/Sliders/Slider0")->get<engine::Slider>();
    auto* v = tractor->get<engine::VehicleController>();
    tractor->setPosition({kEastStraight, 0, kStraightSouth - 12});
    rt->frame();
    float biggest = 0;
    for (int f = 0; f < 14 / kLongestFrame; ++f) {
        alongTheBand(0, *v, *tractor);
        const float before = slider->value();
        rt->frame();
        biggest = std::max(biggest, slider->value() - before);
    }
    EXPECT_GT(slider->value(), 0.02f * 40);
    EXPECT_LE(biggest, 0.0201f);
}

} // namespace
