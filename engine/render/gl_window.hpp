// The SDL window and its OpenGL context: GL 3.3 core, or GLES 3.0 when asked. Without a display
// SDL's offscreen driver (EGL) can stand in for drawing screenshots.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title = "Vellaria";
    int width = 1280, height = 720;
    bool gles = false;
    bool hidden = false; // tests and screenshots may draw without showing the window
    bool resizable = true;
    std::string vsync = "on"; // "off", "on", "adaptive"
};

class GlWindow {
public:
    GlWindow() = default;
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // True when an X11 or Wayland display is named, or a video driver is forced.
    static bool displayAvailable();
    // Selects SDL's offscreen driver when no display is there (call before open()).
    static void useOffscreenWithoutDisplay();

    // Opens the window and makes its context current; on failure returns false with the reason.
    bool open(const WindowOptions& opts, std::string& error);
    bool isOpen() const { return m_window != nullptr; }
    SDL_Window* sdl() const { return m_window; }
    void* context() const { return m_context; }
    bool gles() const { return m_gles; }
    void drawableSize(int& w, int& h) const;
    void swap();
    void toggleFullscreen();
    bool fullscreen() const { return m_fullscreen; }
    // Applies "off", "on" or "adaptive" (adaptive falls back to on where unsupported). Returns the
    // mode in effect.
    std::string setVsync(const std::string& mode);
    // Reads the back buffer as RGBA rows from the top.
    void readPixels(std::vector<uint8_t>& rgba, int& w, int& h) const;
    // GL_RENDERER and GL_VERSION of the context.
    std::string describe() const;

private:
    SDL_Window* m_window = nullptr;
    void* m_context = nullptr;
    bool m_gles = false;
    bool m_fullscreen = false;
    bool m_sdlInit = false;
};

// Writes RGBA rows (top first) as a PNG; false when the file cannot be written.
bool writePng(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba);

} // namespace engine
