#include "app/desktop/desktop_app.hpp"

#include "engine/core/prefs.hpp"
#include "engine/core/runtime.hpp"

#if __has_include("engine/audio/audio.hpp")
#include "engine/audio/audio.hpp"
#define VELLARIA_HAS_AUDIO_LAYER 1
#endif
#if __has_include("engine/ui/ui_layer.hpp")
#include "engine/ui/ui_layer.hpp"
#define VELLARIA_HAS_UI_LAYER 1
#endif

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

std::string defaultAssetsDir() {
#ifdef VELLARIA_ASSETS_DIR
    if (isDir(VELLARIA_ASSETS_DIR)) return VELLARIA_ASSETS_DIR;
#endif
    return "assets";
}

std::string parseDesktopArgs(int argc, char** argv, DesktopArgs& o) {
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--screenshot") {
            if (!value(o.screenshot)) return "--screenshot needs a file";
        } else if (a == "--after") {
            if (!value(v)) return "--after needs a number of seconds";
            char* end = nullptr;
            o.after = std::strtod(v.c_str(), &end);
            if (end == v.c_str() || *end || o.after < 0 || o.after > 3600)
                return "--after: '" + v + "' is not a number of seconds from 0 to 3600";
        } else if (a == "--scenario") {
            if (!value(o.scenario)) return "--scenario needs a file";
        } else if (a == "--level") {
            if (!value(v)) return "--level needs a level number";
            char* end = nullptr;
            long n = std::strtol(v.c_str(), &end, 10);
            if (end == v.c_str() || *end || n < 1 || n > 15)
                return "--level: '" + v + "' is not a level from 1 to 15";
            o.level = int(n);
        } else if (a == "--scene") {
            if (!value(o.scene)) return "--scene needs a scene name";
        } else if (a == "--size") {
            if (!value(v)) return "--size needs WIDTHxHEIGHT";
            int w = 0, h = 0;
            char tail = 0;
            if (std::sscanf(v.c_str(), "%dx%d%c", &w, &h, &tail) != 2 || w < 320 || h < 240 || w > 7680 ||
                h > 4320)
                return "--size: '" + v + "' is not WIDTHxHEIGHT from 320x240 to 7680x4320";
            o.width = w;
            o.height = h;
        } else if (a == "--mode") {
            if (!value(v)) return "--mode needs arcade or simulation";
            if (v == "arcade")
                o.mode = 0;
            else if (v == "simulation")
                o.mode = 1;
            else
                return "--mode: '" + v + "' is neither arcade nor simulation";
        } else if (a == "--gles") {
            o.gles = true;
        } else if (a == "--no-shadows") {
            o.noShadows = true;
        } else if (a == "--assets") {
            if (!value(o.assets)) return "--assets needs a folder";
        } else if (a == "--prefs") {
            if (!value(o.prefs)) return "--prefs needs a file";
        } else {
            return "unknown option '" + a + "'";
        }
    }
    int starts = (!o.scenario.empty()) + (o.level > 0) + (!o.scene.empty());
    if (starts > 1) return "give at most one of --scenario, --level and --scene";
    if (o.screenshot.empty() && !o.scenario.empty())
        return "--scenario goes with --screenshot FILE (or --headless)";
    return "";
}

DesktopView::DesktopView(engine::GlWindow& window, engine::Runtime& rt, const DesktopArgs& args)
    : m_window(window), m_rt(rt) {
    engine::RenderOptions ro;
    ro.shadows = !args.noShadows;
    m_renderer = std::make_unique<engine::SceneRenderer>(window.gles(), ro);
    rt.addSystem(&m_lists);
}

DesktopView::~DesktopView() {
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
#ifdef VELLARIA_HAS_AUDIO_LAYER
    if (auto layer = engine::audio::makeAudioLayer(m_rt)) m_layers.push_back(std::move(layer));
#endif
#ifdef VELLARIA_HAS_UI_LAYER
    if (auto layer = engine::ui::makeUiLayer(ctx)) m_layers.push_back(std::move(layer));
#endif
    (void)ctx;
}

bool DesktopView::handleEvent(const SDL_Event& e) {
    for (auto it = m_layers.rbegin(); it != m_layers.rend(); ++it)
        if ((*it)->handleEvent(e)) return true;
    return false;
}

void DesktopView::frame(double frameTime, bool backKey) {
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

std::string screenshotFolder() {
    std::string dir;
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
        rt.prefs().setInt("LevelNumber", args.level);
        rt.prefs().setInt("Simul", args.mode);
        target = "Level1";
    } else if (!args.scene.empty()) {
        target = args.scene;
    }
    rt.loadNow(scenes[0]);
    if (target != scenes[0]) rt.loadNow(target);
}
