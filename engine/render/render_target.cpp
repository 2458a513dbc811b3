/*
 * Owns one framebuffer and its colour and depth storage from constructor to destructor, both of
 * which need a current GL context. A caller binds it, draws, then reads the pixels back or
 * unbinds.
 */
#include "engine/render/render_target.hpp"

#include <cstring>
#include <stdexcept>

namespace engine {

RenderTarget::RenderTarget(int width, int height) : m_w(width), m_h(height) {
    glGenFramebuffers(1, &m_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glGenRenderbuffers(1, &m_colour);
    glBindRenderbuffer(GL_RENDERBUFFER, m_colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_colour);
    glGenRenderbuffers(1, &m_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_depth);
    GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    // Framebuffer 0 is left bound, not the caller's earlier one, even when the next line throws.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) throw std::runtime_error("off-screen framebuffer is not complete");
}

RenderTarget::~RenderTarget() {
    glDeleteFramebuffers(1, &m_fbo);
    glDeleteRenderbuffers(1, &m_colour);
    glDeleteRenderbuffers(1, &m_depth);
}

void RenderTarget::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, m_fbo);
    glViewport(0, 0, m_w, m_h);
}

// The viewport set by bind() stays, so set the window's own before drawing there.
void RenderTarget::unbind() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void RenderTarget::read(std::vector<uint8_t>& rgba) const {
    std::vector<uint8_t> rows(size_t(m_w) * m_h * 4);
    rgba.resize(rows.size());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, m_fbo);
    // No padding between rows, as the size of the buffer assumes.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, m_w, m_h, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL gives the bottom row first, so rows are copied in reverse: with height 3, row 0 comes
    // from row 2.
    for (int y = 0; y < m_h; ++y)
        std::memcpy(&rgba[size_t(y) * m_w * 4], &rows[size_t(m_h - 1 - y) * m_w * 4], size_t(m_w) * 4);
}

} // namespace engine
