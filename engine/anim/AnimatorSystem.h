#pragma once

#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"

namespace Engine {

class Animator;
class Application;

// Evaluates animators at the frame's animate step (after routines and tweens). Whoever builds the
// frame services constructs one per Application and keeps it alive as long as the Application; it
// registers itself in its world's services, where animators find it.
//
// Animators join when they are enabled on an active object (and leave when disabled), and are evaluated
// in the order they joined; animators that already existed when the system was made join in scene and
// hierarchy order. One joining during the animate step is first evaluated in the next frame. An
// exception escaping one animator is logged and the others still run.
class AnimatorSystem {
public:
    // Throws std::logic_error while another AnimatorSystem serves the world.
    explicit AnimatorSystem(Application& application);
    ~AnimatorSystem();
    AnimatorSystem(const AnimatorSystem&) = delete;
    AnimatorSystem& operator=(const AnimatorSystem&) = delete;

    // Evaluates every registered animator by this frame's delta (scaled or unscaled per animator).
    void Update();

    std::size_t animatorCount() const;

private:
    friend class Animator;

    void Register(Animator& animator);
    void Unregister(Animator& animator);

    Application& m_application;
    Subscription m_registration;  // in the world's services
    Subscription m_animateHook;
    std::vector<Ref<Animator>> m_animators;
};

}  // namespace Engine
