/*
 * Picks one way to run the program from the command line and turns its outcome into the exit code.
 * Autoplay and progress requests are tried first, then `check`, then a scan for help, version and
 * --headless; without --headless the desktop program takes over where it is built in. The check
 * and headless paths share parse(), which fills an Options for runCheck(), runScenarioFiles() or
 * runHeadless(). Those three fall back to dataDir() when no assets folder was named.
 */
#include "app/cli.hpp"

#include "app/args.hpp"
#include "app/autoplay.hpp"
#include "app/data_dir.hpp"
#include "app/progress.hpp"
#include "engine/core/behaviour.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/scene_loader.hpp"
#include "engine/physics/physics.hpp"
#include "engine/scenario/runner.hpp"

#ifdef VELLARIA_DESKTOP
#include "app/desktop/desktop_main.hpp"
#endif

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

const char* kUsage =
    "usage:\n"
    "  vellaria [--gles] [--no-shadows] [--assets DIR] [--prefs FILE] [--level N | --scene NAME]\n"
    "                                        play the game in a window\n"
    "  vellaria --screenshot FILE [--after SECONDS] [--size WxH] [--camera near|far|cab|above] [--gles]\n"
    "           [--scenario FILE | --level N [--mode arcade|simulation] | --scene NAME]\n"
    "                                        render in a window, write a PNG and exit\n"
    "  vellaria --headless [--frames N] [--assets DIR] [--prefs FILE]\n"
    "                                        run the game without a window until it quits\n"
    "  vellaria --headless --scenario FILE... [--prefs FILE] [--frame-time SECONDS] [--assets DIR]\n"
    "                                        run scenario files; exit 0 only when all pass\n"
    "  vellaria check [--assets DIR]         load every scene and report what it holds\n"
    "  vellaria --headless --autoplay --level N [--mode arcade|simulation] [--prefs FILE]\n"
    "                                        play level N by its walkthrough; exit 0 when completed\n"
    "  vellaria --export-progress FILE | --import-progress FILE [--prefs FILE]\n"
    "                                        copy the progress out of the store, or replace it\n"
    "  vellaria --help | --version\n";

struct Options {
    bool headless = false;
    bool help = false;
    std::vector<std::string> scenarios;
    bool scenarioGiven = false;
    std::string prefs;
    std::string assets;
    double frameTime = 1.0 / 60;
    // Negative means no limit. --frames accepts only 0 and up, so -1 can only mean that the option
    // was not given.
    std::int64_t frames = -1;
};

// Returns 2 instead of exiting, so callers can hand the result straight back as the exit code.
int usageError(const std::string& what) {
    std::fprintf(stderr, "vellaria: %s\n%s", what.c_str(), kUsage);
    return 2;
}

// Parses argv[first..]; returns 0 or the exit code of a bad command line.
int parse(int argc, char** argv, int first, bool checkMode, Options& o) {
    // The order of the branches matters: help and --assets stand before the checkMode test and so
    // work for both uses, while everything after it is refused for `check`. Results of the
    // reader's calls can be ignored here, because a fault ends the loop at the next r.next() and
    // is reported once below.
    ArgReader r(argc, argv, first);
    while (r.next()) {
        if (r.is("--help") || r.is("-h")) {
            o.help = true;
        } else if (r.is("--assets")) {
            r.value(o.assets, "a folder");
        } else if (checkMode) {
            r.fail("unknown option for check: '" + r.arg() + "'");
        } else if (r.is("--headless")) {
            o.headless = true;
        } else if (r.is("--scenario")) {
            o.scenarioGiven = true;
            // Files are appended, so a repeated --scenario extends the list. "--scenario a.scn
            // b.scn --prefs p" gives two files, since values() stops at "--prefs".
            for (std::string& f : r.values())
                o.scenarios.push_back(std::move(f));
            if (o.scenarios.empty()) r.fail("--scenario needs at least one file");
        } else if (r.is("--prefs")) {
            r.value(o.prefs, "a file");
        } else if (r.is("--frame-time")) {
            // kAboveZero as the lower bound refuses 0 itself, while 10 is still accepted.
            r.number(o.frameTime, "a number of seconds", ArgReader::kAboveZero, 10,
                     "a number of seconds between 0 and 10");
        } else if (r.is("--frames")) {
            r.whole(o.frames, "a count", 0, std::numeric_limits<std::int64_t>::max(), "a count");
        } else {
            r.fail("unknown option '" + r.arg() + "'");
        }
    }
    return r.fault().empty() ? 0 : usageError(r.fault());
}

// A scene that fails to load is counted and skipped, so one run reports on the whole project and
// the failure shows in the exit code at the end. Only an unreadable project file stops the check
// at once, as there is then no list to go through.
int runCheck(const Options& o) {
    const std::string assets = o.assets.empty() ? dataDir() : o.assets;
    std::vector<std::string> scenes;
    try {
        scenes = engine::loadProjectFile(assets);
    } catch (const engine::SceneError& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    std::printf("data folder %s\n", assets.c_str());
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
                // Each component is counted either under its behaviour class or in `components`,
                // not in both, so the two printed totals together cover what the live objects
                // hold.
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
        // The map is ordered by class name, so this list comes out sorted and two reports can be
        // compared line by line.
        for (auto& [name, n] : classes)
            std::printf("    %-28s %d\n", name.c_str(), n);
    }
    std::printf("%zu scenes, %d with errors\n", scenes.size(), errors);
    return errors ? 1 : 0;
}

int runScenarioFiles(const Options& o) {
    engine::ScenarioOptions so;
    so.assetsDir = o.assets.empty() ? dataDir() : o.assets;
    so.prefsFile = o.prefs;
    so.frameTime = o.frameTime;
    // The setup hook and the physics commands are registered before runScenarios(), which runs the
    // files using them.
    engine::setScenarioRuntimeSetup([](engine::Runtime& rt) { engine::physics::install(rt); });
    engine::physics::registerScenarioCommands();
    return engine::runScenarios(o.scenarios, so);
}

// Boots a single runtime, loads the first scene of the project and steps it frame by frame.
// Physics is installed before that scene loads, and exceptions from booting, loading or stepping
// end up as exit code 1.
int runHeadless(const Options& o) {
    engine::Runtime::Options ro;
    ro.assetsDir = o.assets.empty() ? dataDir() : o.assets;
    ro.prefsFile = o.prefs;
    ro.scenarioMode = true; // no window: nothing leaves the process
    try {
        engine::Runtime rt(ro);
        rt.time().frameTime = o.frameTime;
        engine::physics::install(rt);
        const auto& scenes = rt.buildScenes();
        if (scenes.empty()) {
            std::fprintf(stderr, "vellaria: %s/project.json lists no scene\n", ro.assetsDir.c_str());
            return 1;
        }
        rt.loadNow(scenes.front());
        std::int64_t n = 0;
        // Both conditions are tested before a frame runs: --frames 3 steps with n at 0, 1 and 2,
        // --frames 0 loads the scene and steps nothing, and a quit requested during loading also
        // gives zero frames.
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
    // Autoplay (app/autoplay.cpp) and the progress export and import (app/progress.cpp) read their
    // own options.
    if (autoplayRequested(argc, argv)) return runAutoplay(argc, argv);
    // Both requests are tested before parse() is reached, which would refuse their options as
    // unknown.
    if (progressRequested(argc, argv)) return runProgress(argc, argv);
    Options o;
    // The word counts only as the first argument, and parsing starts at index 2 to step over it. A
    // bad option met before --help wins, because parse() stops there and its code is returned
    // first.
    if (argc >= 2 && std::string(argv[1]) == "check") {
        if (int rc = parse(argc, argv, 2, true, o)) return rc;
        if (o.help) {
            std::printf("%s", kUsage);
            return 0;
        }
        return runCheck(o);
    }
    bool headlessGiven = false;
    // This scan looks at the raw arguments without knowing which are values. The first help or
    // version argument from the left ends the run with 0, even when an unknown option stands
    // elsewhere in the line, so the later parse() meets no help option.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        headlessGiven = headlessGiven || a == "--headless"; // (the desktop's screenshots take --scenario too)
        if (a == "--help" || a == "-h") {
            std::printf("%s", kUsage);
            return 0;
        }
        if (a == "--version") {
            std::printf("vellaria %s\n", VELLARIA_VERSION);
            return 0;
        }
    }
    if (!headlessGiven) {
        // Everything else is the desktop program's to read.
#ifdef VELLARIA_DESKTOP
        return runDesktop(argc, argv);
#else
        // Names the first argument with a leading dash as the unknown one; a line without any gets
        // the message below instead. Both end with 2.
        for (int i = 1; i < argc; ++i)
            if (std::string(argv[i]).rfind("-", 0) == 0)
                return usageError("unknown option '" + std::string(argv[i]) + "'");
        std::fprintf(stderr, "vellaria: built without the desktop modules; use --headless\n");
        return 2;
#endif
    }
    if (int rc = parse(argc, argv, 1, false, o)) return rc;
    // parse() has already refused --scenario without files, so the list holds at least one here.
    if (o.scenarioGiven) return runScenarioFiles(o);
    return runHeadless(o);
}
