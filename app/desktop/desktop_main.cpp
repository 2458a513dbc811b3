#include "app/desktop/desktop_main.hpp"

#include "app/data_dir.hpp"
#include "app/desktop/controller_db.hpp"
#include "app/desktop/desktop_app.hpp"
#include "app/log_file.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefs.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene_loader.hpp"
#include "engine/core/settings.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/frame_clock.hpp"

#include <SDL.h>
#include <algorithm>
#include <cmath>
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
    "  vellaria --screenshot FILE [--after SECONDS] [--size WxH] [--scenario FILE | --level N [--mode "
    "arcade|simulation] | --scene NAME] [--gles]\n"
    "  vellaria --headless ...   (see vellaria --help)\n";

std::string timestampedName() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, "vellaria-%Y%m%d-%H%M%S.png", &tm);
    return buf;
}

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
    ro.assetsDir = args.assets.empty() ? dataDir() : args.assets;
    ro.prefsFile = args.prefs;
    LogFile logFile(LogFile::defaultPath());
    try {
        engine::Runtime rt(ro);
        // The log file gets what the runtime logged while it started, then every line.
        logFile.write("vellaria " VELLARIA_VERSION ", data " + ro.assetsDir + ", store " + rt.prefs().file());
        for (const std::string& line : rt.log().lines())
            logFile.write(line);
        rt.log().sink = [&logFile](const std::string& line) { logFile.write(line); };
        rt.journal().sink = rt.log().sink;
        std::string warn = rt.settings().loadFile(engine::Settings::defaultFile());
        if (!warn.empty()) rt.log().warning(warn);
        engine::Settings& settings = rt.settings();

        engine::WindowOptions wo;
        wo.gles = args.gles;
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

        engine::physics::install(rt);
        DesktopView view(window, rt, args);
        view.addModuleLayers();
        // The UI layer has started SDL's controller subsystem; the player's mappings go on top.
        std::vector<std::string> padWarnings;
        const std::string pads =
            loadControllerMappings(fs::path(engine::Settings::defaultFile()).parent_path(), padWarnings);
        if (!pads.empty()) rt.log().write(pads);
        for (const std::string& w : padWarnings)
            rt.log().warning(w);
        loadStartScene(rt, args);

        engine::FrameClock clock(settings.getBool("pauseWhenUnfocused"));
        bool running = true, backKey = false, shot = false, noticeShown = false;
        Uint64 last = SDL_GetPerformanceCounter(), lastSwap = 0;
        const double freq = double(SDL_GetPerformanceFrequency());
        while (running) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
                if (e.type == SDL_QUIT) {
                    running = false;
                } else if (e.type == SDL_WINDOWEVENT) {
                    switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        clock.setFocused(false);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                        clock.setFocused(true);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        clock.setMinimised(true);
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED:
                    case SDL_WINDOWEVENT_SHOWN:
                        clock.setMinimised(false);
                        break;
                    default:
                        break;
                    }
                    view.handleEvent(e);
                    continue;
                } else if (clock.heldForFocus() && engine::FrameClock::isPlayerInput(e)) {
                    continue; // made while the game was held: dropped, not replayed later
                } else if (e.type == SDL_KEYDOWN && !e.key.repeat) {
                    SDL_Keycode k = e.key.keysym.sym;
                    if (k == SDLK_F11) {
                        window.toggleFullscreen();
                        continue;
                    }
                    if (k == SDLK_F12) {
                        shot = true;
                        continue;
                    }
                    if (k == SDLK_F3) {
                        view.setFrameTimesShown(!view.frameTimesShown());
                        continue;
                    }
                    if (k == SDLK_F9) {
                        // Where the driven vehicle stands, for bug reports and driving by script.
                        if (auto* v = engine::physics::drivenVehicle(rt)) {
                            engine::Vec3 p = v->owner().position(), f = v->owner().rotation().forward();
                            char buf[200];
                            std::snprintf(buf, sizeof buf,
                                          "driven: %s at %.2f %.2f heading %.1f speed %.1f km/h (frame %ld)",
                                          v->owner().path().c_str(), p.x, p.z,
                                          std::atan2(f.x, f.z) * 180 / 3.14159265358979, v->speedKmh,
                                          rt.time().frame);
                            rt.log().write(buf);
                        } else {
                            rt.log().write("driven: none (frame " + std::to_string(rt.time().frame) + ")");
                        }
                        continue;
                    }
                    if (k == SDLK_ESCAPE || k == SDLK_AC_BACK) {
                        backKey = true;
                        continue;
                    }
                }
                view.handleEvent(e);
            }
            if (!running) break;

            Uint64 now = SDL_GetPerformanceCounter();
            double elapsed = double(now - last) / freq;
            last = now;
            bool paused = !clock.running();
            if (!paused) {
                view.frame(engine::FrameClock::frameTime(elapsed), backKey);
                backKey = false;
                if (rt.quitRequested()) break;
            }
            if (clock.minimised()) {
                SDL_Delay(50);
                continue;
            }
            const bool held = clock.heldForFocus();
            if (held != noticeShown) {
                view.setNotice(held ? "Paused: click the window to resume" : "");
                noticeShown = held;
            }
            int w = 0, h = 0;
            window.drawableSize(w, h);
            view.draw(w, h);
            if (shot) {
                shot = false;
                std::vector<uint8_t> rgba;
                int pw = 0, ph = 0;
                window.readPixels(rgba, pw, ph);
                std::string path = screenshotFolder() + "/" + timestampedName();
                if (engine::writePng(path, pw, ph, rgba))
                    rt.log().write("screenshot saved to " + path);
                else
                    rt.log().warning("screenshot: cannot write " + path);
            }
            window.swap();
            const Uint64 swappedAt = SDL_GetPerformanceCounter();
            if (lastSwap) view.swapped(1000.0 * double(swappedAt - lastSwap) / freq);
            lastSwap = swappedAt;
            // Held for focus: redraw a few times a second, at once when something happens.
            if (held)
                SDL_WaitEventTimeout(nullptr, engine::FrameClock::kHeldRedrawMs);
            else if (paused)
                SDL_Delay(16);
        }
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
