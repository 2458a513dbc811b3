// The game in a browser page: the canvas of the page is the window, the browser calls one pass of
// the window loop per animation frame (nothing blocks) and the frame time comes from its clock.
//
// The page goes through the same start as the desktop program (the start scene, the player's
// store and settings, now kept in IndexedDB). The world holds while the page is hidden, as when
// the desktop window loses the focus; the browser stops calling while the tab is in the
// background, and the first frame after that is cut to the usual longest frame.
//
// There is nothing to quit to in a browser: "yes" to the quit question starts the game afresh at
// its main menu, as a relaunch would (the store is written first, as at any normal end).
#include "app/desktop/desktop_app.hpp"
#include "app/desktop/window_loop.hpp"
#include "app/web/browser_store.hpp"
#include "engine/core/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/prefs.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"
#include "engine/core/settings.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/gl_window.hpp"

#include <SDL.h>
#include <cstdio>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <exception>
#include <memory>

namespace {

struct Game {
    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<DesktopView> view;
    std::unique_ptr<WindowLoop> loop;
    web::StoreWatch store;
};

engine::GlWindow* g_window = nullptr;
Game* g_game = nullptr;

double nowSeconds() {
    return emscripten_get_now() / 1000.0; // the page's performance.now()
}

// clang-format off
EM_JS(void, vellaria_show_fault, (const char* text), {
    const box = document.getElementById("status");
    if (box) { box.textContent = UTF8ToString(text); box.style.display = "block"; }
});
// clang-format on

void fault(const std::string& text) {
    std::fprintf(stderr, "vellaria: %s\n", text.c_str());
    vellaria_show_fault(text.c_str());
}

bool startGame() {
    auto g = std::make_unique<Game>();
    engine::Runtime::Options ro;
    ro.assetsDir = "/assets";
    try {
        g->rt = std::make_unique<engine::Runtime>(ro);
        engine::Runtime& rt = *g->rt;
        std::string warn = rt.settings().loadFile(engine::Settings::defaultFile());
        if (!warn.empty()) rt.log().warning(warn);
        engine::physics::install(rt);
        g->view = std::make_unique<DesktopView>(*g_window, rt, DesktopArgs{});
        g->view->addModuleLayers();
        loadStartScene(rt, DesktopArgs{});
        g->loop = std::make_unique<WindowLoop>(*g_window, rt, *g->view,
                                               rt.settings().getBool("pauseWhenUnfocused"), nowSeconds);
        g->store.watch(rt.prefs().file());
        g->store.watch(engine::Settings::defaultFile());
        if (web::storeHeldElsewhere())
            rt.notify(
                "Vellaria is already open in another tab with this saved progress. This tab does not save "
                "anything: close it and carry on in the other one.");
        g->loop->start();
    } catch (const std::exception& e) {
        fault(e.what());
        return false;
    }
    // A bad file found at the start was set aside: keep that in IndexedDB too.
    web::flushStore();
    g_game = g.release();
    return true;
}

void endGame() {
    if (!g_game) return;
    try {
        g_game->rt->shutdown();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "vellaria: %s\n", e.what());
    }
    g_game->store.flushIfChanged();
    delete g_game;
    g_game = nullptr;
}

// For the page and its tests: how many passes ran (and below: the scene in play, its objects).
// clang-format off
EM_JS(void, vellaria_count_frame, (), { Module.vellariaFrames = (Module.vellariaFrames || 0) + 1; });
// clang-format on

void animationFrame() {
    if (!g_game) return;
    vellaria_count_frame();
    bool goesOn = true;
    try {
        goesOn = g_game->loop->pass();
    } catch (const std::exception& e) {
        fault(e.what());
        goesOn = false;
    }
    g_game->store.flushIfChanged();
    if (goesOn) return;
    const bool quitAsked = g_game->rt->quitRequested();
    endGame();
    if (!quitAsked || !startGame()) emscripten_cancel_main_loop();
}

void storeReady() {
    engine::WindowOptions wo;
    wo.gles = true; // WebGL 2
    double cssW = 0, cssH = 0;
    emscripten_get_element_css_size("#canvas", &cssW, &cssH);
    if (cssW >= 1 && cssH >= 1) {
        wo.width = int(cssW);
        wo.height = int(cssH);
    }
    g_window = new engine::GlWindow();
    std::string error;
    if (!g_window->open(wo, error)) {
        fault(error);
        return;
    }
    std::fprintf(stderr, "vellaria: %s\n", g_window->describe().c_str());
    if (!startGame()) return;
    // 0: the browser's own pace (requestAnimationFrame); do not simulate an endless loop, so
    // this returns into the browser's event loop.
    emscripten_set_main_loop(animationFrame, 0, 0);
}

} // namespace

extern "C" EMSCRIPTEN_KEEPALIVE const char* vellaria_active_scene() {
    static std::string name;
    const engine::Scene* s = g_game ? g_game->rt->activeScene() : nullptr;
    name = s ? s->name() : "";
    return name.c_str();
}

// 1 when the object at `path` in the scene in play is switched on, 0 when off, -1 when there is none.
extern "C" EMSCRIPTEN_KEEPALIVE int vellaria_object_active(const char* path) {
    engine::Scene* s = g_game ? g_game->rt->activeScene() : nullptr;
    engine::GameObject* o = s && path ? s->find(path) : nullptr;
    return o ? int(o->activeInHierarchy()) : -1;
}

// "x y z fx fz": where the object at `path` stands and which way it faces on the ground, "" when
// there is none.
extern "C" EMSCRIPTEN_KEEPALIVE const char* vellaria_object_place(const char* path) {
    static std::string text;
    engine::Scene* s = g_game ? g_game->rt->activeScene() : nullptr;
    engine::GameObject* o = s && path ? s->find(path) : nullptr;
    text.clear();
    if (o) {
        const engine::Vec3 p = o->position(), f = o->rotation().forward();
        char buf[160];
        std::snprintf(buf, sizeof buf, "%.3f %.3f %.3f %.4f %.4f", p.x, p.y, p.z, f.x, f.z);
        text = buf;
    }
    return text.c_str();
}

int main() {
    web::openStore(storeReady);
    return 0;
}
