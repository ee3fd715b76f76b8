#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"

namespace Engine {

class Clock;

// Resumes waiting routines at the two points of the frame that own them: after Update (next-frame,
// timed and predicate waits) and at the very end of the frame (end-of-frame waits).
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock);
    ~RoutineScheduler();

    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Keeps a routine that belongs to no component alive until it finishes, and resumes it from here.
    RoutineHandle Start(Routine routine);
    // Resumes the routine from here without owning it (Component::StartRoutine: the component owns it).
    void Attach(const Routine& routine);
    void Stop(const RoutineHandle& handle);
    void StopAll();

    // Frame phases, called by the Application.
    void ResumeFrameWaits();
    void ResumeEndOfFrameWaits();

    std::size_t waitingCount() const { return m_frameWaits.size() + m_endOfFrameWaits.size(); }
    std::size_t ownedCount() const { return m_owned.size(); }

    // Registration, used by the awaiters.
    enum class WaitKind { NextFrame, Seconds, SecondsRealtime, Until, While };
    void Wait(const std::shared_ptr<detail::RoutineState>& state, WaitKind kind, float seconds,
              std::function<bool()> predicate);
    void WaitEndOfFrame(const std::shared_ptr<detail::RoutineState>& state);

    // Resumes one routine, then whichever routines were waiting on it to finish.
    void Resume(std::shared_ptr<detail::RoutineState> state);

private:
    struct FrameWait {
        std::weak_ptr<detail::RoutineState> state;
        WaitKind kind;
        std::uint64_t frame;  // frame the wait began in; it can only end in a later one
        double deadline;
        std::function<bool()> predicate;
    };
    struct EndWait {
        std::weak_ptr<detail::RoutineState> state;
    };

    bool IsReady(FrameWait& wait);

    const Clock& m_clock;
    std::vector<FrameWait> m_frameWaits;
    std::vector<EndWait> m_endOfFrameWaits;
    std::vector<Routine> m_owned;
};

}  // namespace Engine
