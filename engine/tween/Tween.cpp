/*
 * Forwards handle calls to the shared TweenCore and keeps no tween state of its own. Setters
 * return the handle even when it has no core, so a chain never breaks; queries then answer false,
 * zero or null.
 */
#include "engine/tween/Tween.h"

#include <utility>

#include "engine/tween/TweenCore.h"

namespace Engine {

Tween::Tween(std::shared_ptr<TweenCore> core) : m_core(std::move(core)) {}

Tween& Tween::SetEase(Ease ease) {
    if (m_core) m_core->SetEase(ease);
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    if (m_core) m_core->SetEase(curve);
    return *this;
}

// An empty handle skips the core's checks too, so a negative delay throws only when there is a
// core.
Tween& Tween::SetDelay(float seconds) {
    if (m_core) m_core->SetDelay(seconds);
    return *this;
}

Tween& Tween::SetTarget(const Object& target) {
    if (m_core) m_core->SetTarget(target);
    return *this;
}

Tween& Tween::SetTarget(const void* id) {
    if (m_core) m_core->SetTarget(id);
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (m_core) m_core->SetUnscaled(unscaled);
    return *this;
}

// Replaces the earlier callback, if there was one: the core keeps a single slot.
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (m_core) m_core->SetOnComplete(std::move(callback));
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (m_core) m_core->SetOnUpdate(std::move(callback));
    return *this;
}

void Tween::Kill(bool complete) {
    if (m_core) m_core->Kill(complete);
}

void Tween::Complete() {
    if (m_core) m_core->Complete();
}

// A killed tween answers false both here and to IsComplete.
bool Tween::IsActive() const { return m_core && m_core->IsActive(); }
bool Tween::IsComplete() const { return m_core && m_core->IsComplete(); }
float Tween::duration() const { return m_core ? m_core->duration() : 0.0f; }
float Tween::delay() const { return m_core ? m_core->delay() : 0.0f; }
float Tween::elapsed() const { return m_core ? m_core->elapsed() : 0.0f; }
const void* Tween::target() const { return m_core ? m_core->target() : nullptr; }

}  // namespace Engine
