/*
 * Chooses between the screenshot mode and the interactive game, then sets up the latter and runs
 * its loop. The steps build on each other: runtime and log, settings, window, view with its
 * layers, controller mappings, start scene, loop. The runtime, window, view and loop are locals of
 * one try block, so they are destroyed in reverse order, the view before the window and the window
 * before the runtime. A standard exception thrown there ends as a line on stderr and in the log,
 * with exit code 1.
 */
#include "app/desktop/desktop_main.hpp"

#include "app/data_dir.hpp"
#include "app/desktop/controller_db.hpp"
#include "app/desktop/desktop_app.hpp"
#include "app/desktop/window_loop.hpp"
#include "app/log_file.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefs.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene_loader.hpp"
#include "engine/core/settings.hpp"
#include "engine/physics/physics.hpp"

#include <SDL.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kAppId = VELLARIA_APP_ID;

const char* kDesktopUsage =
    "usage:\n"
    "  vellaria [--gles] [--no-shadows] [--assets DIR] [--prefs FILE] [--level N | --scene NAME]\n"
    "  vellaria --screenshot FILE [--after SECONDS] [--size WxH] [--camera VIEW] [--scenario FILE | --level "
    "N [--mode "
    "arcade|simulation] | --scene NAME] [--gles]\n"
    "  vellaria --headless ...   (see vellaria --help)\n";

} // namespace

int runDesktop(int argc, char** argv) {
    DesktopArgs args;
    std::string fault = parseDesktopArgs(argc, argv, args);
    if (!fault.empty()) {
        std::fprintf(stderr, "vellaria: %s\n%s", fault.c_str(), kDesktopUsage);
        return 2;
    }
    if (!args.screenshot.empty()) return runScreenshot(args);
    return runWindowed(args);
}

int runWindowed(const DesktopArgs& args) {
    // Checked before anything is built, so a session without a display gets advice on the other
    // modes and not a window error.
    if (!engine::GlWindow::displayAvailable()) {
        std::fprintf(stderr,
                     "vellaria: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set).\n"
                     "Run `vellaria --headless` to play without a window, or `vellaria --screenshot FILE` "
                     "to draw a picture off-screen.\n");
        return 1;
    }
    engine::Runtime::Options ro;
    ro.assetsDir = args.assets.empty() ? dataDir() : args.assets;
    ro.prefsFile = args.prefs;
    // Declared outside the try block for two reasons: the handlers at the end still write to it,
    // and it outlives the runtime, whose log sink holds a reference to it.
    LogFile logFile(LogFile::defaultPath());
    try {
        engine::Runtime rt(ro);
        // The scenes to come are parsed on a thread of their own while the menu shows.
        try {
            // Only scene errors are swallowed here; another standard exception goes to the outer
            // handler and ends the program.
            engine::preparseScenes(ro.assetsDir, engine::loadProjectFile(ro.assetsDir));
        } catch (const engine::SceneError&) {
            // The load reports it.
        }
        // The log file gets what the runtime logged while it started, then every line.
        logFile.write("vellaria " VELLARIA_VERSION ", data " + ro.assetsDir + ", store " + rt.prefs().file());
        // The stored lines are copied before the sink is set, so the early ones come first in the
        // file and none is written twice.
        for (const std::string& line : rt.log().lines())
            logFile.write(line);
        rt.log().sink = [&logFile](const std::string& line) { logFile.write(line); };
        // The journal gets a copy of the same sink, so its lines go to the log file as well.
        rt.journal().sink = rt.log().sink;
        std::string warn = rt.settings().loadFile(engine::Settings::defaultFile());
        if (!warn.empty()) rt.log().warning(warn);
        // The settings screen writes its changes back to the same file.
        rt.settings().setFile(engine::Settings::defaultFile());
        engine::Settings& settings = rt.settings();

        engine::WindowOptions wo;
        wo.gles = args.gles;
        // Sizes from the settings file are forced into range: a width of 100 becomes 320, and
        // 10000 becomes 7680.
        wo.width = std::clamp(settings.getInt("window.width"), 320, 7680);
        wo.height = std::clamp(settings.getInt("window.height"), 240, 4320);
        wo.vsync = settings.getText("vsync");
        // The window's class is the app id, so desktops match it to the installed desktop entry
        // (and its icon); a class set in the environment stands.
        ::setenv("SDL_VIDEO_X11_WMCLASS", kAppId, 0);
        ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", kAppId, 0);
        SDL_SetHint(SDL_HINT_APP_NAME, "Vellaria");
        engine::GlWindow window;
        std::string error;
        if (!window.open(wo, error)) {
            std::fprintf(stderr, "vellaria: %s\n", error.c_str());
            return 1;
        }
        if (settings.getBool("window.fullscreen")) window.toggleFullscreen();
        std::fprintf(stderr, "vellaria: %s\n", window.describe().c_str());
        logFile.write(window.describe());

        // Physics and the view's render lists are attached to the runtime before loadStartScene,
        // so they are in place for the first scene.
        engine::physics::install(rt);
        DesktopView view(window, rt, args);
        view.addModuleLayers();
        // The UI layer has started SDL's controller subsystem; the player's mappings go on top.
        std::vector<std::string> padWarnings;
        // The mappings file is looked for in the folder of the settings file. An empty result
        // means there was no file to read, and nothing is logged.
        const std::string pads =
            loadControllerMappings(fs::path(engine::Settings::defaultFile()).parent_path(), padWarnings);
        if (!pads.empty()) rt.log().write(pads);
        for (const std::string& w : padWarnings)
            rt.log().warning(w);
        loadStartScene(rt, args);

        // Ticks divided by ticks per second give the loop a clock in seconds: at 1000000 ticks a
        // second, a count of 2500000 reads as 2.5.
        const double freq = double(SDL_GetPerformanceFrequency());
        WindowLoop loop(window, rt, view, settings.getBool("pauseWhenUnfocused"),
                        [freq] { return double(SDL_GetPerformanceCounter()) / freq; });
        loop.screenshotFolder = screenshotFolder();
        loop.start();
        while (loop.pass()) {
            // wait() tells how to rest between passes, so an idle window does not keep the
            // processor busy. The 50 ms delay allows at most 20 passes a second, the 16 ms one
            // about 60.
            switch (loop.wait()) {
            case WindowLoop::Wait::Minimised:
                SDL_Delay(50);
                break;
            case WindowLoop::Wait::Held: // redraw a few times a second, at once when something happens
                // With a null pointer SDL leaves the event in the queue, so the next pass can
                // still handle it.
                SDL_WaitEventTimeout(nullptr, engine::FrameClock::kHeldRedrawMs);
                break;
            case WindowLoop::Wait::Paused:
                SDL_Delay(16);
                break;
            case WindowLoop::Wait::None:
                break;
            }
        }
        // Reached only on a normal end, while the view and the window still exist; an exception
        // skips it.
        rt.shutdown();
    } catch (const engine::SceneError& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        logFile.write(std::string("error: ") + e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vellaria: %s\n", e.what());
        logFile.write(std::string("error: ") + e.what());
        return 1;
    }
    return 0;
}
