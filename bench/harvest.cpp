// One runtime frame (physics, triggers, behaviours, no drawing) of the harvest level as the game
// plays it: "Level1" from the game's assets in level 6, the tractor's cutter coupled and lowered.
//
//   BM_HarvestFrameIdle/cut:N/field:F   the tractor standing, N of the field's 777 pieces cut
//                                       before (destroyed pieces must not make frames dearer),
//                                       the field on (F = 1) or switched off (F = 0)
//   BM_HarvestFrameCutting              the tractor driving along the band at full speed,
//                                       cutting as it goes; the scene is loaded afresh (untimed)
//                                       when a run reaches the end of the straight and curve
#include "engine/core/behaviour.hpp"
#include "engine/core/components.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefs.hpp"
#include "engine/core/runtime.hpp"
#include "engine/physics/autopilot.hpp"
#include "engine/physics/physics.hpp"

#include <benchmark/benchmark.h>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

constexpr float kEastStraight = -22.95f, kStraightSouth = 41.0f, kStraightNorth = 75.0f;

struct HarvestLevel {
    std::filesystem::path dir;
    std::unique_ptr<engine::Runtime> rt;
    engine::GameObject* tractor = nullptr;
    engine::GameObject* blade = nullptr;
    engine::GameObject* field = nullptr;

    HarvestLevel() {
        dir =
            std::filesystem::temp_directory_path() / ("vellaria-bench-harvest-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        engine::Runtime::Options o;
        o.assetsDir = VELLARIA_ASSETS_DIR;
        o.prefsFile = (dir / "prefs.json").string();
        o.scenarioMode = true;
        rt = std::make_unique<engine::Runtime>(o);
        rt->log().quiet = rt->journal().quiet = true;
        engine::physics::install(*rt);
        rt->prefs().setInt("LevelNumber", 6);
        rt->prefs().setInt("Simul", 0);
    }
    ~HarvestLevel() {
        rt.reset();
        std::filesystem::remove_all(dir);
    }
    // Level 6 from its start, the cutter coupled and lowered. False when the scene lacks a part.
    bool start() {
        rt->loadNow("Level1");
        rt->frame();
        engine::GameObject* manager = rt->findObject("/Manager");
        if (!manager || !rt->callHandler(*engine::findBehaviour(*manager, "Cutter"), "Attach", 9))
            return false;
        rt->frame();
        tractor = rt->findObject("/Tractor");
        blade = rt->findObject("/Tractor/Cutter/Blade");
        field = rt->findObject("/Wheat/WheatFulLength");
        if (!tractor || !blade || !field) return false;
        return rt->callHandler(*engine::findBehaviour(*blade, "TractorCutterAnim"), "TractorCutterDown");
    }
    // The first n pieces, in driving order, cut by the cutter as it would cut them.
    void cut(int n) {
        auto* volume = blade->get<engine::BoxCollider>();
        for (int k = 0; k < n; ++k)
            if (engine::GameObject* p = rt->findObject("/Wheat/WheatFulLength/W" + std::to_string(k)))
                rt->dispatchTriggerEnter(*p->get<engine::BoxCollider>(), *volume);
        rt->frame(); // the destroys
    }
};

void BM_HarvestFrameIdle(benchmark::State& state) {
    HarvestLevel h;
    if (!h.start()) {
        state.SkipWithError("Level1 lacks the manager, the tractor's cutter or the ripe wheat");
        return;
    }
    h.cut(static_cast<int>(state.range(0)));
    h.field->setActive(state.range(1) != 0);
    for (auto _ : state)
        h.rt->frame();
    int left = 0;
    for (engine::GameObject* c : h.field->children())
        left += c->tag().rfind("Wheat", 0) == 0;
    state.counters["pieces_left"] = left;
}
BENCHMARK(BM_HarvestFrameIdle)
    ->ArgNames({"cut", "field"})
    ->Args({0, 1})
    ->Args({384, 1})
    ->Args({768, 1})
    ->Args({0, 0})
    ->Unit(benchmark::kMicrosecond);

void BM_HarvestFrameCutting(benchmark::State& state) {
    HarvestLevel h;
    auto reset = [&] {
        if (!h.start()) return false;
        h.tractor->setPosition({kEastStraight, 0, kStraightSouth - 12});
        h.rt->frame();
        return true;
    };
    if (!reset()) {
        state.SkipWithError("Level1 lacks the manager, the tractor's cutter or the ripe wheat");
        return;
    }
    auto slider = [&] { return h.rt->findObject("/Canvas/Sliders/Slider0")->get<engine::Slider>()->value(); };
    float cut = 0;
    for (auto _ : state) {
        engine::GameObject& t = *h.tractor;
        auto* v = t.get<engine::VehicleController>();
        engine::physics::Autopilot::Goal g;
        g.through = true;
        g.x = kEastStraight;
        g.z = t.position().z + 6;
        engine::physics::Autopilot(g).drive(*v);
        h.rt->frame();
        if (t.position().z > kStraightNorth) {
            state.PauseTiming();
            cut += slider();
            if (!reset()) state.SkipWithError("the level did not start again");
            state.ResumeTiming();
        }
    }
    state.counters["pieces_cut"] = std::round((cut + slider()) / 0.02f);
}
BENCHMARK(BM_HarvestFrameCutting)->Unit(benchmark::kMicrosecond)->MinTime(1);

} // namespace

BENCHMARK_MAIN();
