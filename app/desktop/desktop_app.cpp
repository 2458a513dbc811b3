/*
 * Parses the desktop command line, then builds and drives the view that the window loop and the
 * screenshot mode share. The view registers its render lists with the runtime as a system; frame()
 * runs the runtime between the layers' input and the particles, and draw() renders those lists
 * with the layers over them. Setting changes made in the UI layer come back through applySetting.
 * Until addModuleLayers is called there are no layers, and only the 3D view is drawn.
 */
#include "app/desktop/desktop_app.hpp"

#include "app/args.hpp"
#include "app/data_dir.hpp"
#include "engine/audio/audio.hpp"
#include "engine/core/log.hpp"
#include "engine/core/prefs.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/settings.hpp"
#include "engine/render/render_settings.hpp"
#include "engine/ui/ui_layer.hpp"

#include <SDL.h>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <sys/stat.h>

namespace {

bool isDir(const std::string& p) {
    struct stat st {};
    return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

// A wrong word for --mode or --camera returns at once, while faults held by the reader are
// returned after the loop. On a fault the output may be partly filled.
std::string parseDesktopArgs(int argc, char** argv, DesktopArgs& o) {
    ArgReader r(argc, argv);
    while (r.next()) {
        std::string v;
        if (r.is("--screenshot")) {
            r.value(o.screenshot, "a file");
        } else if (r.is("--after")) {
            r.number(o.after, "a number of seconds", 0, 3600, "a number of seconds from 0 to 3600");
        } else if (r.is("--scenario")) {
            r.value(o.scenario, "a file");
        } else if (r.is("--level")) {
            r.level(o.level, "a level number", "a level from 1 to 15");
        } else if (r.is("--scene")) {
            r.value(o.scene, "a scene name");
        } else if (r.is("--size")) {
            r.size(o.width, o.height);
        } else if (r.is("--mode")) {
            // This break leaves the while loop, so parsing stops and the reader's fault is looked
            // at next.
            if (!r.value(v, "arcade or simulation")) break;
            if (v == "arcade")
                o.mode = 0;
            else if (v == "simulation")
                o.mode = 1;
            else
                return "--mode: '" + v + "' is neither arcade nor simulation";
        } else if (r.is("--camera")) {
            if (!r.value(v, "near, far, cab or above")) break;
            engine::VehicleCamera::View view;
            if (!engine::VehicleCamera::viewByName(v, view))
                return "--camera: '" + v + "' is none of near, far, cab, above";
            // The lookup above only checks the name. The text itself is kept, because the
            // camera.view setting is given as text.
            o.camera = v;
        } else if (r.is("--gles")) {
            o.gles = true;
        } else if (r.is("--no-shadows")) {
            o.noShadows = true;
        } else if (r.is("--assets")) {
            r.value(o.assets, "a folder");
        } else if (r.is("--prefs")) {
            r.value(o.prefs, "a file");
        } else {
            r.fail("unknown option '" + r.arg() + "'");
        }
    }
    if (!r.fault().empty()) return r.fault();
    // Each choice adds 0 or 1, so --level 3 with --scene X gives 2 and is refused. Level 0 stands
    // for "not given".
    int starts = (!o.scenario.empty()) + (o.level > 0) + (!o.scene.empty());
    if (starts > 1) return "give at most one of --scenario, --level and --scene";
    if (o.screenshot.empty() && !o.scenario.empty())
        return "--scenario goes with --screenshot FILE (or --headless)";
    return "";
}

void useDataFonts(engine::DesktopLayer& layer) {
    // Layers of another type are left as they are.
    if (auto* ui = dynamic_cast<engine::ui::UiLayer*>(&layer)) {
        ui->fonts().latinFile = fontFile(ui->fonts().latinFile);
        ui->fonts().cjkFile = fontFile(ui->fonts().cjkFile);
    }
}

DesktopView::DesktopView(engine::GlWindow& window, engine::Runtime& rt, const DesktopArgs& args)
    : m_window(window), m_rt(rt) {
    engine::RenderOptions ro;
    const std::string warning = engine::applyRenderSettings(rt.settings(), ro);
    if (!warning.empty()) rt.log().warning(warning);
    // Applied after the settings, so the command line wins over a stored setting that turns
    // shadows on.
    if (args.noShadows) ro.shadows = false;
    m_frameTimesShown = rt.settings().getBool("render.frameTime");
    m_renderer = std::make_unique<engine::SceneRenderer>(window.gles(), ro);
    // The runtime is given the address of a member, which the destructor has to take back.
    rt.addSystem(&m_lists);
}

DesktopView::~DesktopView() {
    // The layers go first, while the renderer, the lists and the runtime still exist. The runtime
    // is only referenced here and can outlive the view, so the lists must be unregistered before
    // they are destroyed.
    m_layers.clear();
    m_rt.removeSystem(&m_lists);
}

void DesktopView::addModuleLayers() {
    engine::DesktopContext ctx;
    ctx.window = m_window.sdl();
    ctx.glContext = m_window.context();
    ctx.gles = m_window.gles();
    ctx.glslVersion = m_window.gles() ? "#version 300 es" : "#version 330 core";
    ctx.runtime = &m_rt;
    // Either factory may return null, and the view then runs without that layer.
    if (auto layer = engine::audio::makeAudioLayer(m_rt)) m_layers.push_back(std::move(layer));
    if (auto layer = engine::ui::makeUiLayer(ctx)) {
        useDataFonts(*layer);
        // Capturing `this` relies on the view owning the layer, which is destroyed with it.
        layer->onSettingChanged = [this](const std::string& key) { applySetting(key); };
        m_layers.push_back(std::move(layer));
    }
    // The constructor read this flag before there were layers; setting it again passes it on to
    // them.
    setFrameTimesShown(m_frameTimesShown);
}

bool DesktopView::takesEscape() const {
    for (auto& l : m_layers)
        if (l->takesEscape()) return true;
    return false;
}

void DesktopView::fullscreenToggled(bool on) {
    engine::Settings& settings = m_rt.settings();
    // Nothing is changed or saved when the setting already agrees, as it does once applySetting
    // has toggled the window to match it.
    if (settings.getBool("window.fullscreen") == on) return;
    settings.change("window.fullscreen", on ? "true" : "false");
    std::string err;
    if (!settings.save(err)) m_rt.log().warning("settings: " + err);
}

void DesktopView::applySetting(const std::string& key) {
    engine::Settings& settings = m_rt.settings();
    if (key == "window.fullscreen") {
        // The window offers a toggle here, so it is called only on a difference; otherwise it
        // would flip a window that is already right.
        if (m_window.fullscreen() != settings.getBool(key)) m_window.toggleFullscreen();
    } else if (key == "vsync") {
        const std::string v = settings.getText(key);
        // Adaptive falls back to on where the driver has no late swaps.
        if (v == "adaptive" && SDL_GL_SetSwapInterval(-1) == 0) return;
        // Any value but "off" gives interval 1, including an adaptive request the driver has just
        // refused.
        SDL_GL_SetSwapInterval(v == "off" ? 0 : 1);
    } else if (key.rfind("render.", 0) == 0) {
        // The settings are written into the live renderer's own options, so no new renderer is
        // needed.
        const std::string warning = engine::applyRenderSettings(settings, m_renderer->options());
        if (!warning.empty()) m_rt.log().warning(warning);
        if (key == "render.frameTime") setFrameTimesShown(settings.getBool(key));
    }
}

bool DesktopView::handleEvent(const SDL_Event& e) {
    // Layers are stored in drawing order, so walking backwards starts at the topmost.
    for (auto it = m_layers.rbegin(); it != m_layers.rend(); ++it)
        if ((*it)->handleEvent(e)) return true;
    return false;
}

void DesktopView::frame(double frameTime, bool backKey) {
    // The order matters: layers write their input before the runtime reads it, and the back key is
    // cleared afterwards so that one press lasts a single frame. Particles use deltaTime() after
    // the runtime's frame, not the raw frameTime.
    for (auto& l : m_layers)
        l->beforeFrame();
    m_rt.time().frameTime = frameTime;
    m_rt.input().backKeyDown = backKey;
    m_rt.frame();
    m_rt.input().backKeyDown = false;
    m_renderer->updateParticles(m_lists, m_rt.time().deltaTime());
}

void DesktopView::setNotice(const std::string& text) {
    for (auto& l : m_layers)
        l->setNotice(text);
}

void DesktopView::draw(int width, int height) {
    m_renderer->render(m_lists, width, height);
    for (auto& l : m_layers)
        l->draw(width, height);
}

void DesktopView::setFrameTimesShown(bool on) {
    m_frameTimesShown = on;
    // A fresh meter keeps times from before the switch out of the next figures. The dots hold the
    // place until the meter has a text, and an empty text removes the display.
    m_meter = {};
    for (auto& l : m_layers)
        l->setFrameTimes(on ? "..." : "");
}

void DesktopView::swapped(double ms) {
    // The layers get a new text only when add() returns true, not after every swap.
    if (m_frameTimesShown && m_meter.add(ms))
        for (auto& l : m_layers)
            l->setFrameTimes(m_meter.text());
}

std::string screenshotFolder() {
    std::string dir;
    // A non-empty environment variable wins, and the user-dirs file is then not read, even if the
    // folder named does not exist; the result is "." in that case.
    if (const char* p = std::getenv("XDG_PICTURES_DIR"); p && *p) dir = p;
    const char* home = std::getenv("HOME");
    if (dir.empty() && home) {
        // The user-dirs file names it as XDG_PICTURES_DIR="$HOME/Pictures".
        std::string cfg = std::getenv("XDG_CONFIG_HOME") && *std::getenv("XDG_CONFIG_HOME")
                              ? std::string(std::getenv("XDG_CONFIG_HOME"))
                              : std::string(home) + "/.config";
        std::ifstream in(cfg + "/user-dirs.dirs");
        std::string line;
        while (std::getline(in, line)) {
            if (line.rfind("XDG_PICTURES_DIR=", 0) != 0) continue;
            // 17 is the length of "XDG_PICTURES_DIR=". With HOME=/home/user, the value
            // "$HOME/Pictures" loses its quotes, then its first 5 characters, and becomes
            // /home/user/Pictures. If several lines match, the last one counts.
            std::string v = line.substr(17);
            if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
            if (v.rfind("$HOME", 0) == 0) v = std::string(home) + v.substr(5);
            dir = v;
        }
    }
    if (!dir.empty() && isDir(dir)) return dir;
    return ".";
}

void loadStartScene(engine::Runtime& rt, const DesktopArgs& args) {
    const auto& scenes = rt.buildScenes();
    if (scenes.empty()) throw std::runtime_error("the project lists no scene");
    std::string target = scenes[0];
    if (args.level > 0) {
        // Written before either load, so the start scene and the level both find the values. The
        // mode is stored only together with a level.
        rt.prefs().setInt("LevelNumber", args.level);
        rt.prefs().setInt("Simul", args.mode);
        target = "Level1";
    } else if (!args.scene.empty()) {
        target = args.scene;
    }
    rt.loadNow(scenes[0]);
    // A target equal to the start scene is not loaded a second time.
    if (target != scenes[0]) rt.loadNow(target);
}
