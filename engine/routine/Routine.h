#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace Engine {

class RoutineScheduler;
class Routine;

namespace detail {

struct RoutinePromise;

// Shared by the Routine that owns a coroutine frame and by the scheduler entries waiting to resume
// it. Owners hold it strongly; waits hold it weakly, so a stopped routine's waits simply fall away.
struct RoutineState {
    // A wait made before the routine had a scheduler (its body runs at once, before anyone starts it);
    // it is registered when the routine is started.
    struct PendingWait {
        bool endOfFrame = false;
        int kind = 0;  // RoutineScheduler::WaitKind
        float seconds = 0.0f;
        std::function<bool()> predicate;
    };

    std::coroutine_handle<> handle;
    RoutineScheduler* scheduler = nullptr;  // set when the routine is started (or awaited by a started one)
    std::exception_ptr error;
    std::weak_ptr<RoutineState> waiter;    // the routine awaiting this one, if any
    std::weak_ptr<RoutineState> awaiting;  // the routine this one awaits, if any
    std::unique_ptr<PendingWait> pending;
    std::weak_ptr<RoutineState> self;
    bool done = false;
    bool stopped = false;
    bool running = false;        // inside handle.resume(); destroying the frame must wait
    bool errorObserved = false;  // a parent took the error over

    ~RoutineState();
    void Stop();
    void DestroyFrame();
    // Hands the routine (and the one it awaits) to `scheduler`, registering a wait made before; a
    // routine that already has a scheduler keeps it.
    static void Attach(const std::shared_ptr<RoutineState>& state, RoutineScheduler& scheduler);
};

}  // namespace detail

// Identifies a running routine without owning it; stale handles are harmless.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<detail::RoutineState> state) : m_state(std::move(state)) {}

    bool IsRunning() const;
    bool operator==(const RoutineHandle& other) const { return !m_state.owner_before(other.m_state) && !other.m_state.owner_before(m_state); }

private:
    friend class Component;
    friend class RoutineScheduler;
    std::weak_ptr<detail::RoutineState> m_state;
};

// Waits a routine can co_await. Every wait resumes in a later frame, never inside the call that
// started it (a zero-second WaitSeconds or an already-true WaitUntil still waits one frame).
struct NextFrame {};
struct EndOfFrame {};
struct WaitSeconds {
    float seconds = 0.0f;  // scaled game time
};
struct WaitSecondsRealtime {
    float seconds = 0.0f;  // unscaled time
};
struct WaitUntil {
    std::function<bool()> predicate;
};
struct WaitWhile {
    std::function<bool()> predicate;
};

// Anything with `bool IsDone() const` (asset load handles and the like) can be awaited directly.
template <class T>
concept PollableAwaitable = requires(const T& t) {
    { t.IsDone() } -> std::convertible_to<bool>;
};

// A coroutine driven by the engine's frame loop. Calling a Routine-returning function runs its body
// at once up to the first co_await; from there the scheduler resumes it. Destroying (or Stop()ing)
// the Routine destroys the coroutine frame: a stopped routine never resumes.
class [[nodiscard]] Routine {
public:
    using promise_type = detail::RoutinePromise;

    Routine() = default;
    Routine(Routine&& other) noexcept = default;
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool IsDone() const;
    bool IsRunning() const { return m_state && !m_state->done && !m_state->stopped; }
    void Stop();
    RoutineHandle handle() const { return RoutineHandle(m_state); }

private:
    friend struct detail::RoutinePromise;
    friend class RoutineScheduler;
    friend class Component;
    explicit Routine(std::shared_ptr<detail::RoutineState> state) : m_state(std::move(state)) {}

    std::shared_ptr<detail::RoutineState> m_state;
};

namespace detail {

struct RoutinePromise {
    RoutineState* state = nullptr;  // owned by the Routine returned from get_return_object

    RoutinePromise();
    Routine get_return_object();
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept;
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    struct SchedulerAwaiter {
        enum class Kind { NextFrame, EndOfFrame, Seconds, SecondsRealtime, Until, While } kind;
        float seconds = 0.0f;
        std::function<bool()> predicate;
        bool await_ready() const noexcept { return false; }
        void await_suspend(std::coroutine_handle<RoutinePromise> h);
        void await_resume() const noexcept {}
    };

    struct ChildAwaiter {
        std::shared_ptr<RoutineState> child;
        bool await_ready() const noexcept;
        void await_suspend(std::coroutine_handle<RoutinePromise> h);
        void await_resume();
    };

    SchedulerAwaiter await_transform(NextFrame) { return {SchedulerAwaiter::Kind::NextFrame, 0.0f, {}}; }
    SchedulerAwaiter await_transform(EndOfFrame) { return {SchedulerAwaiter::Kind::EndOfFrame, 0.0f, {}}; }
    SchedulerAwaiter await_transform(WaitSeconds w) { return {SchedulerAwaiter::Kind::Seconds, w.seconds, {}}; }
    SchedulerAwaiter await_transform(WaitSecondsRealtime w) {
        return {SchedulerAwaiter::Kind::SecondsRealtime, w.seconds, {}};
    }
    SchedulerAwaiter await_transform(WaitUntil w) {
        return {SchedulerAwaiter::Kind::Until, 0.0f, std::move(w.predicate)};
    }
    SchedulerAwaiter await_transform(WaitWhile w) {
        return {SchedulerAwaiter::Kind::While, 0.0f, std::move(w.predicate)};
    }
    ChildAwaiter await_transform(Routine&& child) { return {std::move(child.m_state)}; }
    template <PollableAwaitable T>
    SchedulerAwaiter await_transform(T& pollable) {
        const T* p = &pollable;
        return {SchedulerAwaiter::Kind::Until, 0.0f, [p] { return static_cast<bool>(p->IsDone()); }};
    }
};

}  // namespace detail

}  // namespace Engine
