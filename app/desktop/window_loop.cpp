/*
 * Runs the game one pass at a time at the caller's pace. A pass first drains the SDL events: focus
 * and minimise changes set m_clock, a few keys are handled here and other events go to the view.
 * It then runs a view frame if the clock is running, and draws unless minimised. m_backKey and
 * m_shot carry a key press from the event loop to the later step that clears them. Call start()
 * before the first pass, because elapsed time is counted from m_last.
 */
#include "app/desktop/window_loop.hpp"

#include "app/desktop/desktop_app.hpp"
#include "engine/core/log.hpp"
#include "engine/core/runtime.hpp"
#include "engine/core/settings.hpp"
#include "engine/render/gl_window.hpp"

#include <SDL.h>
#include <ctime>
#include <utility>
#include <vector>

namespace {

std::string timestampedName() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, "vellaria-%Y%m%d-%H%M%S.png", &tm);
    return buf;
}

} // namespace

WindowLoop::WindowLoop(engine::GlWindow& window, engine::Runtime& rt, DesktopView& view,
                       bool pauseWhenUnfocused, std::function<double()> now)
    : m_window(window), m_rt(rt), m_view(view), m_clock(pauseWhenUnfocused), m_now(std::move(now)) {}

bool WindowLoop::pass() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) return false;
        if (e.type == SDL_WINDOWEVENT) {
            switch (e.window.event) {
            case SDL_WINDOWEVENT_FOCUS_LOST:
                m_clock.setFocused(false);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                m_clock.setFocused(true);
                break;
            case SDL_WINDOWEVENT_MINIMIZED:
#ifdef __EMSCRIPTEN__
            case SDL_WINDOWEVENT_HIDDEN: // the page's tab was left or the browser minimised
#endif
                m_clock.setMinimised(true);
                break;
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED:
            case SDL_WINDOWEVENT_SHOWN:
                m_clock.setMinimised(false);
                break;
            default:
                break;
            }
            m_view.handleEvent(e);
            continue;
        }
        // Asked for each event, so input queued behind a focus-gained event in the same pass can
        // already get through.
        if (m_clock.heldForFocus() && engine::FrameClock::isPlayerInput(e))
            continue; // made while the game was held: dropped, not replayed later
        // Repeats fall through to the view, so holding F11 toggles once.
        if (e.type == SDL_KEYDOWN && !e.key.repeat) {
            SDL_Keycode k = e.key.keysym.sym;
            if (k == SDLK_F11) {
                m_window.toggleFullscreen();
                m_view.fullscreenToggled(m_window.fullscreen());
                continue;
            }
            if (k == SDLK_F12 && !screenshotFolder.empty()) {
                m_shot = true;
                continue;
            }
            if (k == SDLK_F3) {
                m_view.setFrameTimesShown(!m_view.frameTimesShown());
                continue;
            }
            if ((k == SDLK_ESCAPE || k == SDLK_AC_BACK) && !m_view.takesEscape()) {
                m_backKey = true;
                continue;
            }
        }
        m_view.handleEvent(e);
    }

    const double now = m_now();
    const double elapsed = now - m_last;
    // Moved on in paused passes too, so their time is not counted into the first frame after the
    // pause.
    m_last = now;
    const bool paused = !m_clock.running();
    if (!paused) {
        m_view.frame(engine::FrameClock::frameTime(elapsed), m_backKey);
        // Cleared only once a frame has received it: a press noted while paused waits for the next
        // running frame.
        m_backKey = false;
        if (m_rt.quitRequested()) return false;
    }
    if (m_clock.minimised()) {
        m_wait = Wait::Minimised;
        return true;
    }
    const bool held = m_clock.heldForFocus();
    if (held != m_noticeShown) {
        m_view.setNotice(held ? "Paused: click the window to resume" : "");
        m_noticeShown = held;
    }
    int w = 0, h = 0;
    m_window.drawableSize(w, h);
    m_view.draw(w, h);
    // Read before the swap, since the back buffer's contents are undefined afterwards. A shot
    // asked for while minimised waits for the next drawn pass.
    if (m_shot) {
        m_shot = false;
        std::vector<uint8_t> rgba;
        int pw = 0, ph = 0;
        m_window.readPixels(rgba, pw, ph);
        std::string path = screenshotFolder + "/" + timestampedName();
        if (engine::writePng(path, pw, ph, rgba))
            m_rt.log().write("screenshot saved to " + path);
        else
            m_rt.log().warning("screenshot: cannot write " + path);
    }
    m_window.swap();
    // The player's frame-rate cap: the rest of the frame's share of a second is slept away.
    if (const int cap = m_rt.settings().getInt("display.fpsCap"); cap > 0) {
        // With a cap of 50 a frame may take 20 ms: if 7.5 ms have gone since `now`, 12.5 remain
        // and SDL_Delay gets 12, the fraction dropped. A remainder of 1 ms or less is not slept.
        const double left = 1.0 / cap - (m_now() - now);
        if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000));
    }
    const double swappedAt = m_now();
    if (m_lastSwap >= 0) m_view.swapped(1000.0 * (swappedAt - m_lastSwap));
    m_lastSwap = swappedAt;
    m_wait = held ? Wait::Held : paused ? Wait::Paused : Wait::None;
    return true;
}
