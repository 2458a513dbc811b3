// Frames per second of the desktop renderer at 1280 x 720: a field of 3,200 wheat pieces
// (instanced), 300 other models around it, the two tractors and the harvester, and a UI canvas,
// seen from a chase-camera height. Each iteration is one whole frame: the runtime's frame, the
// shadow map, the 3D view and the UI, finished on the GPU (glFinish), so the time is what a
// player waits for. Run with LP_NUM_THREADS=2 to see a small machine.
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/gl.hpp"
#include "engine/render/gl_window.hpp"
#include "engine/render/render_lists.hpp"
#include "engine/render/render_target.hpp"
#include "engine/render/scene_renderer.hpp"
#if __has_include("engine/ui/ui_layer.hpp")
#include "engine/ui/ui_layer.hpp"
#define BENCH_HAS_UI 1
#endif

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

constexpr int kW = 1280, kH = 720;
constexpr double kHeavyX = 300; // where the field of the levels to come lies

json put(const std::string& prefab, const std::string& name, double x, double z, double yaw) {
    return {{"prefab", prefab}, {"name", name}, {"position", {x, 0, z}}, {"rotation", {0, yaw, 0}}};
}

json uiRect(const std::string& name, json anchor, json offset, json size, json extra) {
    json o = {{"name", name},
              {"components", json::array({{{"type", "UiRect"},
                                           {"anchor", anchor},
                                           {"pivot", anchor},
                                           {"offset", offset},
                                           {"size", size}}})}};
    for (auto& c : extra)
        o["components"].push_back(c);
    return o;
}

// Writes the benchmark's assets (scene + the game's models) into a temporary folder.
std::string writeAssets() {
    fs::path dir = fs::temp_directory_path() / ("vellaria-bench-render-" + std::to_string(::getpid()));
    fs::create_directories(dir / "scenes/prefabs");
    fs::copy_file(fs::path(VELLARIA_ASSETS_DIR) / "scenes/prefabs/models.json",
                  dir / "scenes/prefabs/models.json", fs::copy_options::overwrite_existing);
    std::ofstream(dir / "project.json") << R"({"version":1,"scenes":["Bench"]})";
    json objs = json::array();
    objs.push_back({{"name", "Camera"},
                    {"position", {20, 7, -14}},
                    {"rotation", {20, 10, 0}},
                    {"components", json::array({{{"type", "Camera"}, {"fov", 60}, {"far", 600}}})}});
    objs.push_back({{"name", "Ground"},
                    {"scale", {600, 1, 600}},
                    {"components",
                     json::array({{{"type", "MeshRenderer"}, {"mesh", "plane"}, {"material", "Grass"}}})}});
    objs.push_back(
        {{"name", "Field"},
         {"position", {20, 0.01, 40}},
         {"scale", {44, 1, 84}},
         {"components", json::array({{{"type", "MeshRenderer"}, {"mesh", "plane"}, {"material", "Rows"}}})}});
    // 80 rows x 40 columns of wheat.
    objs.push_back({{"grid",
                     {{"prefab", "WheatFullModel"},
                      {"name", "W{row}_{col}"},
                      {"rows", 80},
                      {"cols", 40},
                      {"origin", {0.5, 0, 0.5}},
                      {"spacing", {1, 1}}}}});
    objs.push_back(put("TractorModel1", "Tractor1", 18, -4, 10));
    objs.push_back(put("TractorModel2", "Tractor2", 26, -6, -20));
    objs.push_back(put("HarvesterModel", "Harvester", 10, -8, 0));
    const char* others[] = {"FenceModel", "TreeModel", "BaleModel", "CowModel", "SackModel"};
    for (int i = 0; i < 300; ++i) {
        double side = (i % 2) ? -1 : 1;
        double x = 20 + side * (26 + (i % 7) * 3), z = -10 + (i / 2) * 0.8;
        objs.push_back(put(others[i % 5], "Other" + std::to_string(i), x, z, i * 37 % 360));
    }
    // The field of a harvesting or spraying level, away from the first: 30 x 30 wheat pieces,
    // each its own object with a box trigger and a renderer, in three tagged regions; a trailer
    // carrying a load of bales; the spray and grain emitters.
    objs.push_back({{"grid",
                     {{"prefab", "HeavyWheat"},
                      {"name", "H{row}_{col}"},
                      {"rows", 30},
                      {"cols", 30},
                      {"origin", {kHeavyX, 0, 0.5}},
                      {"spacing", {1, 1}},
                      {"tags",
                       {{{"rows", {0, 9}}, {"tag", "Wheat"}},
                        {{"rows", {10, 19}}, {"tag", "Wheat2"}},
                        {{"rows", {20, 29}}, {"tag", "Wheat3"}}}}}}});
    json load = json::array();
    for (int i = 0; i < 12; ++i)
        load.push_back({{"prefab", "BaleModel"},
                        {"name", "Bale" + std::to_string(i)},
                        {"position", {(i % 2) * 1.2 - 0.6, 1.2 + (i / 6) * 1.1, (i / 2 % 3) * 1.3 - 1.3}}});
    json trailer = put("TrailerModel", "Trailer", kHeavyX + 12, -8, 0);
    trailer["children"] = load;
    objs.push_back(trailer);
    objs.push_back(put("HarvesterModel", "HeavyHarvester", kHeavyX + 14, -4, 0));
    auto emitter = [](const std::string& name, double x, double rate, json colour, json dir) {
        return json{{"name", name},
                    {"position", {x, 2, -3}},
                    {"components", json::array({{{"type", "ParticleEmitter"},
                                                 {"rate", rate},
                                                 {"lifetime", 1.4},
                                                 {"speed", 3},
                                                 {"spread", 0.5},
                                                 {"size", 0.18},
                                                 {"colour", colour},
                                                 {"direction", dir},
                                                 {"playOnStart", true}}})}};
    };
    objs.push_back(emitter("Spray", kHeavyX + 10, 300, {170, 220, 240, 160}, {0, -0.3, 1}));
    objs.push_back(emitter("Grain", kHeavyX + 16, 200, {230, 190, 80, 255}, {1, 0.2, 0}));
    json canvas = {{"name", "Canvas"},
                   {"components", json::array({{{"type", "UiRect"}, {"stretch", true}}})},
                   {"children", json::array()}};
    for (int i = 0; i < 4; ++i)
        canvas["children"].push_back(uiRect(
            "Button" + std::to_string(i), {i < 2 ? 0 : 1, 1}, {i % 2 ? 160 : 20, -20}, {130, 130},
            {{{"type", "Image"}, {"colour", {200, 180, 140, 220}}}, {{"type", "Button"}, {"label", "Go"}}}));
    canvas["children"].push_back(uiRect("Timer", {0.5, 0}, {0, 14}, {340, 56},
                                        {{{"type", "Image"}, {"colour", {40, 50, 70, 200}}},
                                         {{"type", "TextLabel"}, {"text", "Time: 179"}}}));
    canvas["children"].push_back(uiRect("Progress", {0, 0}, {20, 20}, {320, 40},
                                        {{{"type", "Slider"}, {"min", 0}, {"max", 15.36}, {"value", 6}}}));
    objs.push_back(canvas);
    json scene = {
        {"version", 1},
        {"materials",
         {{"TractorPaint1", {{"colour", {200, 40, 30, 255}}}},
          {"TractorPaint2", {{"colour", {40, 110, 190, 255}}}},
          {"Grass", {{"colour", {100, 150, 70, 255}}, {"texture", "grass"}}},
          {"Rows", {{"colour", {108, 74, 46, 255}}, {"texture", "rows"}}}}},
        {"prefabFiles", {"prefabs/models.json"}},
        {"prefabs",
         {{"HeavyWheat",
           {{"prefab", "WheatFullModel"},
            {"components",
             json::array({{{"type", "BoxCollider"}, {"size", {0.8, 1, 0.8}}, {"trigger", true}}})}}}}},
        {"objects", objs}};
    std::ofstream(dir / "scenes/Bench.json") << scene.dump();
    return dir.string();
}

struct Setup {
    engine::GlWindow window;
    std::unique_ptr<engine::Runtime> rt;
    engine::RenderLists lists;
    std::unique_ptr<engine::SceneRenderer> renderer;
    std::unique_ptr<engine::RenderTarget> target;
    std::unique_ptr<engine::DesktopLayer> ui;
    std::string error;
    std::string assets;

    Setup() {
        engine::GlWindow::useOffscreenWithoutDisplay();
        engine::WindowOptions wo;
        wo.hidden = true;
        wo.vsync = "off";
        if (!window.open(wo, error)) return;
        engine::Runtime::Options ro;
        ro.assetsDir = assets = writeAssets();
        ro.prefsFile = ro.assetsDir + "/prefs.json";
        ro.scenarioMode = true;
        rt = std::make_unique<engine::Runtime>(ro);
        engine::physics::install(*rt); // the wheat pieces' triggers are real
        rt->addSystem(&lists);
        rt->loadNow("Bench");
        renderer = std::make_unique<engine::SceneRenderer>(window.gles());
        target = std::make_unique<engine::RenderTarget>(kW, kH);
#ifdef BENCH_HAS_UI
        engine::DesktopContext ctx;
        ctx.window = window.sdl();
        ctx.glContext = window.context();
        ctx.runtime = rt.get();
        ui = engine::ui::makeUiLayer(ctx);
#endif
    }
    ~Setup() {
        ui.reset();
        target.reset();
        renderer.reset();
        if (rt) rt->removeSystem(&lists);
        rt.reset();
        std::error_code ec;
        if (!assets.empty()) fs::remove_all(assets, ec);
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

// The shared set-up, or null after marking the benchmark skipped when there is no GL context.
Setup* ready(benchmark::State& state) {
    Setup& s = setup();
    if (s.rt) return &s;
    state.SkipWithError(("no OpenGL context: " + s.error).c_str());
    return nullptr;
}

// One whole frame as a player waits for it: runtime, shadow map, 3D view, UI, finished.
void wholeFrame(Setup& s) {
    if (s.ui) s.ui->beforeFrame();
    s.rt->frame();
    s.renderer->updateParticles(s.lists, s.rt->time().deltaTime());
    s.target->bind();
    s.renderer->render(s.lists, kW, kH);
    if (s.ui) s.ui->draw(kW, kH);
    glFinish();
}

void BM_Frame(benchmark::State& state) {
    Setup* found = ready(state);
    if (!found) return;
    Setup& s = *found;
    // Every case starts from the default options: none inherits another's.
    s.renderer->options() = engine::RenderOptions{};
    s.renderer->options().shadows = state.range(0) != 0;
    s.renderer->options().shadowMapSize = int(state.range(1));
    s.renderer->options().flushIndices = state.range(2);
    s.renderer->options().softShadows = state.range(3) != 0;
    for (auto _ : state) {
        wholeFrame(s);
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["draws"] = s.renderer->stats().drawCalls;
    state.counters["instances"] = double(s.renderer->stats().instances);
    state.counters["shadowDraws"] = s.renderer->stats().shadowDrawCalls;
    state.counters["tris"] = double(s.renderer->stats().triangles[0]);
    state.counters["shadowTris"] = double(s.renderer->stats().triangles[1]);
    state.counters["mapTris"] = double(s.renderer->stats().triangles[2]);
}
BENCHMARK(BM_Frame)
    ->ArgNames({"shadows", "map", "flush", "soft"})
    ->Args({1, 1024, 30000, 1})
    ->Args({1, 1024, 30000, 0}) // one filtered read of the map a pixel
    ->Args({1, 2048, 30000, 1})
    ->Args({0, 0, 30000, 0})
    ->Args({1, 1024, 0, 1}) // everything handed over at the end of the frame
    ->Args({0, 0, 0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3);

// The same field while driving: the camera and the first tractor move 0.15 m a frame (9 m/s at
// 60 frames a second) along the field and back, so the shadowed square moves on, the tractor's
// batches change every frame and its shadow is drawn over the kept map of the still casters.
void BM_Drive(benchmark::State& state) {
    Setup* found = ready(state);
    if (!found) return;
    Setup& s = *found;
    engine::Scene* scene = s.rt->activeScene();
    engine::GameObject* cam = scene->find("/Camera");
    engine::GameObject* tractor = scene->find("/Tractor1");
    if (!cam || !tractor) {
        state.SkipWithError("bench scene lacks /Camera or /Tractor1");
        return;
    }
    const engine::Vec3 camStart = cam->position(), tractorStart = tractor->position();
    s.renderer->options() = engine::RenderOptions{};
    s.renderer->options().keepStillShadows = state.range(0) != 0;
    s.renderer->options().renderScale = float(state.range(1)) / 100.0f;
    long frame = 0, redrawn = 0;
    for (auto _ : state) {
        // 400 frames out, 400 back: 60 m along the field.
        long k = frame % 800;
        float along = 0.15f * float(k < 400 ? k : 800 - k);
        cam->setPosition(camStart + engine::Vec3{0, 0, along});
        tractor->setPosition(tractorStart + engine::Vec3{0, 0, along});
        ++frame;
        wholeFrame(s);
        redrawn += s.renderer->stats().stillShadowsRedrawn;
    }
    cam->setPosition(camStart);
    tractor->setPosition(tractorStart);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["stillRedrawn%"] = 100.0 * double(redrawn) / double(std::max<long>(1, frame));
    state.counters["tris"] = double(s.renderer->stats().triangles[0]);
    state.counters["shadowTris"] = double(s.renderer->stats().triangles[1]);
}
// Harvesting: driving as above while the crop ahead is cut, one piece switched off every
// `every` frames along the tractor's row, so the crop's batch keeps changing.
void BM_Harvest(benchmark::State& state) {
    Setup* found = ready(state);
    if (!found) return;
    Setup& s = *found;
    engine::Scene* scene = s.rt->activeScene();
    engine::GameObject* cam = scene->find("/Camera");
    std::vector<engine::GameObject*> row;
    for (int r = 0; r < 80; ++r)
        for (int c = 18; c < 22; ++c)
            if (engine::GameObject* w = scene->find("/W" + std::to_string(r) + "_" + std::to_string(c)))
                row.push_back(w);
    if (!cam || row.empty()) {
        state.SkipWithError("bench scene lacks /Camera or the crop");
        return;
    }
    const engine::Vec3 camStart = cam->position();
    s.renderer->options() = engine::RenderOptions{};
    const long every = state.range(0);
    long frame = 0;
    size_t cut = 0;
    for (auto _ : state) {
        long k = frame % 800;
        cam->setPosition(camStart + engine::Vec3{0, 0, 0.15f * float(k < 400 ? k : 800 - k)});
        if (frame % every == 0) {
            if (cut == row.size()) {
                for (engine::GameObject* w : row)
                    w->setActive(true);
                cut = 0;
            }
            row[cut++]->setActive(false);
        }
        ++frame;
        wholeFrame(s);
    }
    for (engine::GameObject* w : row)
        w->setActive(true);
    cam->setPosition(camStart);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Harvest)->ArgName("every")->Arg(6)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(3);

BENCHMARK(BM_Drive)
    ->ArgNames({"keep", "scale%"})
    ->Args({1, 100})
    ->Args({0, 100})
    ->Args({1, 85})
    ->Args({1, 70})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3);

// Gives every renderer of the object and its children the material.
void paint(engine::GameObject& o, engine::Material* m) {
    for (engine::MeshRenderer* r : o.getAll<engine::MeshRenderer>())
        r->material = m;
    for (engine::GameObject* c : o.children())
        paint(*c, m);
}

// The levels to come: driving along the 30 x 30 field of separate wheat pieces (each with its
// box trigger) with the spray and grain particles playing and a loaded trailer in view, while
// the pieces ahead are cut (work 0: destroyed, as a cutter does) or sprayed (work 1: given the
// sprayed material, as the sprayer does), one every `every` frames, row by row.
void BM_Fieldwork(benchmark::State& state) {
    Setup* found = ready(state);
    if (!found) return;
    Setup& s = *found;
    engine::Scene* scene = s.rt->activeScene();
    engine::GameObject* cam = scene->find("/Camera");
    engine::Material* sprayed = scene->findMaterial("ModelWheatSprayed");
    // The pieces row by row, gathered once; each benchmark case works on from where the last
    // call stopped (a cut piece is gone).
    static std::vector<engine::GameObject*> pieces;
    static size_t cursor[2] = {0, 0};
    if (pieces.empty())
        for (int r = 0; r < 30; ++r)
            for (int c = 0; c < 30; ++c)
                if (engine::GameObject* w = scene->find("/H" + std::to_string(r) + "_" + std::to_string(c)))
                    pieces.push_back(w);
    if (!cam || !sprayed || pieces.size() != 900) {
        state.SkipWithError("bench scene lacks /Camera, the heavy field or ModelWheatSprayed");
        return;
    }
    const bool cut = state.range(0) == 0;
    const long every = state.range(1);
    const engine::Vec3 camStart = cam->position();
    const engine::Quat camTurn = cam->rotation();
    const engine::Vec3 start{float(kHeavyX) + 12, 6, -10};
    cam->setRotation(engine::Quat::euler(22, -15, 0));
    s.renderer->options() = engine::RenderOptions{};
    long frame = 0, worked = 0, particles = 0;
    size_t& next = cursor[cut ? 1 : 0];
    for (auto _ : state) {
        long k = frame % 400;
        cam->setPosition(start + engine::Vec3{0, 0, 0.1f * float(k < 200 ? k : 400 - k)});
        if (frame % every == 0 && next < pieces.size()) {
            engine::GameObject* w = pieces[next++];
            if (cut)
                s.rt->destroy(*w);
            else
                paint(*w, sprayed);
            ++worked;
        }
        ++frame;
        wholeFrame(s);
        particles += long(s.renderer->stats().particles);
    }
    cam->setPosition(camStart);
    cam->setRotation(camTurn);
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["worked"] = double(worked);
    state.counters["particles"] = double(particles) / double(std::max<long>(1, frame));
    state.counters["tris"] = double(s.renderer->stats().triangles[0]);
}
// Last of the benchmarks that change the scene: the cut pieces are gone for good.
BENCHMARK(BM_Fieldwork)
    ->ArgNames({"spray", "every"})
    ->Args({1, 2})
    ->Args({0, 2})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3);

// Cost of keeping the lists current when nothing moves (3,500 renderers checked).
void BM_RefreshStill(benchmark::State& state) {
    Setup* found = ready(state);
    if (!found) return;
    Setup& s = *found;
    for (auto _ : state)
        s.lists.refresh();
    state.counters["renderers"] = double(s.lists.instanceCount());
}
BENCHMARK(BM_RefreshStill)->Unit(benchmark::kMicrosecond);

// The parts of a frame on their own: the runtime's frame, the UI layer, the 3D view.
void BM_Part(benchmark::State& state) {
    Setup* found = ready(state);
    if (!found) return;
    Setup& s = *found;
    s.renderer->options() = engine::RenderOptions{};
    for (auto _ : state) {
        s.target->bind();
        switch (state.range(0)) {
        case 0:
            s.rt->frame();
            break;
        case 1:
            if (s.ui) {
                s.ui->beforeFrame();
                s.ui->draw(kW, kH);
            }
            break;
        default:
            s.renderer->render(s.lists, kW, kH);
            break;
        }
        glFinish();
    }
}
BENCHMARK(BM_Part)
    ->ArgName("runtime0_ui1_view2")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
