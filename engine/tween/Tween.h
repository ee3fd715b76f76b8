#pragma once

#include <concepts>
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/tween/Ease.h"

namespace Engine {

class AnimationCurve;
class TweenCore;

// A handle to a running tween (or sequence), made by the Tweens factory. Copies name the same tween.
// The settings return the handle so they chain:
//     Tweens::Move(transform, target, 0.3f).SetEase(Ease::OutBack).OnComplete([] { ... });
// A tween only moves inside TweenManager::Update, so settings made right after creating it apply
// from its very first frame. Every call on an empty (default-constructed) handle does nothing.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core);

    // Default OutQuad for tweens, Linear for a sequence's own timeline.
    Tween& SetEase(Ease ease);
    // The curve is evaluated on [0, 1] and copied, so the caller's curve may go away.
    Tween& SetEase(const AnimationCurve& curve);
    // Seconds before it starts; its start values are read when the delay is over. Only before the
    // tween starts, and before it is added to a sequence (std::logic_error otherwise).
    Tween& SetDelay(float seconds);
    // The tag Tweens::Kill and Tweens::IsTweening match. An Object target also stops the tween,
    // quietly, once the object is destroyed. Transform tweens start out tagged with their Transform.
    Tween& SetTarget(const Object& target);
    Tween& SetTarget(const void* id);
    template <class T>
    requires std::derived_from<T, Object> Tween& SetTarget(const T* target) {
        return target ? SetTarget(static_cast<const Object&>(*target)) : SetTarget(static_cast<const void*>(nullptr));
    }
    // Runs on unscaled time (keeps going while the game is paused through timeScale). Inside a
    // sequence the sequence's clock drives the tween instead.
    Tween& SetUnscaled(bool unscaled = true);
    // After the tween reached its end (by itself, Complete() or Kill(true)); never after a plain
    // Kill, nor when its object was destroyed.
    Tween& OnComplete(std::function<void()> callback);
    // After every update that moved the tween, once its value was written.
    Tween& OnUpdate(std::function<void()> callback);

    // Stops the tween where it is, without OnComplete; with complete, the same as Complete().
    void Kill(bool complete = false);
    // Jumps to the end value and runs OnComplete.
    void Complete();

    // Waiting for its delay or running, with its object (and Object target) alive.
    bool IsActive() const;
    bool IsComplete() const;
    float duration() const;
    float delay() const;
    // Seconds into the animation, without the delay: 0 .. duration().
    float elapsed() const;
    // Null when untagged.
    const void* target() const;

    bool IsValid() const { return m_core != nullptr; }
    explicit operator bool() const { return IsValid(); }
    bool operator==(const Tween& other) const { return m_core == other.m_core; }

    // The engine's side of the handle.
    const std::shared_ptr<TweenCore>& core() const { return m_core; }

protected:
    std::shared_ptr<TweenCore> m_core;
};

}  // namespace Engine
