#pragma once
// Stepped routines as C++20 coroutines. A component starts one with StartCoroutine; it runs
// at once up to its first wait, then the engine resumes it after the wait is over:
//   co_await WaitSeconds{0.5f};  // game time (stalls while the time scale is 0 or paused)
//   co_await NextFrame{};        // the next frame, after the every-frame hooks
//   co_await WaitFixed{};        // after the next physics step
//   co_await WaitUntil{[&]{ return done; }};
//   co_await OtherRoutine();     // runs a nested routine to its end
// A routine stops when its owner is deactivated or destroyed, and waits (is not resumed) while
// the engine is paused unless its owner runs while paused (ProcessMode::Always).
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace eng {

class Routine {
public:
    enum class Wait { None, Seconds, Frame, Fixed, Until, Child };
    struct promise_type {
        Wait wait = Wait::None;
        double until = 0.0;              // game time, for Seconds
        std::int64_t frame = 0;          // frame counter at the wait, for Frame
        std::function<bool()> predicate; // for Until
        std::coroutine_handle<promise_type> child;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (m_handle) m_handle.destroy();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (m_handle) m_handle.destroy();
    }

    bool Done() const { return !m_handle || m_handle.done(); }
    Handle handle() const { return m_handle; }

    // Awaiting a nested routine: it starts at once; the caller resumes when it ends.
    bool await_ready() {
        if (!m_handle) return true;
        m_handle.resume();
        return m_handle.done();
    }
    void await_suspend(Handle parent) {
        parent.promise().wait = Wait::Child;
        parent.promise().child = m_handle;
    }
    void await_resume() {}

    // Resumes the routine (or its innermost nested routine) if its wait is over.
    // `fixedPhase` is true right after a physics step. Returns true when finished.
    static bool Advance(Handle h, bool fixedPhase, double now, std::int64_t frame);

private:
    Handle m_handle;
};

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitFixed {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = Routine::Wait::Fixed; }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate && predicate(); }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = Routine::Wait::Until;
        h.promise().predicate = predicate;
    }
    void await_resume() const noexcept {}
};

} // namespace eng
