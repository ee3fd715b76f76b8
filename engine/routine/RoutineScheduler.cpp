/*
 * Owns started routines and resumes them when their waits come due. Start attaches a routine and
 * stores it; as its body reaches waits, they are queued in one of two lists, one for the frame
 * pass and one for the end of the frame. Each pass moves its list out, resumes what is ready and
 * finally drops finished routines from m_owned. Waits refer to their routine weakly, so destroying
 * the Routine is enough to cancel them.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace Engine {

RoutineScheduler::RoutineScheduler(const Clock& clock) : m_clock(clock) {}

RoutineScheduler::~RoutineScheduler() {
    StopAll();
}

RoutineHandle RoutineScheduler::Start(Routine routine) {
    // Taken before the move below empties `routine`. A routine that finished in its first run is
    // not stored, and its handle goes stale on return.
    RoutineHandle handle = routine.handle();
    if (!routine.IsDone()) {
        Attach(routine);
        m_owned.push_back(std::move(routine));
    }
    return handle;
}

void RoutineScheduler::Attach(const Routine& routine) { detail::RoutineState::Attach(routine.m_state, *this); }

void RoutineScheduler::Stop(const RoutineHandle& handle) {
    auto state = handle.m_state.lock();
    if (!state) return;
    for (auto it = m_owned.begin(); it != m_owned.end(); ++it) {
        if (it->m_state == state) {
            Routine doomed = std::move(*it);  // stop after leaving the list, in case stopping re-enters
            m_owned.erase(it);
            return;
        }
    }
    // A routine owned elsewhere, such as an awaited child, is stopped but stays with its owner.
    state->Stop();
}

void RoutineScheduler::StopAll() {
    // Moved out first, so a destructor that calls back into the scheduler does not touch the list
    // being cleared.
    auto owned = std::move(m_owned);
    m_owned.clear();
    owned.clear();
}

void RoutineScheduler::Wait(const std::shared_ptr<detail::RoutineState>& state, WaitKind kind, float seconds,
                            std::function<bool()> predicate) {
    FrameWait wait{state, kind, m_clock.frameCount(), 0.0, std::move(predicate)};
    // At time 10.0 a wait of 0.5 seconds gets deadline 10.5. Kinds without a duration leave it at
    // 0.0 unread.
    if (kind == WaitKind::Seconds) wait.deadline = m_clock.time() + seconds;
    if (kind == WaitKind::SecondsRealtime) wait.deadline = m_clock.unscaledTime() + seconds;
    m_frameWaits.push_back(std::move(wait));
}

void RoutineScheduler::WaitEndOfFrame(const std::shared_ptr<detail::RoutineState>& state) {
    m_endOfFrameWaits.push_back({state});
}

bool RoutineScheduler::IsReady(FrameWait& wait) {
    // A wait made in frame 7 is not ready before frame 8, even with zero seconds or a condition
    // already true.
    if (wait.frame >= m_clock.frameCount()) return false;
    switch (wait.kind) {
        case WaitKind::NextFrame: return true;
        case WaitKind::Seconds: return m_clock.time() >= wait.deadline;
        case WaitKind::SecondsRealtime: return m_clock.unscaledTime() >= wait.deadline;
        // An empty predicate counts as met, since calling an empty std::function would throw.
        case WaitKind::Until: return !wait.predicate || wait.predicate();
        case WaitKind::While: return !wait.predicate || !wait.predicate();
    }
    return true;
}

void RoutineScheduler::ResumeFrameWaits() {
    // Waits registered while this pass runs belong to the next frame: they land in m_frameWaits and
    // are appended after the ones still pending, keeping the order routines started waiting in.
    std::vector<FrameWait> current = std::move(m_frameWaits);
    m_frameWaits.clear();
    std::vector<FrameWait> pending;
    for (auto& wait : current) {
        auto state = wait.state.lock();
        // Checked at its turn, as a routine resumed earlier in this pass may have stopped this
        // one.
        if (!state || state->stopped || state->done) continue;
        bool ready = false;
        try {
            ready = IsReady(wait);
        } catch (const std::exception& e) {
            Log::Error(std::string("Routine stopped: its wait condition threw: ") + e.what());
            // Stops just this routine; the loop goes on with the other waits.
            state->Stop();
            continue;
        }
        if (ready) {
            Resume(std::move(state));
        } else {
            pending.push_back(std::move(wait));
        }
    }
    pending.insert(pending.end(), std::make_move_iterator(m_frameWaits.begin()),
                   std::make_move_iterator(m_frameWaits.end()));
    m_frameWaits = std::move(pending);

    std::erase_if(m_owned, [](const Routine& r) { return r.IsDone(); });
}

void RoutineScheduler::ResumeEndOfFrameWaits() {
    // A routine that waits for the end of frame again during this pass lands in the emptied list
    // and resumes at the next call.
    std::vector<EndWait> current = std::move(m_endOfFrameWaits);
    m_endOfFrameWaits.clear();
    for (auto& wait : current) {
        if (auto state = wait.state.lock(); state && !state->stopped && !state->done) Resume(std::move(state));
    }
    std::erase_if(m_owned, [](const Routine& r) { return r.IsDone(); });
}

void RoutineScheduler::Resume(std::shared_ptr<detail::RoutineState> state) {
    // Finishing a routine hands control to the routine that awaited it, in the same pass.
    while (state) {
        if (state->stopped || state->done || !state->handle) return;
        // While this is set, a Stop from inside the body marks the state and leaves the frame
        // alone; destroying a frame that is executing is undefined. The `state` parameter keeps
        // the state alive even if the body drops its own Routine.
        state->running = true;
        state->handle.resume();
        state->running = false;
        if (state->stopped) {
            state->DestroyFrame();
            return;
        }
        // Not done means the body reached another wait, which has already been registered.
        if (!state->done) return;
        // When a child finishes, its parent continues here; if that finishes too, the parent's own
        // waiter follows. Null ends the loop.
        state = state->waiter.lock();
    }
}

}  // namespace Engine
