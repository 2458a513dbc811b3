// An off-screen framebuffer (colour + depth) to draw a frame of a fixed size into, whatever the
// window shows: screenshots, tests and benchmarks.
#pragma once

#include "engine/render/gl.hpp"

#include <cstdint>
#include <vector>

namespace engine {

class RenderTarget {
public:
    RenderTarget(int width, int height);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    void bind() const;    // draw into it (also sets the viewport)
    static void unbind(); // back to the window
    int width() const { return m_w; }
    int height() const { return m_h; }
    GLuint fbo() const { return m_fbo; }
    // Colour as RGBA rows from the top.
    void read(std::vector<uint8_t>& rgba) const;

private:
    int m_w, m_h;
    GLuint m_fbo = 0, m_colour = 0, m_depth = 0;
};

} // namespace engine
