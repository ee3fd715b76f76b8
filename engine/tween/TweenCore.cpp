#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/core/AnimationCurve.h"

namespace Engine {

TweenCore::TweenCore(float duration) : m_duration(duration) {}

TweenCore::~TweenCore() = default;

void TweenCore::RequireTime(const char* caller, const char* what, float seconds) {
    if (std::isfinite(seconds) && seconds >= 0.0f) return;
    throw std::invalid_argument(std::string(caller) + ": " + what + " must be a finite number of seconds >= 0, got " +
                                std::to_string(seconds));
}

void TweenCore::SetEase(Ease ease) {
    m_ease = ease;
    m_curve.reset();
}

void TweenCore::SetEase(const AnimationCurve& curve) {
    // A copy: the caller's curve may be a temporary or change later, and the tween must not notice.
    m_curve = std::make_shared<const AnimationCurve>(curve);
}

void TweenCore::SetDelay(float seconds) {
    RequireTime("Tween::SetDelay", "the delay", seconds);
    if (m_nested) {
        throw std::logic_error(
            "Tween::SetDelay: the tween already belongs to a sequence, whose timeline was laid out "
            "with its old delay; set the delay before adding it");
    }
    if (IsStarted()) {
        throw std::logic_error("Tween::SetDelay: the tween has already started; set the delay when creating it");
    }
    m_delay = seconds;
}

void TweenCore::SetTarget(const Object& target) {
    m_target = &target;
    m_targetLiveness = target.liveness();
}

void TweenCore::SetTarget(const void* id) {
    m_target = id;
    m_targetLiveness.reset();
}

float TweenCore::elapsed() const {
    const double local = std::clamp(m_time - double(m_delay), 0.0, double(m_duration));
    return static_cast<float>(local);
}

float TweenCore::Eased(float progress) const {
    return m_curve ? m_curve->Evaluate(progress) : EvaluateEase(m_ease, progress);
}

void TweenCore::InvokeCallback(const std::function<void()>& callback) {
    if (callback) callback();
}

void TweenCore::SeekTo(double time) {
    if (IsFinished()) return;
    if (!IsAlive()) {
        // The object it animates is gone: touching it again would be a use after free, and telling
        // anyone it "completed" would be a lie.
        m_state = State::Killed;
        OnKilled();
        return;
    }
    const double end = length();
    m_time = std::clamp(time, 0.0, end);
    if (m_state == State::Waiting) {
        if (m_time < double(m_delay)) return;
        m_state = State::Running;
        Begin();
        if (IsFinished()) return;
    }
    const double local = m_time - double(m_delay);
    const float progress =
        m_duration > 0.0f ? static_cast<float>(std::clamp(local / double(m_duration), 0.0, 1.0)) : 1.0f;
    Apply(progress);
    if (IsFinished()) return;  // a callback inside (a sequence's child or callback) killed or completed it

    // Marked complete before the callbacks, so one that calls Complete() or Kill() on this tween
    // finds it finished instead of starting the ending over again.
    const bool ending = m_time >= end;
    if (ending) m_state = State::Complete;
    InvokeCallback(m_onUpdate);
    if (ending && m_onComplete) {
        // Taken out first: it runs once, and may replace itself or drop the last handle to this tween.
        const std::function<void()> onComplete = std::move(m_onComplete);
        m_onComplete = nullptr;
        onComplete();
    }
}

void TweenCore::ReleaseCallbacks() {
    m_onComplete = nullptr;
    m_onUpdate = nullptr;
}

void TweenCore::Complete() {
    if (IsFinished()) return;
    SeekTo(length());
}

void TweenCore::Kill(bool complete) {
    if (IsFinished()) return;
    if (complete) {
        Complete();
        return;
    }
    m_state = State::Killed;
    OnKilled();
}

}  // namespace Engine
