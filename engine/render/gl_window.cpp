/*
 * Opens an SDL window with an OpenGL context, presents its back buffer and reads it back for
 * screenshots. open() works in a fixed order: video subsystem, context attributes, window,
 * context, function loading, swap interval. Each stage builds on the one before, and the
 * destructor undoes them in reverse. Reading pixels and describe() need that context current on
 * the calling thread.
 */
#include "engine/render/gl_window.hpp"

#include "engine/render/gl.hpp"

#include <SDL.h>
#include <cstdlib>
#include <cstring>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace engine {

// Each guard matches a stage open() may not have reached, so a partly opened window is released as
// well.
GlWindow::~GlWindow() {
    if (m_context) SDL_GL_DeleteContext(m_context);
    if (m_window) SDL_DestroyWindow(m_window);
    if (m_sdlInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool GlWindow::displayAvailable() {
    // A variable that is set but empty counts as missing.
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

// SDL reads the variable when video starts, so a later call has no effect. The overwrite can
// replace only an empty value.
void GlWindow::useOffscreenWithoutDisplay() {
    if (!displayAvailable()) setenv("SDL_VIDEODRIVER", "offscreen", 1);
}

bool GlWindow::open(const WindowOptions& opts, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start video: ") + SDL_GetError();
        return false;
    }
    // Recorded before a later step can fail, so the destructor balances the init.
    m_sdlInit = true;
    m_gles = opts.gles;
    // Attributes shape the window's pixel format, so they are cleared and set before
    // SDL_CreateWindow.
    SDL_GL_ResetAttributes();
    if (m_gles) {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    } else {
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    }
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (opts.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (opts.hidden) flags |= SDL_WINDOW_HIDDEN;
    m_window = SDL_CreateWindow(opts.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                opts.width, opts.height, flags);
    if (!m_window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
    }
    m_context = SDL_GL_CreateContext(m_window);
    if (!m_context) {
        error = std::string("cannot make an OpenGL ") + (m_gles ? "ES 3.0" : "3.3 core") +
                " context: " + SDL_GetError();
        SDL_DestroyWindow(m_window);
        m_window = nullptr;
        return false;
    }
    SDL_GL_MakeCurrent(m_window, m_context);
    // The function lookup needs the context made current just above.
    auto load = reinterpret_cast<GLADloadfunc>(SDL_GL_GetProcAddress);
    int version = m_gles ? gladLoadGLES2(load) : gladLoadGL(load);
    if (!version) {
        error = "cannot load the OpenGL functions";
        return false;
    }
    setVsync(opts.vsync);
    return true;
}

void GlWindow::drawableSize(int& w, int& h) const {
    SDL_GL_GetDrawableSize(m_window, &w, &h);
}

void GlWindow::swap() {
    SDL_GL_SwapWindow(m_window);
}

void GlWindow::toggleFullscreen() {
    m_fullscreen = !m_fullscreen;
    SDL_SetWindowFullscreen(m_window, m_fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

std::string GlWindow::setVsync(const std::string& mode) {
    if (mode == "off") {
        SDL_GL_SetSwapInterval(0);
        return "off";
    }
    // SDL returns non-zero where late swaps are unsupported; control then falls through to plain
    // vsync.
    if (mode == "adaptive" && SDL_GL_SetSwapInterval(-1) == 0) return "adaptive";
    SDL_GL_SetSwapInterval(1);
    return "on";
}

void GlWindow::readPixels(std::vector<uint8_t>& rgba, int& w, int& h) const {
    drawableSize(w, h);
    rgba.assign(size_t(w) * h * 4, 0);
    // Holds GL's bottom-up image for flipping: with h = 3, output row 0 is copied from row 2 here.
    std::vector<uint8_t> rows(rgba.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL rows start at the bottom.
    for (int y = 0; y < h; ++y)
        std::memcpy(&rgba[size_t(y) * w * 4], &rows[size_t(h - 1 - y) * w * 4], size_t(w) * 4);
}

std::string GlWindow::describe() const {
    auto s = [](GLenum e) {
        const GLubyte* v = glGetString(e);
        return v ? std::string(reinterpret_cast<const char*>(v)) : std::string("?");
    };
    return s(GL_RENDERER) + ", " + s(GL_VERSION);
}

bool writePng(const std::string& path, int w, int h, const std::vector<uint8_t>& rgba) {
    // The encoder reads w * h * 4 bytes, so a shorter buffer is refused; extra bytes are ignored.
    if (w <= 0 || h <= 0 || rgba.size() < size_t(w) * h * 4) return false;
    return stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4) != 0;
}

} // namespace engine
