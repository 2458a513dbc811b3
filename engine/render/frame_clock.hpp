// When the window loop runs a runtime frame and how long it is: real elapsed time, clamped to
// 1/20 s so a stall (a dragged window, a breakpoint) does not throw vehicles through walls. The
// world holds while the window is minimised, and while it has lost the focus unless the player
// turned "pauseWhenUnfocused" off; the game's own time scale is never touched.
#pragma once

namespace engine {

class FrameClock {
public:
    static constexpr double kMaxFrame = 1.0 / 20;

    explicit FrameClock(bool pauseWhenUnfocused = true) : m_pauseUnfocused(pauseWhenUnfocused) {}

    void setFocused(bool on) { m_focused = on; }
    void setMinimised(bool on) { m_minimised = on; }
    bool minimised() const { return m_minimised; }
    // True while runtime frames should run.
    bool running() const { return !m_minimised && (m_focused || !m_pauseUnfocused); }
    // The frame time for `elapsed` real seconds since the last frame.
    static double frameTime(double elapsed) { return elapsed < 0 ? 0 : (elapsed > kMaxFrame ? kMaxFrame : elapsed); }

private:
    bool m_pauseUnfocused;
    bool m_focused = true;
    bool m_minimised = false;
};

} // namespace engine
