#include "app/cli.hpp"

#include "app/autoplay.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_loader.hpp"
#include "engine/scenario/runner.hpp"

#if __has_include("engine/physics/physics.hpp")
#include "engine/physics/physics.hpp"
#define VELLARIA_HAS_PHYSICS 1
#endif

#if defined(VELLARIA_DESKTOP) && __has_include("app/desktop/desktop_main.hpp")
#include "app/desktop/desktop_main.hpp"
#define VELLARIA_HAS_DESKTOP 1
#endif

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

const char* kUsage =
    "usage:\n"
    "  vellaria [--gles] [--no-shadows] [--assets DIR] [--prefs FILE] [--level N | --scene NAME]\n"
    "                                        play the game in a window\n"
    "  vellaria --screenshot FILE [--after SECONDS] [--size WxH] [--gles]\n"
    "           [--scenario FILE | --level N [--mode arcade|simulation] | --scene NAME]\n"
    "                                        render in a window, write a PNG and exit\n"
    "  vellaria --headless [--frames N] [--assets DIR] [--prefs FILE]\n"
    "                                        run the game without a window until it quits\n"
    "  vellaria --headless --scenario FILE... [--prefs FILE] [--frame-time SECONDS] [--assets DIR]\n"
    "                                        run scenario files; exit 0 only when all pass\n"
    "  vellaria check [--assets DIR]         load every scene and report what it holds\n"
    "  vellaria --headless --autoplay --level N [--mode arcade|simulation] [--prefs FILE]\n"
    "                                        play level N by its walkthrough; exit 0 when completed\n"
    "  vellaria --help\n";

struct Options {
    bool headless = false;
    bool help = false;
    std::vector<std::string> scenarios;
    bool scenarioGiven = false;
    std::string prefs;
    std::string assets;
    double frameTime = 1.0 / 60;
    std::int64_t frames = -1;
};

int usageError(const std::string& what) {
    std::fprintf(stderr, "vellaria: %s\n%s", what.c_str(), kUsage);
    return 2;
}

bool fileExists(const std::string& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0;
}

std::string defaultAssets() {
#ifdef VELLARIA_ASSETS_DIR
    if (fileExists(std::string(VELLARIA_ASSETS_DIR) + "/project.json")) return VELLARIA_ASSETS_DIR;
#endif
    return "assets";
}

// Parses argv[first..]; returns 0 or the exit code of a bad command line.
int parse(int argc, char** argv, int first, bool checkMode, Options& o) {
    for (int i = first; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= argc || std::string(argv[i + 1]).rfind("--", 0) == 0) return false;
            out = argv[++i];
            return true;
        };
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--assets") {
            if (!value(o.assets)) return usageError("--assets needs a folder");
        } else if (checkMode) {
            return usageError("unknown option for check: '" + a + "'");
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--scenario") {
            o.scenarioGiven = true;
            while (i + 1 < argc && std::string(argv[i + 1]).rfind("--", 0) != 0)
                o.scenarios.push_back(argv[++i]);
            if (o.scenarios.empty()) return usageError("--scenario needs at least one file");
        } else if (a == "--prefs") {
            if (!value(o.prefs)) return usageError("--prefs needs a file");
        } else if (a == "--frame-time") {
            std::string v;
            if (!value(v)) return usageError("--frame-time needs a number of seconds");
            char* end = nullptr;
            o.frameTime = std::strtod(v.c_str(), &end);
            if (end == v.c_str() || *end || !(o.frameTime > 0) || o.frameTime > 10)
                return usageError("--frame-time: '" + v + "' is not a number of seconds between 0 and 10");
        } else if (a == "--frames") {
            std::string v;
            if (!value(v)) return usageError("--frames needs a count");
            char* end = nullptr;
            o.frames = std::strtoll(v.c_str(), &end, 10);
            if (end == v.c_str() || *end || o.frames < 0)
                return usageError("--frames: '" + v + "' is not a count");
        } else {
            return usageError("unknown option '" + a + "'");
        }
    }
    return 0;
}

void installModules(engine::Runtime& rt) {
#ifdef VELLARIA_HAS_PHYSICS
    engine::physics::install(rt);
#else
    (void)rt;
#endif
}

int runCheck(const Options& o) {
    const std::string assets = o.assets.empty() ? defaultAssets() : o.assets;
    std::vector<std::string> scenes;
    try {
        scenes = engine::loadProjectFile(assets);
    } catch (const engine::SceneError& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    int errors = 0;
    for (size_t i = 0; i < scenes.size(); ++i) {
        engine::Scene scene(scenes[i], static_cast<int>(i));
        try {
            engine::loadSceneFile(assets, scenes[i], scene);
        } catch (const engine::SceneError& e) {
            std::printf("%-16s error\n", scenes[i].c_str());
            std::fprintf(stderr, "error: %s\n", e.what());
            ++errors;
            continue;
        } catch (const std::exception& e) {
            std::printf("%-16s error\n", scenes[i].c_str());
            std::fprintf(stderr, "error: %s: %s\n", scenes[i].c_str(), e.what());
            ++errors;
            continue;
        }
        std::map<std::string, int> classes;
        size_t objects = 0, components = 0;
        for (auto& obj : scene.allObjects()) {
            if (obj->destroyed()) continue;
            ++objects;
            for (auto& c : obj->components()) {
                if (auto* b = dynamic_cast<engine::Behaviour*>(c.get()))
                    ++classes[b->classInfo().name];
                else
                    ++components;
            }
        }
        int behaviours = 0;
        for (auto& [name, n] : classes)
            behaviours += n;
        std::printf("%-16s %zu objects, %zu components, %d behaviours, %zu materials\n", scenes[i].c_str(),
                    objects, components, behaviours, scene.materials().size());
        for (auto& [name, n] : classes)
            std::printf("    %-28s %d\n", name.c_str(), n);
    }
    std::printf("%zu scenes, %d with errors\n", scenes.size(), errors);
    return errors ? 1 : 0;
}

int runScenarioFiles(const Options& o) {
    engine::ScenarioOptions so;
    so.assetsDir = o.assets.empty() ? defaultAssets() : o.assets;
    so.prefsFile = o.prefs;
    so.frameTime = o.frameTime;
#ifdef VELLARIA_HAS_PHYSICS
    engine::setScenarioRuntimeSetup([](engine::Runtime& rt) { installModules(rt); });
    engine::physics::registerScenarioCommands();
#endif
    return engine::runScenarios(o.scenarios, so);
}

int runHeadless(const Options& o) {
    engine::Runtime::Options ro;
    ro.assetsDir = o.assets.empty() ? defaultAssets() : o.assets;
    ro.prefsFile = o.prefs;
    ro.scenarioMode = true; // no window: nothing leaves the process
    try {
        engine::Runtime rt(ro);
        rt.time().frameTime = o.frameTime;
        installModules(rt);
        const auto& scenes = rt.buildScenes();
        if (scenes.empty()) {
            std::fprintf(stderr, "vellaria: %s/project.json lists no scene\n", ro.assetsDir.c_str());
            return 1;
        }
        rt.loadNow(scenes.front());
        std::int64_t n = 0;
        while (!rt.quitRequested() && (o.frames < 0 || n < o.frames)) {
            rt.frame();
            ++n;
        }
        const engine::Scene* s = rt.activeScene();
        std::printf("vellaria: %lld frames, scene %s%s\n", static_cast<long long>(n),
                    s ? s->name().c_str() : "(none)", rt.quitRequested() ? ", quit requested" : "");
        rt.shutdown();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}

} // namespace

int vellariaMain(int argc, char** argv) {
    // Autoplay (app/autoplay.cpp) reads its own options.
    if (autoplayRequested(argc, argv)) return runAutoplay(argc, argv);
    Options o;
    if (argc >= 2 && std::string(argv[1]) == "check") {
        if (int rc = parse(argc, argv, 2, true, o)) return rc;
        if (o.help) {
            std::printf("%s", kUsage);
            return 0;
        }
        return runCheck(o);
    }
    bool headlessGiven = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        headlessGiven = headlessGiven || a == "--headless"; // (the desktop's screenshots take --scenario too)
        if (a == "--help" || a == "-h") {
            std::printf("%s", kUsage);
            return 0;
        }
    }
    if (!headlessGiven) {
        // Everything else is the desktop program's to read.
#ifdef VELLARIA_HAS_DESKTOP
        return runDesktop(argc, argv);
#else
        for (int i = 1; i < argc; ++i)
            if (std::string(argv[i]).rfind("-", 0) == 0)
                return usageError("unknown option '" + std::string(argv[i]) + "'");
        std::fprintf(stderr, "vellaria: built without the desktop modules; use --headless\n");
        return 2;
#endif
    }
    if (int rc = parse(argc, argv, 1, false, o)) return rc;
    if (o.scenarioGiven) return runScenarioFiles(o);
    return runHeadless(o);
}
