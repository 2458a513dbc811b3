// What the window loop and the screenshot mode share: one runtime seen through the window, its
// render lists, the 3D renderer and the layers of the other desktop modules (sound, UI).
#pragma once

#include "engine/render/desktop_layer.hpp"
#include "engine/render/frame_stats.hpp"
#include "engine/render/gl_window.hpp"
#include "engine/render/render_lists.hpp"
#include "engine/render/scene_renderer.hpp"

#include <memory>
#include <string>
#include <vector>

union SDL_Event;

namespace engine {
class Runtime;
}

struct DesktopArgs {
    std::string screenshot; // PNG to write, "" = play
    double after = 1.0;     // seconds of fixed-step frames before the screenshot
    std::string scenario;
    int level = 0;
    std::string scene;
    bool gles = false;
    bool noShadows = false;
    std::string assets;
    std::string prefs;
    int width = 1280, height = 720; // screenshot size (--size WxH)
    int mode = 1;                   // --mode with --level: 1 simulation, 0 arcade
    std::string camera;             // --camera VIEW: the chase camera's view for a screenshot
};

// Points a UI layer at the fonts the installed data carries (app/data_dir.hpp).
void useDataFonts(engine::DesktopLayer& layer);

// Parses argv; returns "" or the fault.
std::string parseDesktopArgs(int argc, char** argv, DesktopArgs& out);

class DesktopView {
public:
    DesktopView(engine::GlWindow& window, engine::Runtime& rt, const DesktopArgs& args);
    ~DesktopView();

    // Adds the sound and UI layers (UI last: it draws on top and sees events first).
    void addModuleLayers();
    // Offers an event to the layers, topmost first; true when one consumed it.
    bool handleEvent(const SDL_Event& e);
    // One runtime frame of `frameTime` seconds: layers write their inputs, the runtime runs,
    // particles advance by the frame's scaled time.
    void frame(double frameTime, bool backKey);
    // A line shown over everything by the UI layer (empty: none).
    void setNotice(const std::string& text);
    // Draws the 3D view and the layers into the bound framebuffer.
    void draw(int width, int height);
    // The frame-time display (setting render.frameTime, key F3): fed the time from the last swap
    // to this one after each swap.
    void setFrameTimesShown(bool on);
    bool frameTimesShown() const { return m_frameTimesShown; }
    void swapped(double ms);
    // True while a layer answers Escape itself (the settings screen).
    bool takesEscape() const;
    // F11 changed the window: the setting follows (and is saved).
    void fullscreenToggled(bool on);
    // Applies a setting the player changed to what the view owns (window, renderer).
    void applySetting(const std::string& key);

    engine::RenderLists& lists() { return m_lists; }
    engine::SceneRenderer& renderer() { return *m_renderer; }
    engine::Runtime& runtime() { return m_rt; }

private:
    engine::GlWindow& m_window;
    engine::Runtime& m_rt;
    engine::RenderLists m_lists;
    std::unique_ptr<engine::SceneRenderer> m_renderer;
    std::vector<std::unique_ptr<engine::DesktopLayer>> m_layers;
    bool m_frameTimesShown = false;
    engine::FrameTimeMeter m_meter;
};

// The interactive game and the screenshot mode.
// Loads the scene the arguments ask for: a level (writing its number and mode to the store), a
// named scene, or the start scene. A level or scene other than the start scene is reached through
// the start scene, which carries the objects that live across loads (the host bridge), as a player
// reaches it. Throws on a project without scenes.
void loadStartScene(engine::Runtime& rt, const DesktopArgs& args);

int runWindowed(const DesktopArgs& args);
int runScreenshot(const DesktopArgs& args);
// Where F12 screenshots go: the XDG pictures folder when it exists, else the working folder.
std::string screenshotFolder();
