// One pass of the window loop, shared by the desktop program (which loops and sleeps between
// passes) and the browser page (where the browser calls it once per animation frame and nothing
// may block): the window's events, a runtime frame while the world runs, a redraw.
#pragma once

#include "engine/render/frame_clock.hpp"

#include <functional>
#include <string>

class DesktopView;

namespace engine {
class GlWindow;
class Runtime;
} // namespace engine

class WindowLoop {
public:
    // What the caller should do before the next pass.
    enum class Wait {
        None,      // go on at once (vsync paces the loop)
        Minimised, // nothing is drawn: wait a while
        Held,      // held for the lost focus: wait for an event, a few times a second at most
        Paused,    // the world holds but is drawn: a short wait
    };

    // `now` reads a steady clock in seconds.
    WindowLoop(engine::GlWindow& window, engine::Runtime& rt, DesktopView& view, bool pauseWhenUnfocused,
               std::function<double()> now);

    // The game is ready: the first frame lasts from here.
    void start() { m_last = m_now(); }
    // Runs one pass. Returns false when the game ends: the window was closed or the game asked
    // to quit.
    bool pass();
    Wait wait() const { return m_wait; }
    // Where an F12 screenshot goes ("" takes none: the browser has no folder to write to).
    std::string screenshotFolder;

private:
    engine::GlWindow& m_window;
    engine::Runtime& m_rt;
    DesktopView& m_view;
    engine::FrameClock m_clock;
    std::function<double()> m_now;
    double m_last = 0, m_lastSwap = -1;
    bool m_backKey = false, m_shot = false, m_noticeShown = false;
    Wait m_wait = Wait::None;
};
