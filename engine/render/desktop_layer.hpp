// Layers of the desktop program: each gets the window's SDL events and draws after the 3D view.
// The window loop (engine/render) owns the layers in the order added; the UI layer (engine/ui)
// is added last so it draws on top and sees events first.
#pragma once

#include <functional>
#include <string>

union SDL_Event;
struct SDL_Window;

namespace engine {

class Runtime;

// The window a layer sets itself up on (given to the modules' layer factories).
struct DesktopContext {
    SDL_Window* window = nullptr;
    void* glContext = nullptr;                     // SDL_GLContext, current on the main thread
    bool gles = false;                             // GLES 3.0 context instead of GL 3.3 core
    const char* glslVersion = "#version 330 core"; // "#version 300 es" on GLES
    Runtime* runtime = nullptr;
};

class DesktopLayer {
public:
    virtual ~DesktopLayer() = default;
    // Return true when the event was consumed (no layer below sees it).
    virtual bool handleEvent(const SDL_Event&) { return false; }
    // Called every rendered frame after the 3D scene, with the drawable size in pixels.
    virtual void draw(int /*width*/, int /*height*/) {}
    // Called once per runtime frame before Runtime::frame(), to write inputs.
    virtual void beforeFrame() {}
    // A line the window wants shown over everything (empty: none), e.g. while it waits for focus.
    virtual void setNotice(const std::string& /*text*/) {}
    // The frame-time display's line, drawn small in the top left corner (empty: none).
    virtual void setFrameTimes(const std::string& /*text*/) {}
    // True while the layer shows something Escape answers itself (the settings screen): the window
    // then hands Escape to the layers instead of making it the back key.
    virtual bool takesEscape() const { return false; }
    // Told with the key of each setting the player changed (the window applies what it owns).
    std::function<void(const std::string&)> onSettingChanged;
};

} // namespace engine
