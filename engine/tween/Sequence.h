#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Tween.h"

namespace Engine {

class SequenceCore;

// A handle to a timeline of tweens and callbacks, made by Tweens::Sequence(manager). Build it in the frame
// it is created (it refuses new items once it has been updated). Tweens added to it belong to it from
// then on: the manager stops running them on their own, and each one captures its start values only
// when the timeline reaches it. Its own ease (Linear by default) reshapes the whole timeline.
//     Tweens::Sequence(manager)
//         .Append(Tweens::Move(t, a, 0.2f))
//         .Join(Tweens::Scale(t, 1.2f, 0.2f))
//         .AppendInterval(0.1f)
//         .AppendCallback([] { ... })
//         .Append(Tweens::Move(t, b, 0.2f));
// std::invalid_argument for a tween that is empty, already in a sequence, already updated, or this
// sequence itself; std::logic_error when the sequence itself can no longer change.
class Sequence : public Tween {
public:
    Sequence() = default;
    explicit Sequence(std::shared_ptr<SequenceCore> core);

    // At the end of the timeline.
    Sequence& Append(const Tween& tween);
    // Alongside the last appended item, starting when it starts.
    Sequence& Join(const Tween& tween);
    // At `atSeconds` from the start of the timeline, overlapping whatever is there.
    Sequence& Insert(float atSeconds, const Tween& tween);
    Sequence& AppendInterval(float seconds);
    // Pushes everything added so far later by `seconds`.
    Sequence& PrependInterval(float seconds);
    // Callbacks run once, when the timeline first reaches their position (one at 0 on the first update).
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

    // The common settings, returning the Sequence so a chain can go on adding items.
    Sequence& SetEase(Ease ease) {
        Tween::SetEase(ease);
        return *this;
    }
    Sequence& SetEase(const AnimationCurve& curve) {
        Tween::SetEase(curve);
        return *this;
    }
    Sequence& SetDelay(float seconds) {
        Tween::SetDelay(seconds);
        return *this;
    }
    Sequence& SetTarget(const Object& target) {
        Tween::SetTarget(target);
        return *this;
    }
    Sequence& SetTarget(const void* id) {
        Tween::SetTarget(id);
        return *this;
    }
    template <class T>
    requires std::derived_from<T, Object> Sequence& SetTarget(const T* target) {
        Tween::SetTarget(target);
        return *this;
    }
    Sequence& SetUnscaled(bool unscaled = true) {
        Tween::SetUnscaled(unscaled);
        return *this;
    }
    // After every child finished (and every callback ran).
    Sequence& OnComplete(std::function<void()> callback) {
        Tween::OnComplete(std::move(callback));
        return *this;
    }
    Sequence& OnUpdate(std::function<void()> callback) {
        Tween::OnUpdate(std::move(callback));
        return *this;
    }

private:
    SequenceCore& Core(const char* caller) const;
};

}  // namespace Engine
