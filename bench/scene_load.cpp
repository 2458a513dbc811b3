// Loading a large scene file: 5,000 objects, written out or made by a grid.
#include "engine/core/behaviour.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_loader.hpp"

#include <benchmark/benchmark.h>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

// Each of the 1,000 probes sets these fields from JSON: one object path in Target, two in Items
// and a number in count. A load therefore covers 3,000 object paths as well as the plain objects.
class BenchProbe : public engine::Behaviour {
public:
    engine::ObjectRef Target;
    engine::ObjectList Items;
    int count = 0;
    VEL_BEHAVIOUR(BenchProbe)
};
// The JSON text in assets() uses these same names as keys, so renaming a field here means changing
// that text too.
VEL_CLASS_TABLE(BenchProbe, VEL_FIELD(Target), VEL_FIELD(Items), VEL_FIELD(count))

namespace {

namespace fs = std::filesystem;

const std::string& assets() {
    // As a static initialiser this runs once per process, at the first call. load() makes that
    // call before its timed loop, so writing the files isn't measured.
    static const std::string dir = [] {
        std::string d = (fs::temp_directory_path() / "vellaria-bench-scenes").string();
        fs::create_directories(d + "/scenes");
        std::string wheat = R"({"name": "Wheat", "tag": "Wheat", "scale": [0.5, 1, 0.5], "components": [
            {"type": "BoxCollider", "trigger": true, "size": [1, 1, 1]},
            {"type": "MeshRenderer", "mesh": "box", "material": "Wheat"}]})";
        std::string head =
            R"({"version": 1, "materials": {"Wheat": {"colour": [230, 200, 60]}}, "prefabs": {"Wheat": )" +
            wheat + "}, ";
        // 4,000 grid copies and 1,000 objects with a behaviour wired to them.
        std::string probes;
        for (int i = 0; i < 1000; ++i) {
            // Both remainders stay inside the 80 by 50 grid, so each path names an object that
            // both files create. Probe 130 gets row 50 and column 30, hence "/Field/W50_30".
            int r = i % 80, c = i % 50;
            probes +=
                std::string(i ? ",\n" : "") + R"({"name": "P)" + std::to_string(i) +
                R"(", "position": [1, 2, 3], "behaviours": [{"class": "BenchProbe", "fields": {"count": 3, "Target": "/Field/W)" +
                std::to_string(r) + "_" + std::to_string(c) +
                R"(", "Items": ["/Field/W0_0", "/Field/W1_1"]}}]})";
        }
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before a load can open it. The grid's name pattern has to keep producing the
        // W{row}_{col} names used in the probes' paths.
        std::ofstream(d + "/scenes/Grid.json") << head << R"("objects": [
            {"name": "Field", "children": [{"grid": {"prefab": "Wheat", "name": "W{row}_{col}", "rows": 80, "cols": 50,
               "spacing": [1, 1], "tags": [{"rows": [0, 39], "tag": "Wheat"}, {"rows": [40, 79], "tag": "Wheat2"}]}}]},
            {"name": "Probes", "children": [)" << probes
                                               << "]}]}\n";
        // The same 5,000 objects written out one by one.
        std::string objs;
        // The column becomes x and the row becomes z, so W2_7 stands at [7, 0, 2].
        for (int r = 0; r < 80; ++r)
            for (int c = 0; c < 50; ++c)
                objs +=
                    std::string(objs.empty() ? "" : ",\n") + R"({"name": "W)" + std::to_string(r) + "_" +
                    std::to_string(c) + R"(", "tag": "Wheat", "position": [)" + std::to_string(c) + ", 0, " +
                    std::to_string(r) +
                    R"(], "scale": [0.5, 1, 0.5], "components": [{"type": "BoxCollider", "trigger": true, "size": [1, 1, 1]},
                         {"type": "MeshRenderer", "mesh": "box", "material": "Wheat"}]})";
        // The same head and probes go into both files, so the two benchmarks differ in how the
        // field is described.
        std::ofstream(d + "/scenes/Flat.json")
            << head << R"("objects": [{"name": "Field", "children": [)" << objs
            << R"(]}, {"name": "Probes", "children": [)" << probes << "]}]}\n";
        return d;
    }();
    return dir;
}

void load(benchmark::State& state, const char* name) {
    const std::string& dir = assets();
    size_t objects = 0;
    for (auto _ : state) {
        // A new scene for each iteration means every load starts empty. Its construction and
        // destruction are inside the timed loop too.
        engine::Scene scene(name, 0);
        engine::loadSceneFile(dir, name, scene);
        objects = scene.allObjects().size();
        benchmark::DoNotOptimize(objects);
    }
    state.counters["objects"] = static_cast<double>(objects);
}

void BM_LoadGridScene(benchmark::State& s) {
    load(s, "Grid");
}
void BM_LoadWrittenOutScene(benchmark::State& s) {
    load(s, "Flat");
}
// The game's own level scene (every level is one scene): the first load parses its files, the
// ones after it find them parsed (as a restart or a second level does).
void BM_LoadLevelScene(benchmark::State& state) {
    // The scene dies when the lambda returns, so only the count leaves it.
    auto once = [] {
        engine::Scene scene("Level1", 2);
        engine::loadSceneFile(VELLARIA_ASSETS_DIR, "Level1", scene);
        return scene.allObjects().size();
    };
    // The library's timer covers just the loop below, so this load is timed by hand and reported
    // as a counter of its own.
    const auto began = std::chrono::steady_clock::now();
    size_t objects = once();
    state.counters["firstLoadMs"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    for (auto _ : state) {
        objects = once();
        benchmark::DoNotOptimize(objects);
    }
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_LoadGridScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadWrittenOutScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadLevelScene)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
