#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace Engine {

class AnimationCurve;

// The shared state behind a Tween handle, and the base every kind of tween (and Sequence) derives
// from. Engine-internal: game code goes through Tween, Sequence and Tweens.
//
// Time is one number, measured from the moment the tween is first updated: the delay runs from 0 to
// delay(), the animation from delay() to delay() + duration(). Seeking to a time is stateless apart
// from the start values captured on the way in, which is what lets a Sequence drive its children
// (and lets Complete() jump to the end) with the same code the manager uses every frame.
class TweenCore {
public:
    enum class State : std::uint8_t {
        Waiting,   // not started: never updated yet, or still inside its delay
        Running,   // start values captured, animating
        Complete,  // reached its end (on its own, or through Complete / Kill(true))
        Killed,    // stopped where it was: killed, or its object went away
    };

    explicit TweenCore(float duration);
    virtual ~TweenCore();

    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Settings.
    void SetEase(Ease ease);
    void SetEase(const AnimationCurve& curve);
    void SetDelay(float seconds);
    // The tag Kill and IsTweening match against. With an Object, the tween also stops when it dies.
    void SetTarget(const Object& target);
    void SetTarget(const void* id);
    void SetUnscaled(bool unscaled) { m_unscaled = unscaled; }
    void SetOnComplete(std::function<void()> callback) { m_onComplete = std::move(callback); }
    void SetOnUpdate(std::function<void()> callback) { m_onUpdate = std::move(callback); }

    Ease ease() const { return m_ease; }
    float delay() const { return m_delay; }
    const void* target() const { return m_target; }
    bool unscaled() const { return m_unscaled; }
    State state() const { return m_state; }
    float duration() const { return m_duration; }
    // Time into the animation, excluding the delay, in [0, duration()].
    float elapsed() const;
    // delay() + duration(): the time at which the tween ends.
    double length() const { return double(m_delay) + double(m_duration); }

    // Still going (waiting or running) and everything it animates or is tagged with is alive.
    bool IsActive() const { return !IsFinished() && IsAlive(); }
    bool IsComplete() const { return m_state == State::Complete; }
    bool IsFinished() const { return m_state == State::Complete || m_state == State::Killed; }
    bool IsStarted() const { return m_state != State::Waiting; }
    // Never updated, killed or completed: it can still be laid out in a sequence.
    bool IsPristine() const { return m_state == State::Waiting && m_time == 0.0; }
    bool IsAlive() const {
        return (!m_subjectLiveness || m_subjectLiveness->alive) && (!m_targetLiveness || m_targetLiveness->alive);
    }

    // Moves the tween's clock to `time` (clamped to [0, length()]) and applies the result: starts the
    // tween once the delay is over, writes the value, calls OnUpdate and, at the end, OnComplete.
    // Quietly kills it instead when its object or target is gone.
    void SeekTo(double time);
    void Advance(float deltaTime) { SeekTo(m_time + double(deltaTime)); }
    // Jumps to the end state and runs OnComplete (nothing happens to a finished tween).
    void Complete();
    // Stops where it is, without OnComplete; with complete, the same as Complete().
    void Kill(bool complete = false);

    // A tween added to a Sequence belongs to it: the manager no longer updates it on its own, and its
    // timing is fixed.
    bool nested() const { return m_nested; }
    void MarkNested() { m_nested = true; }

    // Drops every callback (and whatever it captured, such as handles to this very tween) once the
    // tween is finished and nothing can be running them any more. Called by the manager.
    virtual void ReleaseCallbacks();

    // Throws std::invalid_argument, naming the caller and the value, unless seconds is finite and >= 0.
    static void RequireTime(const char* caller, const char* what, float seconds);

protected:
    // Captures the start values. Runs once, when the delay is over.
    virtual void Begin() = 0;
    // Writes the state at `progress` (raw, in [0, 1]); plain tweens pass it through Eased() first.
    virtual void Apply(float progress) = 0;
    // The tween was killed without completing (sequences stop their children here).
    virtual void OnKilled() {}

    float Eased(float progress) const;
    bool easedLinearly() const { return m_ease == Ease::Linear && !m_curve; }
    // Seconds into the animation (past the delay), unrounded: progress is only a float.
    double localTime() const { return m_time > double(m_delay) ? m_time - double(m_delay) : 0.0; }
    void SetDuration(float seconds) { m_duration = seconds; }
    // The animated object: the tween stops quietly once it is destroyed.
    void SetSubject(const Object& subject) { m_subjectLiveness = subject.liveness(); }
    static void InvokeCallback(const std::function<void()>& callback);

private:
    std::shared_ptr<const Liveness> m_subjectLiveness;
    std::shared_ptr<const Liveness> m_targetLiveness;
    std::shared_ptr<const AnimationCurve> m_curve;
    std::function<void()> m_onComplete;
    std::function<void()> m_onUpdate;
    const void* m_target = nullptr;
    double m_time = 0.0;
    float m_duration;
    float m_delay = 0.0f;
    Ease m_ease = Ease::OutQuad;
    State m_state = State::Waiting;
    bool m_unscaled = false;
    bool m_nested = false;
};

}  // namespace Engine
