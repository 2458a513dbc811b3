// Trigger detection and vehicle stepping through the physics layer, with a real Runtime and real
// behaviours receiving the callbacks.
//
// BM_TriggerSweep/F: F fields of 3,200 static box triggers (0.8 x 1 x 0.8 m on a 40 x 80 grid at
// 1 m, y 0.5; fields 2 to 4 at (1000, 0), (0, 1000), (1000, 1000), never swept). A 3 x 1 x 1 m
// trigger on a kinematic body sweeps the first field in 14 passes of 841 steps (0.1 m a step);
// each box it enters is counted and switched off by the sweeper's behaviour. One iteration is the
// whole sweep (11,774 steps) after 60 warm-up steps; us_per_step is its time per step.
#include "engine/core/behaviour.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/physics_world.hpp"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <unistd.h>

using namespace engine;

namespace {

// Adds one for each box entered and takes that box out of play, which lets sweep() check the
// result both by the count and by the boxes' enabled state.
class Sweeper : public Behaviour {
public:
    int enters = 0;
    void triggerEnter(BoxCollider& other) override {
        ++enters;
        other.setEnabled(false);
    }
    VEL_BEHAVIOUR(Sweeper)
};

// Leaves the boxes on, unlike Sweeper, so the field needs no resetting between iterations.
class WheatCounter : public Behaviour {
public:
    int enters = 0;
    void triggerEnter(BoxCollider&) override { ++enters; }
    VEL_BEHAVIOUR(WheatCounter)
};

} // namespace

VEL_CLASS_TABLE(Sweeper, VEL_FIELD(enters))
VEL_CLASS_TABLE(WheatCounter, VEL_FIELD(enters))

namespace {

// A runtime on an empty scene of its own.
struct Bench {
    std::string dir;
    std::unique_ptr<Runtime> rt;
    Bench() {
        // The process id keeps two runs at the same time from sharing, and deleting, one
        // directory.
        dir = (std::filesystem::temp_directory_path() / ("vellaria-bench-" + std::to_string(getpid())))
                  .string();
        std::filesystem::create_directories(dir + "/scenes");
        std::ofstream(dir + "/project.json") << R"({"version":1,"scenes":["Empty"]})";
        std::ofstream(dir + "/scenes/Empty.json") << R"({"version":1,"objects":[]})";
        Runtime::Options o;
        o.assetsDir = dir;
        o.prefsFile = dir + "/prefs.json";
        o.scenarioMode = true;
        rt = std::make_unique<Runtime>(o);
        rt->log().quiet = true;
        // Physics is installed before the scene is loaded, and both have to be done before scene()
        // and world() are used, as those dereference their pointers unchecked.
        physics::install(*rt);
        rt->loadNow("Empty");
    }
    ~Bench() {
        // Members are destroyed after this body, so without the explicit reset the runtime would
        // outlive the directory that holds its assets and preferences.
        rt.reset();
        std::filesystem::remove_all(dir);
    }
    Scene& scene() { return *rt->activeScene(); }
    physics::PhysicsWorld& world() { return *physics::world(); }
    BoxCollider& box(GameObject& o, Vec3 size, bool trigger, Vec3 center = {}) {
        auto& c = o.add<BoxCollider>();
        c.size = size;
        c.trigger = trigger;
        c.center = center;
        return c;
    }
    // Returns the boxes row by row. The pointers don't own them: they belong to the scene's
    // objects and are good only while those exist.
    std::vector<BoxCollider*> field(float ox, float oz) {
        std::vector<BoxCollider*> out;
        GameObject& root = scene().createObject("Field");
        for (int z = 0; z < 80; ++z)
            for (int x = 0; x < 40; ++x) {
                GameObject& o = scene().createObject("W", &root);
                // Boxes 0.8 m wide at 1 m spacing leave gaps of 0.2 m, so neighbours never touch.
                o.setLocalPosition({ox + float(x), 0.5f, oz + float(z)});
                out.push_back(&box(o, {0.8f, 1, 0.8f}, true));
            }
        return out;
    }
};

constexpr double kStep = 1.0 / 60;

// wholeFrames: each step is a full Runtime::frame() (physics plus the rest of the frame).
void sweep(benchmark::State& state, bool wholeFrames) {
    Bench b;
    std::vector<BoxCollider*> swept = b.field(0, 0);
    const float offsets[3][2] = {{1000, 0}, {0, 1000}, {1000, 1000}};
    // The first field is already made, so an argument of 4 runs f from 1 to 3 and uses all three
    // offsets. A larger argument would read past the table.
    for (int f = 1; f < state.range(0); ++f)
        b.field(offsets[f - 1][0], offsets[f - 1][1]);
    GameObject& mover = b.scene().createObject("Sweeper");
    b.box(mover, {3, 1, 1}, true);
    mover.add<RigidBody>().setKinematic(true);
    auto* sweeper = static_cast<Sweeper*>(makeBehaviour(Sweeper::staticClassInfo()));
    // The object takes ownership here; the raw pointer stays usable for reading the count as long
    // as the mover lives.
    mover.addComponent(std::unique_ptr<Component>(sweeper));
    physics::PhysicsWorld& w = b.world();

    double totalUs = 0;
    long totalSteps = 0;
    for (auto _ : state) {
        // Undoes the previous iteration, in which the sweeper switched these boxes off. At z -2
        // the mover reaches to -1.5 and the first row starts at -0.4, so the warm-up steps enter
        // nothing.
        for (BoxCollider* c : swept)
            c->setEnabled(true);
        sweeper->enters = 0;
        mover.setPosition({1, 0.5f, -2});
        for (int i = 0; i < 60; ++i)
            w.physicsStep(kStep);

        auto t0 = std::chrono::steady_clock::now();
        for (int p = 0; p < 14; ++p) {
            // Each pass covers three columns: at x 1 the mover spans -0.5 to 2.5 and meets columns
            // 0 to 2. Thirteen passes cover 39 columns and the last one, at x 40, takes column 39.
            float x = 1.0f + 3.0f * float(p);
            for (int i = 0; i <= 840; ++i) {
                // Even passes run from z -2 to 82 and odd ones back, so the 3 m move to the next
                // pass happens beyond the end of the field. Working z out from i avoids adding up
                // rounding errors.
                float z = (p % 2 == 0) ? -2.0f + 0.1f * float(i) : 82.0f - 0.1f * float(i);
                mover.setPosition({x, 0.5f, z});
                if (wholeFrames)
                    b.rt->frame();
                else
                    w.physicsStep(kStep);
            }
        }
        auto t1 = std::chrono::steady_clock::now();
        double secs = std::chrono::duration<double>(t1 - t0).count();
        // The benchmarks are registered with UseManualTime, so this is the time they report; the
        // reset and warm-up are left out.
        state.SetIterationTime(secs);
        totalUs += secs * 1e6;
        totalSteps += 14 * 841;

        if (sweeper->enters != 3200) {
            state.SkipWithError(("counted " + std::to_string(sweeper->enters) + " enters, not 3200").c_str());
            break;
        }
        // The total alone could hide one box counted twice and another missed. A box still enabled
        // here was not entered.
        for (BoxCollider* c : swept)
            if (c->enabled()) {
                state.SkipWithError("a box was never entered");
                break;
            }
    }
    state.counters["us_per_step"] = totalSteps ? totalUs / double(totalSteps) : 0;
    state.counters["enters"] = sweeper->enters;
}
void BM_TriggerSweep(benchmark::State& state) {
    sweep(state, false);
}
void BM_TriggerSweepWholeFrames(benchmark::State& state) {
    sweep(state, true);
}
BENCHMARK(BM_TriggerSweep)->Arg(1)->Arg(4)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TriggerSweepWholeFrames)->Arg(1)->Arg(4)->UseManualTime()->Unit(benchmark::kMillisecond);

// One tractor driving over a field of 3,200 triggers, weaving; us_per_step over 1,200 steps.
void BM_TractorOverTriggers(benchmark::State& state) {
    Bench b;
    // The field spans x -20 to 19, so the tractor starting at x 0 has wheat on both sides.
    b.field(-20, 0);
    GameObject& ground = b.scene().createObject("Ground");
    ground.add<ShapeCollider>().shape = "plane";
    GameObject& t = b.scene().createObject("Tractor");
    // At the start height this box spans y 0.5 to 1.6, clear of the ground but overlapping the
    // upper half of the wheat boxes, which span 0 to 1.
    b.box(t, {1.8f, 1.1f, 3.6f}, false, {0, 1.05f, 0.1f});
    t.add<RigidBody>().mass = 4000;
    auto& vc = t.add<VehicleController>();
    auto* counter = static_cast<WheatCounter*>(makeBehaviour(WheatCounter::staticClassInfo()));
    t.addComponent(std::unique_ptr<Component>(counter));
    const Vec3 hitches[3] = {{0, 0.6f, -2.1f}, {0, 0.6f, 2.3f}, {0, 1.0f, 2.05f}};
    for (const Vec3& p : hitches) {
        GameObject& c = b.scene().createObject("Hitch", &t);
        c.setLocalPosition(p);
        b.box(c, {0.6f, 0.6f, 0.6f}, true);
    }
    physics::PhysicsWorld& w = b.world();
    double totalUs = 0;
    long totalSteps = 0;
    for (auto _ : state) {
        // From z -5 even the front hitch box reaches only to -2.4, short of the first row at -0.4.
        t.setPosition({0, 0, -5});
        t.setRotation({});
        counter->enters = 0;
        for (int i = 0; i < 60; ++i)
            w.physicsStep(kStep);
        auto t0 = std::chrono::steady_clock::now();
        for (int i = 0; i < 1200; ++i) {
            vc.throttle = 1;
            // One full weave takes about 628 steps (2 pi / 0.01), so the 1,200 steps, 20 simulated
            // seconds, hold nearly two.
            vc.steer = 0.4f * std::sin(float(i) * 0.01f);
            w.physicsStep(kStep);
        }
        auto t1 = std::chrono::steady_clock::now();
        double secs = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(secs);
        totalUs += secs * 1e6;
        totalSteps += 1200;
    }
    state.counters["us_per_step"] = totalSteps ? totalUs / double(totalSteps) : 0;
    // The count is cleared in each iteration, so this is the last run's value and not a sum.
    state.counters["wheat_enters_per_run"] = counter->enters;
}
BENCHMARK(BM_TractorOverTriggers)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
