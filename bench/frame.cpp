// One frame of the runtime over a large scene: a thousand objects switched on, each with a frame
// tick, among many switched-off objects that must cost nothing per frame.
#include "engine/core/behaviour.hpp"
#include "engine/core/components.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"

#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

class Spinner : public engine::Behaviour {
public:
    float angle = 0;
    void update() override { angle += 1.5f; }
    VEL_BEHAVIOUR(Spinner)
};

} // namespace

VEL_CLASS_TABLE(Spinner, VEL_FIELD(angle))

namespace {

struct World {
    std::filesystem::path dir;
    std::unique_ptr<engine::Runtime> rt;

    World(int liveObjects, int offObjects) {
        dir = std::filesystem::temp_directory_path() / ("vellaria-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        engine::Runtime::Options o;
        o.prefsFile = (dir / "prefs.json").string();
        o.scenarioMode = true;
        rt = std::make_unique<engine::Runtime>(o);
        rt->log().quiet = true;
        auto scene = std::make_unique<engine::Scene>("Bench", 0);
        // Groups of 50 under parents, as level objects are laid out; the off objects carry a
        // behaviour and a renderer too, so that any per-object scan would show.
        engine::GameObject* group = nullptr;
        for (int i = 0; i < liveObjects + offObjects; ++i) {
            if (i % 50 == 0) group = &scene->createObject("Group" + std::to_string(i / 50));
            auto& obj = scene->createObject("O" + std::to_string(i), group);
            obj.add<engine::MeshRenderer>();
            obj.addComponent(
                std::unique_ptr<engine::Component>(engine::makeBehaviour(Spinner::staticClassInfo())));
            if (i >= liveObjects) obj.setActive(false);
        }
        rt->activateScene(std::move(scene));
        rt->frame(); // starts
    }
    ~World() {
        rt.reset();
        std::filesystem::remove_all(dir);
    }
};

void BM_Frame(benchmark::State& state) {
    World w(1000, static_cast<int>(state.range(0)));
    for (auto _ : state)
        w.rt->frame();
    state.counters["switched_off"] = static_cast<double>(state.range(0));
}

} // namespace

// 20,000 objects (1,000 on), then 100,000 switched off beside the same 1,000.
BENCHMARK(BM_Frame)->Arg(19000)->Arg(100000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
