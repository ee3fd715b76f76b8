/*
 * Implements the coroutine side of routines: it creates the state shared with the scheduler,
 * records what a body waits for, and destroys frames. A wait goes to the scheduler if there is
 * one, and is otherwise parked in `pending` until Attach supplies it. Awaiting a child links the
 * two states both ways: `waiter` leads up to the parent to resume, `awaiting` leads down to the
 * child to attach. The `running` flag tells Stop whether the frame can be destroyed at once.
 */
#include "engine/routine/Routine.h"

#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/routine/RoutineScheduler.h"

namespace Engine {

namespace {
std::string DescribeException(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}
}  // namespace

namespace detail {

RoutineState::~RoutineState() { DestroyFrame(); }

void RoutineState::Attach(const std::shared_ptr<RoutineState>& state, RoutineScheduler& scheduler) {
    // Also ends the recursion below, when nothing is awaited.
    if (!state || state->scheduler) return;
    state->scheduler = &scheduler;
    if (std::unique_ptr<PendingWait> wait = std::move(state->pending)) {
        if (wait->endOfFrame) {
            scheduler.WaitEndOfFrame(state);
        } else {
            scheduler.Wait(state, static_cast<RoutineScheduler::WaitKind>(wait->kind), wait->seconds,
                           std::move(wait->predicate));
        }
    }
    // If A awaits B and B awaits C before A is started, the real wait is parked in C; attaching A
    // reaches it through B.
    Attach(state->awaiting.lock(), scheduler);
}

void RoutineState::Stop() {
    // A finished routine still has a frame, suspended at its end, so Stop goes on until the handle
    // is cleared.
    if (done && !handle) return;
    stopped = true;
    // A routine that stops itself (or its owner) from inside its own body keeps running until its
    // next wait; the frame is destroyed by whoever resumed it, once resume() has returned.
    if (!running) DestroyFrame();
}

void RoutineState::DestroyFrame() {
    if (handle) {
        // The handle is cleared first because destroying the frame runs the destructors of its
        // locals; one that leads back here must not destroy it a second time.
        auto h = handle;
        handle = nullptr;
        h.destroy();
    }
}

RoutinePromise::RoutinePromise() = default;

Routine RoutinePromise::get_return_object() {
    auto shared = std::make_shared<RoutineState>();
    shared->handle = std::coroutine_handle<RoutinePromise>::from_promise(*this);
    // Weak, since a strong reference to itself would keep the state alive for good.
    shared->self = shared;
    shared->running = true;  // the body runs right away, up to its first wait
    state = shared.get();
    return Routine(std::move(shared));
}

// Suspending at the end keeps the handle valid until DestroyFrame. If the frame freed itself here,
// the later destroy() would act on a dead handle.
std::suspend_always RoutinePromise::final_suspend() noexcept {
    state->done = true;
    state->running = false;
    return {};
}

void RoutinePromise::unhandled_exception() noexcept {
    state->error = std::current_exception();
    // With a parent waiting, the error is left for await_resume to rethrow. A child that throws
    // before its first wait has no waiter yet, so it is logged here even if a parent awaits it
    // next.
    if (state->waiter.expired()) {
        Log::Error("Routine stopped by an exception: " + DescribeException(state->error));
    }
}

void RoutinePromise::SchedulerAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> h) {
    RoutineState* st = h.promise().state;
    st->running = false;
    auto shared = st->self.lock();
    if (!st->scheduler) {
        // Not started yet: the body runs before its caller can hand it to a scheduler.
        auto pending = std::make_unique<RoutineState::PendingWait>();
        pending->endOfFrame = kind == Kind::EndOfFrame;
        pending->seconds = seconds;
        pending->predicate = std::move(predicate);
        switch (kind) {
            case Kind::NextFrame: pending->kind = static_cast<int>(RoutineScheduler::WaitKind::NextFrame); break;
            case Kind::Seconds: pending->kind = static_cast<int>(RoutineScheduler::WaitKind::Seconds); break;
            case Kind::SecondsRealtime:
                pending->kind = static_cast<int>(RoutineScheduler::WaitKind::SecondsRealtime);
                break;
            case Kind::Until: pending->kind = static_cast<int>(RoutineScheduler::WaitKind::Until); break;
            case Kind::While: pending->kind = static_cast<int>(RoutineScheduler::WaitKind::While); break;
            // `kind` keeps its default, because Attach tests endOfFrame first.
            case Kind::EndOfFrame: break;
        }
        st->pending = std::move(pending);
        return;
    }
    if (kind == Kind::EndOfFrame) {
        st->scheduler->WaitEndOfFrame(shared);
        return;
    }
    RoutineScheduler::WaitKind k = RoutineScheduler::WaitKind::NextFrame;
    switch (kind) {
        case Kind::NextFrame: k = RoutineScheduler::WaitKind::NextFrame; break;
        case Kind::Seconds: k = RoutineScheduler::WaitKind::Seconds; break;
        case Kind::SecondsRealtime: k = RoutineScheduler::WaitKind::SecondsRealtime; break;
        case Kind::Until: k = RoutineScheduler::WaitKind::Until; break;
        case Kind::While: k = RoutineScheduler::WaitKind::While; break;
        case Kind::EndOfFrame: break;
    }
    st->scheduler->Wait(shared, k, seconds, std::move(predicate));
}

// A child that finished during its first run lets the parent carry on without suspending.
bool RoutinePromise::ChildAwaiter::await_ready() const noexcept { return !child || child->done || child->stopped; }

void RoutinePromise::ChildAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> h) {
    RoutineState* st = h.promise().state;
    st->running = false;
    child->waiter = st->self;
    st->awaiting = child;
    // Without a scheduler the child stays unattached until Attach on the parent follows
    // `awaiting`.
    if (st->scheduler) RoutineState::Attach(child, *st->scheduler);
}

// The child's exception surfaces at the parent's co_await, where the parent can catch it.
void RoutinePromise::ChildAwaiter::await_resume() {
    if (child && child->error) {
        child->errorObserved = true;
        std::rethrow_exception(child->error);
    }
}

}  // namespace detail

bool RoutineHandle::IsRunning() const {
    auto s = m_state.lock();
    return s && !s->done && !s->stopped;
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        // Stopped explicitly, because Resume may hold another strong reference and dropping this
        // one would then not end the routine.
        Stop();
        m_state = std::move(other.m_state);
    }
    return *this;
}

Routine::~Routine() { Stop(); }

// An empty or moved-from Routine counts as done.
bool Routine::IsDone() const { return !m_state || m_state->done || m_state->stopped; }

void Routine::Stop() {
    if (m_state) m_state->Stop();
}

}  // namespace Engine
