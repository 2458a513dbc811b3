// One hidden GL window per test program, made on first use (SDL's offscreen driver when there is
// no display). Tests that need GL skip with the reason when none can be made.
#pragma once

#include "engine/render/gl_window.hpp"

#include <memory>
#include <string>

namespace testsupport {

struct TestWindowSize {
    int width = 320, height = 180;
    bool resizable = true;
};

// The window (or null, with `why` saying why not). The size counts only on the first call.
inline engine::GlWindow* testGlWindow(std::string& why, TestWindowSize size = {}) {
    static std::unique_ptr<engine::GlWindow> window;
    static std::string failure;
    static bool tried = false;
    if (!tried) {
        tried = true;
        engine::GlWindow::useOffscreenWithoutDisplay();
        auto w = std::make_unique<engine::GlWindow>();
        engine::WindowOptions o;
        o.hidden = true;
        o.width = size.width;
        o.height = size.height;
        o.resizable = size.resizable;
        o.vsync = "off";
        if (w->open(o, failure)) window = std::move(w);
    }
    why = failure;
    return window.get();
}

} // namespace testsupport
