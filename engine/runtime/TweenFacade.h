#pragma once

#include <concepts>
#include <cstddef>
#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace Engine {

class TweenManager;

// Tweens with no object to start from (values, sequences, delays) and kills by tag, on the running
// Application's TweenManager, for game code that has no manager to hand. It reads the one ambient
// Application, so engine code below the runtime never calls it: it passes its manager to Tweens, or
// tweens a Transform, whose world names the manager. Creating a tween with no Application running
// throws std::logic_error; Kill, KillAll, IsTweening and ActiveCount then find nothing.
class TweenFacade {
public:
    static Tween Float(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
    static Tween Vector(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 to,
                        float duration);
    static Engine::Sequence Sequence();
    // Calls onComplete after `seconds` (see Tweens::Delay).
    static Engine::Sequence Delay(float seconds, std::function<void()> onComplete);

    static std::size_t Kill(const Object& target, bool complete = false);
    static std::size_t Kill(const void* id, bool complete = false);
    template <class T>
    requires std::derived_from<T, Object>
    static std::size_t Kill(const T* target, bool complete = false) {
        return Kill(static_cast<const void*>(static_cast<const Object*>(target)), complete);
    }
    static std::size_t KillAll(bool complete = false);
    static bool IsTweening(const Object& target);
    static bool IsTweening(const void* id);
    template <class T>
    requires std::derived_from<T, Object>
    static bool IsTweening(const T* target) {
        return IsTweening(static_cast<const void*>(static_cast<const Object*>(target)));
    }
    static std::size_t ActiveCount();

    // The running Application's manager, or null when none is running.
    static TweenManager* TryManager();
};

}  // namespace Engine
