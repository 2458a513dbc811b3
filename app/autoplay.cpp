#include "app/autoplay.hpp"

#include "app/args.hpp"
#include "app/data_dir.hpp"
#include "engine/core/json_util.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefs.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene_loader.hpp"
#include "engine/core/temp_folder.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scenario/runner.hpp"

#ifdef VELLARIA_DESKTOP
#include "app/desktop/desktop_app.hpp"
#include "engine/render/frame_stats.hpp"
#include "engine/render/gl_window.hpp"
#include "engine/render/render_lists.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/ui/ui_layer.hpp"

#include <SDL.h>
#include <memory>
#endif

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const char* kAutoplayUsage =
    "usage: vellaria --headless --autoplay --level N [--mode arcade|simulation] [--prefs FILE]\n"
    "                [--assets DIR] [--frame-time SECONDS]\n"
    "       vellaria --bench-level N [--mode arcade|simulation] [--size WxH]\n"
    "                [--render-scale PERCENT] [--shadows off|low|high] [--draw-every K]\n"
    "  plays level N from the main menu with the real buttons and real driving and exits 0 only\n"
    "  when the level's completion panel showed within its time limit. Without --prefs a\n"
    "  temporary store is used; the player's own progress is never touched. Without --headless\n"
    "  the run is shown in a window at the game's own pace. --bench-level draws it in a window\n"
    "  as fast as frames come, with the built-in settings, and ends with the frame times from\n"
    "  swap to swap: 'bench-level N MODE: frames F, p50 A ms, p95 B ms, p99 C ms, worst D ms,\n"
    "  fps E'. --draw-every K draws one game frame in K (the others run undrawn), for a shorter\n"
    "  run over the same walkthrough.\n";

int autoplayError(const std::string& what) {
    std::fprintf(stderr, "vellaria: %s\n%s", what.c_str(), kAutoplayUsage);
    return 2;
}

struct AutoplayOptions {
    bool headless = false;
    bool bench = false; // --bench-level: unpaced, frame times measured
    int width = 1280, height = 720;
    std::int64_t renderScale = -1; // percent; -1: the built-in setting
    std::string shadows;           // "": the built-in setting
    std::int64_t drawEvery = 1;    // --bench-level: one game frame in this many is drawn
    int level = 0;
    std::string mode = "arcade";
    std::string prefs;
    std::string assets;
    double frameTime = 1.0 / 60;
};

int parseAutoplay(int argc, char** argv, AutoplayOptions& o) {
    ArgReader r(argc, argv);
    while (r.next()) {
        std::string v;
        if (r.is("--autoplay")) {
        } else if (r.is("--bench-level")) {
            o.bench = true;
            r.level(o.level, "a level number", "a level number from 1 to 15");
        } else if (r.is("--size")) {
            r.size(o.width, o.height);
        } else if (r.is("--render-scale")) {
            r.whole(o.renderScale, "a percentage", 50, 100, "a percentage from 50 to 100");
        } else if (r.is("--draw-every")) {
            r.whole(o.drawEvery, "a number of frames", 1, 100, "a number of frames from 1 to 100");
        } else if (r.is("--shadows")) {
            if (r.value(v, "off, low or high") && v != "off" && v != "low" && v != "high")
                r.fail("--shadows: '" + v + "' is not off, low or high");
            o.shadows = v;
        } else if (r.is("--headless")) {
            o.headless = true;
        } else if (r.is("--level")) {
            r.level(o.level, "a level number", "a level number from 1 to 15");
        } else if (r.is("--mode")) {
            if (!r.value(v, "arcade or simulation") || (v != "arcade" && v != "simulation"))
                return autoplayError("--mode is 'arcade' or 'simulation'");
            o.mode = v;
        } else if (r.is("--prefs")) {
            r.value(o.prefs, "a file");
        } else if (r.is("--assets")) {
            r.value(o.assets, "a folder");
        } else if (r.is("--frame-time")) {
            r.number(o.frameTime, "a number of seconds", ArgReader::kAboveZero, 0.1,
                     "a frame time up to 0.1 s");
        } else {
            r.fail("unknown option for autoplay: '" + r.arg() + "'");
        }
    }
    if (!r.fault().empty()) return autoplayError(r.fault());
    if (o.level == 0) return autoplayError("--autoplay needs --level N");
    if (o.bench && o.headless) return autoplayError("--bench-level draws in a window: leave out --headless");
    if (!o.bench && (o.renderScale >= 0 || !o.shadows.empty() || o.drawEvery != 1))
        return autoplayError("--render-scale, --shadows and --draw-every go with --bench-level");
    return 0;
}

// The walkthrough for the chosen mode: lines "#@arcade ..." and "#@simulation ..." are that
// mode's own and stay comments for the other (and for a plain scenario run). Line numbers are
// kept, so the runner's messages point into the walkthrough itself.
std::string walkthroughFor(const std::string& source, const std::string& mode) {
    std::istringstream in(source);
    std::ostringstream out;
    const std::string own = "#@" + mode + " ";
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(own, 0) == 0)
            out << line.substr(own.size());
        else
            out << line;
        out << '\n';
    }
    // Whatever the walkthrough did, the run counts only when it ends on the completion panel
    // with the time not yet run out (the fail panel comes up at the time-out).
    out << "# added by autoplay\n"
        << "expect visible /Canvas/LevelComplete on\n"
        << "expect visible /Canvas/LevelFailPanel off\n";
    return out.str();
}

void printProgress(engine::ScenarioContext& ctx, const std::vector<std::string>& args) {
    std::string text;
    for (const auto& a : args)
        text += (text.empty() ? "" : " ") + a;
    char prefix[64];
    std::snprintf(prefix, sizeof prefix, "autoplay [%7.2f s] ", ctx.runtime.time().scaledTime);
    ctx.print(prefix + text);
}

#ifdef VELLARIA_DESKTOP
// The demo: every frame the scenario runner runs is drawn in a window, at the game's own pace
// (or, for the level benchmark, as fast as frames come, each frame's time taken from swap to
// swap). One view per application the runner boots; views of ended applications are kept (never
// drawn again) so that nothing refers back into a runtime that is gone.
class WindowDemo {
public:
    explicit WindowDemo(const AutoplayOptions& o) : m_opts(o) {}

    bool open(std::string& error) {
        engine::WindowOptions wo;
        wo.title = m_opts.bench ? "Vellaria: level benchmark" : "Vellaria: autoplay";
        wo.vsync = "off";
        wo.width = m_opts.width;
        wo.height = m_opts.height;
        wo.resizable = !m_opts.bench;
        return m_window.open(wo, error);
    }

    const engine::FrameTimes& frameTimes() const { return m_times; }
    double firstFrame() const { return m_firstFrame; }

    void attach(engine::Runtime& rt) {
        m_views.push_back(std::make_unique<View>(*this, rt));
        rt.addSystem(&m_views.back()->lists);
        rt.addSystem(m_views.back().get());
    }

    bool closed() const { return m_closed; }

private:
    struct View : engine::System {
        View(WindowDemo& demo, engine::Runtime& rt) : demo(demo), rt(rt) {
            engine::Settings& settings = rt.settings();
            if (demo.m_opts.renderScale >= 0)
                settings.set("render.scale", std::to_string(demo.m_opts.renderScale));
            if (!demo.m_opts.shadows.empty()) settings.set("render.shadows", demo.m_opts.shadows);
            engine::RenderOptions ro;
            const std::string warning = engine::applyRenderSettings(settings, ro);
            if (!warning.empty()) rt.log().warning(warning);
            renderer = std::make_unique<engine::SceneRenderer>(demo.m_window.gles(), ro);
            engine::DesktopContext ctx;
            ctx.window = demo.m_window.sdl();
            ctx.glContext = demo.m_window.context();
            ctx.gles = demo.m_window.gles();
            ctx.glslVersion = ctx.gles ? "#version 300 es" : "#version 330 core";
            ctx.runtime = &rt;
            ui = engine::ui::makeUiLayer(ctx);
            if (ui) useDataFonts(*ui);
        }
        void endFrame() override { demo.draw(*this); }

        WindowDemo& demo;
        engine::Runtime& rt;
        engine::RenderLists lists;
        std::unique_ptr<engine::SceneRenderer> renderer;
        std::unique_ptr<engine::DesktopLayer> ui;
    };

    void draw(View& v) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) m_closed = true;
        if (m_closed) return; // the run goes on to its verdict without a picture
        int w = 0, h = 0;
        m_window.drawableSize(w, h);
        v.renderer->updateParticles(v.lists, v.rt.time().deltaTime());
        // The level benchmark may leave frames undrawn; the time of the next swap includes them.
        if (m_opts.bench && m_undrawn++ % m_opts.drawEvery != 0) return;
        v.renderer->render(v.lists, w, h);
        if (v.ui) v.ui->draw(w, h);
        m_window.swap();
        const Uint64 now = SDL_GetPerformanceCounter();
        const double freq = double(SDL_GetPerformanceFrequency());
        if (m_opts.bench) {
            if (m_last != 0) m_times.add(1000.0 * double(now - m_last) / freq);
            if (m_last == 0) m_firstFrame = engine::msSinceProcessStart();
            m_last = now;
            return;
        }
        // Real time: one frame of the game per frame time of the clock.
        const double due = double(m_last) / freq + v.rt.time().frameTime;
        const double left = due - double(now) / freq;
        if (m_last != 0 && left > 0) SDL_Delay(static_cast<Uint32>(left * 1000));
        m_last = SDL_GetPerformanceCounter();
    }

    const AutoplayOptions& m_opts;
    engine::GlWindow m_window;
    std::vector<std::unique_ptr<View>> m_views;
    engine::FrameTimes m_times;
    double m_firstFrame = -1; // the main menu's first frame, ms after the process started
    Uint64 m_last = 0;
    std::int64_t m_undrawn = 0; // frames run since the bench began, drawn or not
    bool m_closed = false;
};
#endif

} // namespace

// Counts the frames of every application the runner boots: the run's time of play.
struct FrameCounter : engine::System {
    void endFrame() override { ++frames; }
    long frames = 0;
};

bool autoplayRequested(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--autoplay" || std::string(argv[i]) == "--bench-level") return true;
    return false;
}

int runAutoplay(int argc, char** argv) {
    AutoplayOptions o;
    if (int rc = parseAutoplay(argc, argv, o)) return rc;

    const std::string assets = o.assets.empty() ? dataDir() : o.assets;
    const fs::path source = fs::path(assets) / "walkthroughs" / ("level" + std::to_string(o.level) + ".scn");
    std::string text, err;
    engine::jsonutil::ReadLimits limits;
    limits.maxBytes = engine::jsonutil::kScriptFileLimit;
    int readErrno = 0;
    if (!engine::jsonutil::readFile(source.string(), text, err, limits, &readErrno)) {
        if (readErrno == ENOENT)
            std::fprintf(stderr, "vellaria: no walkthrough for level %d (%s)\n", o.level, source.c_str());
        else
            std::fprintf(stderr, "vellaria: the walkthrough %s cannot be read: %s\n", source.c_str(),
                         err.c_str());
        return 1;
    }

    // A private folder for the script and the temporary store, made afresh and removed at the end
    // (and at the next start, if this run is killed).
    engine::TempFolder work("vellaria-autoplay");
    if (!work.ok()) {
        std::fprintf(stderr, "vellaria: cannot make a temporary folder: %s\n", work.error().c_str());
        return 1;
    }
    const std::string prefsFile = o.prefs.empty() ? work.file("prefs.json") : o.prefs;

    // A locked level is opened by storing the level before it as completed.
    {
        engine::Prefs store(prefsFile);
        for (const std::string& n : store.takeNotices())
            std::fprintf(stderr, "vellaria: %s\n", n.c_str());
        const int unlocked = store.getInt("LevelUnlocked");
        if (unlocked < o.level - 1) {
            store.setInt("LevelUnlocked", o.level - 1);
            store.save();
            std::printf("autoplay: level %d is locked in %s (LevelUnlocked %d); writing LevelUnlocked %d\n",
                        o.level, prefsFile.c_str(), unlocked, o.level - 1);
        }
    }

    const fs::path script = work.file(source.stem().string() + "-" + o.mode + ".scn");
    {
        std::ofstream outFile(script);
        outFile << walkthroughFor(text, o.mode);
        if (!outFile) {
            std::fprintf(stderr, "vellaria: cannot write %s\n", script.c_str());
            return 1;
        }
    }
#ifdef VELLARIA_DESKTOP
    std::unique_ptr<WindowDemo> demo;
    if (!o.headless) {
        demo = std::make_unique<WindowDemo>(o);
        std::string error;
        if (!engine::GlWindow::displayAvailable() || !demo->open(error)) {
            if (error.empty()) error = "no display";
            if (o.bench) {
                std::fprintf(stderr, "vellaria: the level benchmark needs a window: %s\n", error.c_str());
                return 1;
            }
            std::fprintf(stderr, "vellaria: no window for the demo (%s); running without one\n",
                         error.c_str());
            demo.reset();
        }
    }
#else
    if (o.bench) {
        std::fprintf(stderr, "vellaria: built without the desktop modules; no level benchmark\n");
        return 1;
    }
    if (!o.headless)
        std::fprintf(stderr, "vellaria: built without the desktop modules; autoplay runs without a window\n");
#endif
    std::printf("autoplay: level %d, %s mode, walkthrough %s, store %s\n", o.level, o.mode.c_str(),
                source.c_str(), prefsFile.c_str());
    std::fflush(stdout);

    engine::registerScenarioCommand(
        "progress",
        [](engine::ScenarioContext& ctx, const std::vector<std::string>& args) { printProgress(ctx, args); });
    FrameCounter counter;
    engine::setScenarioRuntimeSetup([&](engine::Runtime& rt) {
        engine::physics::install(rt);
        rt.addSystem(&counter);
#ifdef VELLARIA_DESKTOP
        if (demo) demo->attach(rt);
#endif
    });
    engine::physics::registerScenarioCommands();
    engine::ScenarioOptions so;
    so.assetsDir = assets;
    so.prefsFile = prefsFile;
    so.frameTime = o.frameTime;
    so.quiet = true;
    // The scenes' files are parsed ahead on a thread of their own, as in the game.
    try {
        engine::preparseScenes(assets, engine::loadProjectFile(assets));
    } catch (const engine::SceneError&) {
        // The load reports it.
    }
    const auto began = std::chrono::steady_clock::now();
    const int rc = engine::runScenarios({script.string()}, so);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    const double played = double(counter.frames) * o.frameTime;
    // A window plays near real time, headless runs hundreds of times faster: whole numbers for
    // the fast ones, two decimals below ten.
    const double speed = wall > 0 ? played / wall : 0.0;
    std::printf("autoplay: %.1f s of play in %.2f s, %.*f x real time\n", played, wall, speed < 10 ? 2 : 0,
                speed);
    std::printf("autoplay: level %d %s\n", o.level, rc == 0 ? "completed in time" : "NOT completed");
#ifdef VELLARIA_DESKTOP
    if (o.bench && demo) {
        std::printf("bench-level %d %s: first frame %.0f ms after the process started\n", o.level,
                    o.mode.c_str(), demo->firstFrame());
        if (o.drawEvery > 1)
            std::printf("bench-level %d %s: one frame in %lld drawn\n", o.level, o.mode.c_str(),
                        static_cast<long long>(o.drawEvery));
        std::printf("bench-level %d %s: %s\n", o.level, o.mode.c_str(),
                    engine::FrameTimes::format(demo->frameTimes().summary()).c_str());
    }
#endif
    return rc == 0 ? 0 : 1; // the folder goes with `work`
}
