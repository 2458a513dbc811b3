#include "app/desktop/desktop_main.hpp"

#include "app/desktop/desktop_app.hpp"
#include "app/desktop/window_loop.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefs.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene_loader.hpp"
#include "engine/core/settings.hpp"
#include "engine/physics/physics.hpp"

#include <SDL.h>
#include <algorithm>
#include <cstdio>
#include <exception>

namespace {

const char* kDesktopUsage =
    "usage:\n"
    "  vellaria [--gles] [--no-shadows] [--assets DIR] [--prefs FILE] [--level N | --scene NAME]\n"
    "  vellaria --screenshot FILE [--after SECONDS] [--size WxH] [--scenario FILE | --level N [--mode "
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
    if (!engine::GlWindow::displayAvailable()) {
        std::fprintf(stderr,
                     "vellaria: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set).\n"
                     "Run `vellaria --headless` to play without a window, or `vellaria --screenshot FILE` "
                     "to draw a picture off-screen.\n");
        return 1;
    }
    engine::Runtime::Options ro;
    ro.assetsDir = args.assets.empty() ? defaultAssetsDir() : args.assets;
    ro.prefsFile = args.prefs;
    try {
        engine::Runtime rt(ro);
        std::string warn = rt.settings().loadFile(engine::Settings::defaultFile());
        if (!warn.empty()) rt.log().warning(warn);
        engine::Settings& settings = rt.settings();

        engine::WindowOptions wo;
        wo.gles = args.gles;
        wo.width = std::clamp(settings.getInt("window.width"), 320, 7680);
        wo.height = std::clamp(settings.getInt("window.height"), 240, 4320);
        wo.vsync = settings.getText("vsync");
        engine::GlWindow window;
        std::string error;
        if (!window.open(wo, error)) {
            std::fprintf(stderr, "vellaria: %s\n", error.c_str());
            return 1;
        }
        if (settings.getBool("window.fullscreen")) window.toggleFullscreen();
        std::fprintf(stderr, "vellaria: %s\n", window.describe().c_str());

        engine::physics::install(rt);
        DesktopView view(window, rt, args);
        view.addModuleLayers();
        loadStartScene(rt, args);

        WindowLoop loop(window, rt, view, settings.getBool("pauseWhenUnfocused"));
        loop.screenshotFolder = screenshotFolder();
        const double freq = double(SDL_GetPerformanceFrequency());
        loop.start(double(SDL_GetPerformanceCounter()) / freq);
        while (loop.pass(double(SDL_GetPerformanceCounter()) / freq)) {
            switch (loop.wait()) {
            case WindowLoop::Wait::Minimised:
                SDL_Delay(50);
                break;
            case WindowLoop::Wait::Held: // redraw a few times a second, at once when something happens
                SDL_WaitEventTimeout(nullptr, engine::FrameClock::kHeldRedrawMs);
                break;
            case WindowLoop::Wait::Paused:
                SDL_Delay(16);
                break;
            case WindowLoop::Wait::None:
                break;
            }
        }
        rt.shutdown();
    } catch (const engine::SceneError& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vellaria: %s\n", e.what());
        return 1;
    }
    return 0;
}
