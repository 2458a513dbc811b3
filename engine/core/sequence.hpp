// Timed sequences: C++20 coroutines that wait in scaled seconds.
//
//     engine::Sequence LevelCompleteManager::LC() {
//         co_await engine::wait(3.0);   // 3 s of scaled time; held while the time scale is 0
//         LevelComplete->setActive(true);
//     }
//     ...
//     startSequence("LC", LC());        // runs to its first wait at once
//
// wait(0) resumes on the next frame. A sequence is owned by the behaviour that started it and
// ends (its frame is destroyed, locals included) when that behaviour's object is switched off or
// destroyed, or by stopSequence(). Sequences resume in the "timed sequences" phase of the frame,
// in the order they were started. An exception thrown inside ends that sequence only; the
// runtime logs it with the object's path.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>

namespace engine {

class Sequence {
public:
    struct promise_type {
        double resumeAt = 0;          // scaled time at which to resume
        std::int64_t resumeFrame = 0; // earliest frame number at which to resume
        bool unscaled = false;        // waitUnscaled: resumeAt is in unscaled time
        std::exception_ptr error;

        Sequence get_return_object() {
            return Sequence{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Sequence() = default;
    explicit Sequence(Handle h) : m_h(h) {}
    Sequence(Sequence&& o) noexcept : m_h(o.m_h) { o.m_h = {}; }
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            if (m_h) m_h.destroy();
            m_h = o.m_h;
            o.m_h = {};
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    ~Sequence() {
        if (m_h) m_h.destroy();
    }

    Handle handle() const { return m_h; }
    Handle release() {
        Handle h = m_h;
        m_h = {};
        return h;
    }

private:
    Handle m_h;
};

// Awaitable returned by wait(): suspends until `seconds` of scaled time have passed (at least one
// frame). Only usable inside a Sequence.
struct WaitScaled {
    double seconds;
    bool unscaled = false;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Sequence::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};

inline WaitScaled wait(double seconds) {
    return WaitScaled{seconds, false};
}
// Real (frame) time, not affected by the time scale.
inline WaitScaled waitUnscaled(double seconds) {
    return WaitScaled{seconds, true};
}

} // namespace engine
