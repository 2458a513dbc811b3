// When the window loop runs a runtime frame and how long it is: real elapsed time, clamped to
// 1/20 s so a stall (a dragged window, a breakpoint) does not throw vehicles through walls. The
// world holds while the window is minimised, and while it has lost the focus unless the player
// turned "pauseWhenUnfocused" off; the game's own time scale is never touched. While it holds
// for the lost focus the window says so, is redrawn only a few times a second, and the player's
// presses are dropped, not kept for later.
#pragma once

#include <SDL.h>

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
    // True while the world holds only because the window lost the focus.
    bool heldForFocus() const { return !m_minimised && !m_focused && m_pauseUnfocused; }
    // Presses, pointer moves, keys and pad input: what the window drops while held for focus.
    static bool isPlayerInput(const SDL_Event& e) {
        switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL:
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION:
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
        case SDL_JOYAXISMOTION:
        case SDL_JOYHATMOTION:
            return true;
        default:
            return false;
        }
    }
    // How long the window waits between its redraws while held for focus, milliseconds.
    static constexpr int kHeldRedrawMs = 250;
    // The frame time for `elapsed` real seconds since the last frame.
    static double frameTime(double elapsed) {
        return elapsed < 0 ? 0 : (elapsed > kMaxFrame ? kMaxFrame : elapsed);
    }

private:
    bool m_pauseUnfocused;
    bool m_focused = true;
    bool m_minimised = false;
};

} // namespace engine
