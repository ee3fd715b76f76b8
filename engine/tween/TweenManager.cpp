#include "engine/tween/TweenManager.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/tween/TweenCore.h"

namespace Engine {

TweenManager::TweenManager() = default;

TweenManager::~TweenManager() {
    // Handles may outlive the manager; they must find their tweens stopped, and the callbacks (which
    // can hold handles to their own tweens) must go now or never. Taken out of the members first, in
    // case a captured object's destructor calls back in.
    std::vector<std::shared_ptr<TweenCore>> tweens = std::move(m_tweens);
    tweens.insert(tweens.end(), m_added.begin(), m_added.end());
    m_added.clear();
    for (const auto& tween : tweens) tween->Kill(false);
    for (const auto& tween : tweens) tween->ReleaseCallbacks();
}

void TweenManager::Add(std::shared_ptr<TweenCore> tween) {
    if (!tween) return;
    (m_updating ? m_added : m_tweens).push_back(std::move(tween));
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    if (m_updating) return;
    m_updating = true;
    // New tweens go to m_added while this runs, so the list is stable and indexing it is safe.
    const std::size_t count = m_tweens.size();
    bool finishedAny = false;
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore& tween = *m_tweens[i];
        if (tween.nested() || tween.IsFinished()) {
            finishedAny = true;
            continue;
        }
        try {
            tween.Advance(tween.unscaled() ? unscaledDeltaTime : deltaTime);
        } catch (const std::exception& e) {
            Log::Error(std::string("Tween stopped: it threw while updating: ") + e.what());
            tween.Kill(false);
        } catch (...) {
            Log::Error("Tween stopped: it threw a non-standard exception while updating");
            tween.Kill(false);
        }
        finishedAny = finishedAny || tween.IsFinished();
    }
    // Most frames nothing ends: then the list stays as it is, untouched.
    if (finishedAny || !m_added.empty()) Compact();
    m_updating = false;
}

void TweenManager::Compact() {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < m_tweens.size(); ++i) {
        std::shared_ptr<TweenCore>& tween = m_tweens[i];
        // One animating an object that a later tween's callback destroyed this frame.
        if (!tween->IsFinished() && !tween->IsAlive()) tween->Kill(false);
        if (tween->IsFinished() || tween->nested()) {
            m_released.push_back(std::move(tween));
        } else {
            if (kept != i) m_tweens[kept] = std::move(tween);
            ++kept;
        }
    }
    m_tweens.resize(kept);

    // Released only now that the list is consistent again: dropping a callback runs the destructors
    // of whatever it captured, and those may well talk to the manager.
    for (const auto& tween : m_released) {
        if (!tween->nested()) tween->ReleaseCallbacks();  // a sequence's child stays in use
    }
    m_released.clear();

    for (auto& tween : m_added) m_tweens.push_back(std::move(tween));
    m_added.clear();
}

template <class F>
void TweenManager::ForEachActive(F&& f) const {
    for (const auto* list : {&m_tweens, &m_added}) {
        for (const auto& tween : *list) {
            if (!tween->nested() && tween->IsActive()) f(tween);
        }
    }
}

std::size_t TweenManager::KillMatching(const void* target, bool all, bool complete) {
    // Collected first: completing runs OnComplete, which may create, kill or complete other tweens.
    std::vector<std::shared_ptr<TweenCore>> doomed;
    ForEachActive([&](const std::shared_ptr<TweenCore>& tween) {
        if (all || tween->target() == target) doomed.push_back(tween);
    });
    for (const auto& tween : doomed) tween->Kill(complete);
    return doomed.size();
}

std::size_t TweenManager::Kill(const void* target, bool complete) {
    if (!target) return 0;
    return KillMatching(target, false, complete);
}

std::size_t TweenManager::KillAll(bool complete) { return KillMatching(nullptr, true, complete); }

bool TweenManager::IsTweening(const void* target) const {
    if (!target) return false;
    bool found = false;
    ForEachActive([&](const std::shared_ptr<TweenCore>& tween) { found = found || tween->target() == target; });
    return found;
}

std::size_t TweenManager::activeCount() const {
    std::size_t count = 0;
    ForEachActive([&](const std::shared_ptr<TweenCore>&) { ++count; });
    return count;
}

}  // namespace Engine
