/*
 * Updates the enabled animators of a World once per Step. They are held as Refs in the order they
 * registered, and an animator's m_system points back at the system that lists it; Register and
 * Unregister change both sides together. The Ref of a destroyed animator stays in the list until a
 * Step sweeps it out.
 */
#include "engine/anim/AnimatorSystem.h"

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Clock.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace Engine {

AnimatorSystem::AnimatorSystem(World& world) : m_world(world) {
    // Checked before anything is registered, so a refused second system leaves the animators with
    // the first.
    if (world.services().Find<AnimatorSystem>()) {
        throw std::logic_error("AnimatorSystem: the world already has one; destroy it before creating another");
    }
    m_registration = world.services().Register(*this);

    // Animators enabled before there was a system to join.
    for (std::size_t s = 0; s < world.sceneCount(); ++s) {
        for (GameObject* root : world.sceneAt(s).GetRootGameObjects()) {
            for (Animator* animator : root->GetComponentsInChildren<Animator>()) {
                if (animator->isActiveAndEnabled()) Register(*animator);
            }
        }
    }
}

AnimatorSystem::~AnimatorSystem() {
    // Animators can outlive the system, so the back pointers are cleared rather than left
    // dangling.
    for (const Ref<Animator>& ref : m_animators) {
        if (Animator* animator = ref.Get(); animator && animator->m_system == this) animator->m_system = nullptr;
    }
    m_registration.Dispose();
}

void AnimatorSystem::Register(Animator& animator) {
    if (animator.m_system == this) return;
    // Leaving the old system first keeps an animator from being stepped by two.
    if (animator.m_system) animator.m_system->Unregister(animator);
    animator.m_system = this;
    m_animators.emplace_back(animator);
}

void AnimatorSystem::Unregister(Animator& animator) {
    if (animator.m_system != this) return;
    animator.m_system = nullptr;
    std::erase_if(m_animators, [&](const Ref<Animator>& ref) { return ref.Get() == &animator; });
}

void AnimatorSystem::Step() {
    const Clock& clock = m_world.clock();
    // Animators enabled or disabled by the ones evaluated here change the list, not this pass.
    const std::vector<Ref<Animator>> animators = m_animators;
    for (const Ref<Animator>& ref : animators) {
        Animator* animator = ref.Get();
        // The copied list can be out of date by now: an earlier animator may have destroyed,
        // unregistered or disabled this one. One registered during the pass waits for the next
        // Step.
        if (!animator || animator->m_system != this || !animator->isActiveAndEnabled()) continue;
        const float deltaTime = animator->updateMode() == AnimatorUpdateMode::UnscaledTime
                                    ? clock.unscaledDeltaTime()
                                    : clock.deltaTime();
        // Caught per animator, so one failure does not end the pass; the animator stays listed and
        // is tried again next Step.
        try {
            animator->Update(deltaTime);
        } catch (const std::exception& e) {
            Log::Error("Animator on '" + animator->gameObject().path() + "': " + e.what());
        } catch (...) {
            Log::Error("Animator on '" + animator->gameObject().path() + "': unknown exception");
        }
    }
    std::erase_if(m_animators, [](const Ref<Animator>& ref) { return !ref; });
}

// Counts live Refs rather than taking the list's size, which may include animators destroyed since
// the last sweep.
std::size_t AnimatorSystem::animatorCount() const {
    return static_cast<std::size_t>(
        std::count_if(m_animators.begin(), m_animators.end(), [](const Ref<Animator>& ref) { return bool(ref); }));
}

}  // namespace Engine
