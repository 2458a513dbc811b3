/*
 * Builds the runtimes, scenes, input events and pixel reads that UI tests share. SetUp gives a
 * test an empty directory, a quiet runtime and a pending scene holding a canvas and a probe.
 * Widgets are added to that scene, activate() hands it to the runtime, and presses on bound
 * buttons show up as counts that hits() reads back from the probe. The event builders and
 * readBack() are free functions that need no fixture.
 */
#include "tests/ui/ui_fixture.hpp"

#include "engine/core/log.hpp"
#include "engine/render/gl_window.hpp"

#include "tests/support/gl_window.hpp"

#include <filesystem>
#include <unistd.h>

namespace uitest {

// Bindings name a handler by string, as button() does with "Hit", so a handler renamed in the
// class has to be renamed here and there too.
VEL_CLASS_TABLE(PressProbe, VEL_HANDLER(Hit), VEL_HANDLER(Other))

std::unique_ptr<engine::Runtime> gameRuntime(const std::string& prefsFile) {
    engine::Runtime::Options o;
    o.assetsDir = VELLARIA_ASSETS_DIR;
    o.prefsFile = prefsFile;
    o.scenarioMode = true;
    auto rt = std::make_unique<engine::Runtime>(o);
    rt->log().quiet = rt->journal().quiet = true;
    return rt;
}

void UiTest::SetUp() {
    // Process id plus test name keeps tests that run at the same time in separate processes out of
    // each other's preferences.
    dir = (std::filesystem::temp_directory_path() /
           ("vellaria-ui-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name()))
              .string();
    // A run that died before TearDown may have left a directory under a reused process id; stale
    // preferences would leak into this test.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Runtime::Options o;
    o.prefsFile = dir + "/prefs.json";
    o.scenarioMode = true;
    rt = std::make_unique<engine::Runtime>(o);
    rt->log().quiet = true;
    rt->journal().quiet = true;
    beginScene();
}

void UiTest::TearDown() {
    // Scene and runtime go before the directory, so nothing of theirs outlives the place where the
    // preferences file lives.
    pending.reset();
    rt.reset();
    std::filesystem::remove_all(dir);
}

// Calling this again replaces a scene still pending and points canvas, probeObj and probe at new
// objects, so counts start from zero.
void UiTest::beginScene() {
    pending = std::make_unique<engine::Scene>("UiTest", 0);
    canvas = &pending->createObject("Canvas");
    canvas->add<engine::UiRect>().stretch = true;
    probeObj = &pending->createObject("Probe");
    probe = static_cast<PressProbe*>(engine::makeBehaviour(PressProbe::staticClassInfo()));
    // The object takes ownership here; probe stays a plain pointer, valid only as long as the
    // scene that holds the object.
    probeObj->addComponent(std::unique_ptr<engine::Component>(probe));
}

engine::GameObject& UiTest::ui(const std::string& name, const Placement& p, engine::GameObject* parent) {
    // Until activate() the object joins the pending scene, afterwards the runtime's active one. A
    // null parent means the canvas.
    engine::GameObject& o = pending ? pending->createObject(name, parent ? parent : canvas)
                                    : rt->activeScene()->createObject(name, parent ? parent : canvas);
    auto& r = o.add<engine::UiRect>();
    for (int i = 0; i < 2; ++i) {
        r.anchor[i] = p.anchor[i];
        r.pivot[i] = p.pivot[i];
        r.offset[i] = p.offset[i];
        r.size[i] = p.size[i];
    }
    return o;
}

engine::Button& UiTest::button(const std::string& name, const Placement& p, int arg,
                               engine::GameObject* parent) {
    engine::GameObject& o = ui(name, p, parent);
    o.add<engine::Image>().colour = {0.2f, 0.5f, 0.9f, 1};
    auto& b = o.add<engine::Button>();
    engine::ButtonBinding bind;
    // Every button targets the one probe, so arg is what tells them apart: give each its own
    // number to count it separately.
    bind.target = probeObj;
    bind.cls = "PressProbe";
    bind.method = "Hit";
    bind.hasArg = true;
    bind.arg = arg;
    b.bindings.push_back(bind);
    return b;
}

engine::Image& UiTest::panel(const std::string& name, const Placement& p, bool blocks,
                             engine::GameObject* parent) {
    engine::GameObject& o = ui(name, p, parent);
    auto& img = o.add<engine::Image>();
    img.colour = {0, 0, 0, 0.5f};
    img.blocksInput = blocks;
    return img;
}

void UiTest::activate() {
    // The move leaves pending null, which is what switches ui() over to the active scene.
    rt->activateScene(std::move(pending));
}

int UiTest::hits(int arg) const {
    // The key must match the one PressProbe::Hit builds: arg 3 looks up "Hit 3". A button never
    // pressed has no entry and counts as 0.
    auto it = probe->calls.find("Hit " + std::to_string(arg));
    return it == probe->calls.end() ? 0 : it->second;
}

engine::GlWindow* glWindow(std::string& why) {
    return testsupport::testGlWindow(why, {1280, 720, false});
}

SDL_Event mouseButton(bool down, int x, int y, uint32_t windowId) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.windowID = windowId;
    e.button.which = 0;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event key(bool down, SDL_Keycode sym, uint16_t mod) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    switch (sym) { // without a video subsystem SDL has no key map to ask
    case SDLK_UP:
        e.key.keysym.scancode = SDL_SCANCODE_UP;
        break;
    case SDLK_DOWN:
        e.key.keysym.scancode = SDL_SCANCODE_DOWN;
        break;
    case SDLK_LEFT:
        e.key.keysym.scancode = SDL_SCANCODE_LEFT;
        break;
    case SDLK_RIGHT:
        e.key.keysym.scancode = SDL_SCANCODE_RIGHT;
        break;
    case SDLK_SPACE:
        e.key.keysym.scancode = SDL_SCANCODE_SPACE;
        break;
    case SDLK_TAB:
        e.key.keysym.scancode = SDL_SCANCODE_TAB;
        break;
    case SDLK_RETURN:
        e.key.keysym.scancode = SDL_SCANCODE_RETURN;
        break;
    case SDLK_ESCAPE:
        e.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
        break;
    case SDLK_w:
        e.key.keysym.scancode = SDL_SCANCODE_W;
        break;
    default:
        // Letters by the US layout's places.
        e.key.keysym.scancode = sym >= SDLK_a && sym <= SDLK_z
                                    ? static_cast<SDL_Scancode>(SDL_SCANCODE_A + (sym - SDLK_a))
                                    : SDL_GetScancodeFromKey(sym);
    }
    e.key.keysym.mod = mod;
    return e;
}

Pixels readBack() {
    Pixels p;
    std::string why;
    // Without a window the result stays 0 x 0 with no bytes, so check the size before calling
    // at(), which does no bounds check.
    if (engine::GlWindow* w = glWindow(why)) w->readPixels(p.rgba, p.w, p.h);
    return p;
}

} // namespace uitest
