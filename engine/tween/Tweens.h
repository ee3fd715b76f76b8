#pragma once

#include <concepts>
#include <cstddef>
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace Engine {

class Transform;
class TweenManager;

// Creates tweens. One on a Transform goes to the TweenManager that serves the Transform's world
// (World::services()); creating one in a world no manager serves throws std::logic_error. Tweens with
// no object to start from (values, sequences, delays) take their manager explicitly; game code that
// has none to hand uses the runtime's TweenFacade. A negative or non-finite duration throws
// std::invalid_argument.
// Nothing is read or written until the tween starts in a later TweenManager::Update: the "from"
// values are whatever the object holds when its delay is over (or its sequence reaches it), so
// tweens can be set up before the object is in place. Transform tweens are tagged with their
// Transform and stop, quietly, when it is destroyed.
class Tweens {
public:
    // World position.
    static Tween Move(Transform& transform, Vector3 to, float duration);
    static Tween MoveLocal(Transform& transform, Vector3 to, float duration);
    // World (Rotate) or local (RotateLocal) rotation, turning the shortest way from where it starts.
    static Tween Rotate(Transform& transform, Vector3 eulerDegrees, float duration);
    static Tween Rotate(Transform& transform, Quaternion to, float duration);
    static Tween RotateLocal(Transform& transform, Vector3 eulerDegrees, float duration);
    static Tween RotateLocal(Transform& transform, Quaternion to, float duration);
    // Local scale.
    static Tween Scale(Transform& transform, Vector3 to, float duration);
    static Tween Scale(Transform& transform, float uniform, float duration);
    // Hops along the straight line to `target` (world position) in `jumps` arcs, each rising `power`
    // above the line (world up); lands exactly on target. jumps 0 is a plain move.
    static Tween Jump(Transform& transform, Vector3 target, float power, int jumps, float duration);
    // Shakes the scale around where it starts, `vibrato` half-swings towards start + punch fading out
    // over the duration, and ends exactly on the starting scale. Swings the other way are scaled by
    // elasticity: 0 never goes below the start, 1 swings as far back as forth.
    static Tween PunchScale(Transform& transform, Vector3 punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
    // Any value, through a getter (read once, at the start) and a setter (every update). Not tied to
    // an object's life: SetTarget the object the setter writes to, so the tween stops with it.
    static Tween Float(TweenManager& manager, std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
    static Tween Vector(TweenManager& manager, std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to,
                        float duration);

    static Engine::Sequence Sequence(TweenManager& manager);
    // Calls onComplete after `seconds` (on the first update for 0, never inside this call): an empty
    // sequence with that interval.
    static Engine::Sequence Delay(TweenManager& manager, float seconds, std::function<void()> onComplete);

    // Kills every tween and sequence tagged with the target and returns how many. complete=true jumps
    // each to its end and runs its OnComplete; false leaves values where they are, without OnComplete.
    static std::size_t Kill(TweenManager& manager, const Object& target, bool complete = false);
    static std::size_t Kill(TweenManager& manager, const void* id, bool complete = false);
    template <class T>
    requires std::derived_from<T, Object>
    static std::size_t Kill(TweenManager& manager, const T* target, bool complete = false) {
        return Kill(manager, static_cast<const void*>(static_cast<const Object*>(target)), complete);
    }
    static std::size_t KillAll(TweenManager& manager, bool complete = false);
    static bool IsTweening(const TweenManager& manager, const Object& target);
    static bool IsTweening(const TweenManager& manager, const void* id);
    template <class T>
    requires std::derived_from<T, Object>
    static bool IsTweening(const TweenManager& manager, const T* target) {
        return IsTweening(manager, static_cast<const void*>(static_cast<const Object*>(target)));
    }
    // Running or waiting tweens and sequences (a sequence's children are not counted on their own).
    static std::size_t ActiveCount(const TweenManager& manager);

    // The manager serving the transform's world; throws std::logic_error, naming `caller`, when none does.
    static TweenManager& ManagerOf(const Transform& transform, const char* caller);
};

}  // namespace Engine
