// Shared pieces of the UI tests: a runtime with a scene built in code, helpers that place UI
// objects, a behaviour whose handlers count presses, and one hidden GL window for the run.
#pragma once

#include "engine/core/behaviour.hpp"
#include "engine/core/components.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/scene.hpp"

#include <SDL.h>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GlWindow;
}

namespace uitest {

// Counts its handler calls by name ("Hit 3", "Other").
class PressProbe : public engine::Behaviour {
public:
    void Hit(int i) { ++calls["Hit " + std::to_string(i)]; }
    void Other() { ++calls["Other"]; }
    std::map<std::string, int> calls;
    VEL_BEHAVIOUR(PressProbe)
};

struct Placement {
    float anchor[2] = {0.5f, 0.5f};
    float pivot[2] = {0.5f, 0.5f};
    float offset[2] = {0, 0};
    float size[2] = {100, 40};
};

// A quiet runtime in scenario mode on the game's own scenes, its store at `prefsFile`.
std::unique_ptr<engine::Runtime> gameRuntime(const std::string& prefsFile);

class UiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A new, not yet active scene with a stretched "Canvas" root; ui() adds under it.
    void beginScene();
    engine::GameObject& ui(const std::string& name, const Placement& p, engine::GameObject* parent = nullptr);
    // A button bound to the probe's Hit(arg).
    engine::Button& button(const std::string& name, const Placement& p, int arg,
                           engine::GameObject* parent = nullptr);
    engine::Image& panel(const std::string& name, const Placement& p, bool blocks,
                         engine::GameObject* parent = nullptr);
    void activate();
    int hits(int arg) const;

    std::string dir;
    std::unique_ptr<engine::Runtime> rt;
    std::unique_ptr<engine::Scene> pending;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* probeObj = nullptr;
    PressProbe* probe = nullptr;
};

// The run's hidden GL window (1280 x 720), or null with the reason.
engine::GlWindow* glWindow(std::string& why);
#define REQUIRE_GL()                                                                                         \
    do {                                                                                                     \
        std::string why_;                                                                                    \
        if (!uitest::glWindow(why_)) GTEST_SKIP() << "no OpenGL context: " << why_;                          \
    } while (0)

// Synthetic SDL events.
SDL_Event mouseButton(bool down, int x, int y, uint32_t windowId = 0);
SDL_Event key(bool down, SDL_Keycode sym, uint16_t mod = KMOD_NONE);

// The back buffer as RGBA rows from the top.
struct Pixels {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    const uint8_t* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }
};
Pixels readBack();

} // namespace uitest
