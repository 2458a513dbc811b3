#include "app/autoplay.hpp"

#include "engine/core/json_util.hpp"
#include "engine/core/prefs.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/temp_folder.hpp"
#include "engine/scenario/runner.hpp"

#if __has_include("engine/physics/physics.hpp")
#include "engine/physics/physics.hpp"
#define AUTOPLAY_HAS_PHYSICS 1
#endif

#if defined(VELLARIA_DESKTOP) && __has_include("engine/render/scene_renderer.hpp") &&                        \
                                               __has_include("engine/ui/ui_layer.hpp")
#include "engine/render/gl_window.hpp"
#include "engine/render/render_lists.hpp"
#include "engine/render/scene_renderer.hpp"
#include "engine/ui/ui_layer.hpp"

#include <SDL.h>
#include <memory>
#define AUTOPLAY_HAS_WINDOW 1
#endif

#include <cerrno>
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
    "  plays level N from the main menu with the real buttons and real driving and exits 0 only\n"
    "  when the level's completion panel showed within its time limit. Without --prefs a\n"
    "  temporary store is used; the player's own progress is never touched. Without --headless\n"
    "  the run is shown in a window at the game's own pace.\n";

int autoplayError(const std::string& what) {
    std::fprintf(stderr, "vellaria: %s\n%s", what.c_str(), kAutoplayUsage);
    return 2;
}

std::string defaultAssets() {
#ifdef VELLARIA_ASSETS_DIR
    if (fs::exists(fs::path(VELLARIA_ASSETS_DIR) / "project.json")) return VELLARIA_ASSETS_DIR;
#endif
    return "assets";
}

struct AutoplayOptions {
    bool headless = false;
    int level = 0;
    std::string mode = "arcade";
    std::string prefs;
    std::string assets;
    double frameTime = 1.0 / 60;
};

int parseAutoplay(int argc, char** argv, AutoplayOptions& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--autoplay") {
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--level") {
            if (!value(v)) return autoplayError("--level needs a level number");
            char* end = nullptr;
            const long n = std::strtol(v.c_str(), &end, 10);
            if (end == v.c_str() || *end || n < 1 || n > 15)
                return autoplayError("--level: '" + v + "' is not a level number from 1 to 15");
            o.level = static_cast<int>(n);
        } else if (a == "--mode") {
            if (!value(v) || (v != "arcade" && v != "simulation"))
                return autoplayError("--mode is 'arcade' or 'simulation'");
            o.mode = v;
        } else if (a == "--prefs") {
            if (!value(o.prefs)) return autoplayError("--prefs needs a file");
        } else if (a == "--assets") {
            if (!value(o.assets)) return autoplayError("--assets needs a folder");
        } else if (a == "--frame-time") {
            if (!value(v)) return autoplayError("--frame-time needs a number of seconds");
            char* end = nullptr;
            o.frameTime = std::strtod(v.c_str(), &end);
            if (end == v.c_str() || *end || !(o.frameTime > 0) || o.frameTime > 0.1)
                return autoplayError("--frame-time: '" + v + "' is not a frame time up to 0.1 s");
        } else {
            return autoplayError("unknown option for autoplay: '" + a + "'");
        }
    }
    if (o.level == 0) return autoplayError("--autoplay needs --level N");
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

#ifdef AUTOPLAY_HAS_WINDOW
// The demo: every frame the scenario runner runs is drawn in a window, at the game's own pace.
// One view per application the runner boots; views of ended applications are kept (never drawn
// again) so that nothing refers back into a runtime that is gone.
class WindowDemo {
public:
    bool open(std::string& error) {
        engine::WindowOptions wo;
        wo.title = "Vellaria: autoplay";
        wo.vsync = "off";
        return m_window.open(wo, error);
    }

    void attach(engine::Runtime& rt) {
        m_views.push_back(std::make_unique<View>(*this, rt));
        rt.addSystem(&m_views.back()->lists);
        rt.addSystem(m_views.back().get());
    }

    bool closed() const { return m_closed; }

private:
    struct View : engine::System {
        View(WindowDemo& demo, engine::Runtime& rt) : demo(demo), rt(rt) {
            renderer = std::make_unique<engine::SceneRenderer>(demo.m_window.gles());
            engine::DesktopContext ctx;
            ctx.window = demo.m_window.sdl();
            ctx.glContext = demo.m_window.context();
            ctx.gles = demo.m_window.gles();
            ctx.glslVersion = ctx.gles ? "#version 300 es" : "#version 330 core";
            ctx.runtime = &rt;
            ui = engine::ui::makeUiLayer(ctx);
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
        v.renderer->render(v.lists, w, h);
        if (v.ui) v.ui->draw(w, h);
        m_window.swap();
        // Real time: one frame of the game per frame time of the clock.
        const Uint64 now = SDL_GetPerformanceCounter();
        const double freq = double(SDL_GetPerformanceFrequency());
        const double due = double(m_last) / freq + v.rt.time().frameTime;
        const double left = due - double(now) / freq;
        if (m_last != 0 && left > 0) SDL_Delay(static_cast<Uint32>(left * 1000));
        m_last = SDL_GetPerformanceCounter();
    }

    engine::GlWindow m_window;
    std::vector<std::unique_ptr<View>> m_views;
    Uint64 m_last = 0;
    bool m_closed = false;
};
#endif

} // namespace

bool autoplayRequested(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]) == "--autoplay") return true;
    return false;
}

int runAutoplay(int argc, char** argv) {
    AutoplayOptions o;
    if (int rc = parseAutoplay(argc, argv, o)) return rc;

    const std::string assets = o.assets.empty() ? defaultAssets() : o.assets;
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
#ifdef AUTOPLAY_HAS_WINDOW
    std::unique_ptr<WindowDemo> demo;
    if (!o.headless) {
        demo = std::make_unique<WindowDemo>();
        std::string error;
        if (!engine::GlWindow::displayAvailable() || !demo->open(error)) {
            std::fprintf(stderr, "vellaria: no window for the demo (%s); running without one\n",
                         error.empty() ? "no display" : error.c_str());
            demo.reset();
        }
    }
#else
    if (!o.headless)
        std::fprintf(stderr, "vellaria: built without the desktop modules; autoplay runs without a window\n");
#endif
    std::printf("autoplay: level %d, %s mode, walkthrough %s, store %s\n", o.level, o.mode.c_str(),
                source.c_str(), prefsFile.c_str());
    std::fflush(stdout);

    engine::registerScenarioCommand(
        "progress",
        [](engine::ScenarioContext& ctx, const std::vector<std::string>& args) { printProgress(ctx, args); });
    engine::setScenarioRuntimeSetup([&](engine::Runtime& rt) {
#ifdef AUTOPLAY_HAS_PHYSICS
        engine::physics::install(rt);
#endif
#ifdef AUTOPLAY_HAS_WINDOW
        if (demo) demo->attach(rt);
#endif
        (void)rt;
    });
#ifdef AUTOPLAY_HAS_PHYSICS
    engine::physics::registerScenarioCommands();
#endif
    engine::ScenarioOptions so;
    so.assetsDir = assets;
    so.prefsFile = prefsFile;
    so.frameTime = o.frameTime;
    so.quiet = true;
    const int rc = engine::runScenarios({script.string()}, so);
    std::printf("autoplay: level %d %s\n", o.level, rc == 0 ? "completed in time" : "NOT completed");
    return rc == 0 ? 0 : 1; // the folder goes with `work`
}
