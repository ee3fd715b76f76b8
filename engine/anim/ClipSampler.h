#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace Engine {

class AnimationClip;
class GameObject;

// Writes sampled clips onto an object and its descendants for one Animator. It remembers which object
// each curve's path led to, so a frame costs no path look-ups, and the Euler angles it last wrote to
// each object, so animating several rotation axes does not drift through the quaternion round trip.
class ClipSampler {
public:
    // Forgets the bindings (the clips they were made for may be gone).
    void Clear();

    // Samples `clip` after `time` seconds of play. With `from`, each property both clips animate starts
    // at from's value (after `fromTime` seconds) and reaches clip's as `weight` goes from 0 to 1; the
    // rest take clip's value. Stepped properties never blend.
    void Sample(GameObject& root, const AnimationClip& clip, float time, const AnimationClip* from = nullptr,
                float fromTime = 0.0f, float weight = 1.0f);

private:
    struct Bindings {
        std::vector<Ref<GameObject>> targets;  // one per curve
        std::vector<bool> reported;            // a missing target is logged once
    };
    struct EulerHint {
        Quaternion written;
        Vector3 euler;
    };
    struct PendingEuler {
        GameObject* object;
        Vector3 value;
        bool axes[3];
    };

    GameObject* Resolve(GameObject& root, const AnimationClip& clip, Bindings& bindings, std::size_t curve);
    void ApplyEuler(PendingEuler& pending);

    std::unordered_map<const AnimationClip*, Bindings> m_bindings;
    std::unordered_map<std::uint64_t, EulerHint> m_eulerHints;  // by object instance id
    std::vector<PendingEuler> m_pendingEulers;                   // scratch, kept for its capacity
};

}  // namespace Engine
