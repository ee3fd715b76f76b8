#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace Engine {

class TweenCore;

// Runs every tween that is not part of a sequence. The Application owns one, registers it in its
// world's services, and calls Update once per frame after Update and the routines; the Tweens factory
// adds tweens on a transform to the manager of the transform's world. Nothing moves outside Update: a tween created before a frame's Update advances by
// that frame's delta in it, and one created during Update (from a callback) first advances in the
// next one. Killing, completing and creating tweens from inside callbacks is safe.
class TweenManager {
public:
    TweenManager();
    ~TweenManager();

    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    void Add(std::shared_ptr<TweenCore> tween);

    // Advances every tween by deltaTime, or unscaledDeltaTime for those set unscaled, in the order they
    // were created, then drops the finished ones. Calls made from inside it (by a callback) are ignored.
    void Update(float deltaTime, float unscaledDeltaTime);

    // Tweens and sequences tagged with `target`: complete=true jumps each to its end and runs its
    // OnComplete, false stops each where it is. Returns how many there were. Tweens inside a sequence
    // belong to it and are reached through the sequence's own tag.
    std::size_t Kill(const void* target, bool complete = false);
    std::size_t KillAll(bool complete = false);
    bool IsTweening(const void* target) const;
    // Active tweens and sequences (their children not counted separately).
    std::size_t activeCount() const;

    bool updating() const { return m_updating; }

private:
    template <class F>
    void ForEachActive(F&& f) const;
    std::size_t KillMatching(const void* target, bool all, bool complete);
    void Compact();

    std::vector<std::shared_ptr<TweenCore>> m_tweens;
    std::vector<std::shared_ptr<TweenCore>> m_added;     // created during Update; they start next frame
    std::vector<std::shared_ptr<TweenCore>> m_released;  // finished ones, let go of after compaction
    bool m_updating = false;
};

}  // namespace Engine
