// Frame routines: C++20 coroutines that start eagerly and wait for frames, time, conditions or children.
#pragma once

#include <coroutine>
#include <functional>
#include <memory>

namespace orbis
{

class Component;

// State shared by a routine and the children it awaits: whether the chain runs or was stopped.
struct RoutineChainState
{
    int Running = 0;
    bool Stopped = false;
};

// A frame routine. Calling a function that returns Routine runs its first step at once; the
// returned object owns the coroutine frame. Host it with Component::StartRoutine, or co_await it
// from another routine (the parent resumes in the step in which the child ends).
class [[nodiscard]] Routine
{
public:
    struct promise_type
    {
        std::coroutine_handle<> Continuation;
        std::shared_ptr<RoutineChainState> Chain = std::make_shared<RoutineChainState>();
        std::shared_ptr<bool> Alive = std::make_shared<bool>(true);

        ~promise_type() { *Alive = false; }
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        struct FinalAwaiter
        {
            bool await_ready() noexcept { return false; }
#ifdef ORBIS_NO_SYMMETRIC_TRANSFER
            // Resumes the parent by a call from here (see engine/platform/web/WebToolchain.h).
            void await_suspend(std::coroutine_handle<promise_type> h) noexcept
            {
                if (auto next = h.promise().Continuation)
                {
                    next.resume();
                }
            }
#else
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept
            {
                auto next = h.promise().Continuation;
                return next ? next : std::noop_coroutine();
            }
#endif
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : m_Handle(other.m_Handle) { other.m_Handle = {}; }
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // True when the routine ran to its end (or holds no coroutine).
    bool IsDone() const { return !m_Handle || m_Handle.done(); }
    // True when this object holds a coroutine frame.
    bool IsValid() const { return static_cast<bool>(m_Handle); }
    // The chain state of this routine (shared with the children it awaits).
    std::shared_ptr<RoutineChainState> Chain() const
    {
        return m_Handle ? m_Handle.promise().Chain : nullptr;
    }

    // Awaiting a child routine.
    bool await_ready() const noexcept { return IsDone(); }
    void await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle h) : m_Handle(h) {}
    Handle m_Handle;
};

// Resume in the next frame.
struct NextFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resume after the given seconds of game time (scaled by the time scale).
struct Seconds
{
    explicit Seconds(double seconds) : Duration(seconds) {}
    double Duration;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resume after the given seconds of real time.
struct RealSeconds
{
    explicit RealSeconds(double seconds) : Duration(seconds) {}
    double Duration;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resume once the predicate is true; checked at once, then once per frame.
struct Until
{
    explicit Until(std::function<bool()> predicate) : Predicate(std::move(predicate)) {}
    std::function<bool()> Predicate;
    bool await_ready() const { return Predicate(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

// Resume at the end of the frame, after rendering.
struct EndOfFrame
{
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

} // namespace orbis
