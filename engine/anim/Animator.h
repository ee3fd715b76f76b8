#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/anim/ClipSampler.h"
#include "engine/anim/StateMachineBehaviour.h"
#include "engine/scene/Component.h"

namespace Engine {

template <class T>
class TypeBuilder;

class AnimatorSystem;

enum class AnimatorUpdateMode {
    Normal,        // scaled game time: stands still while timeScale is 0
    UnscaledTime,  // keeps going through pauses (menus, pop-ups)
};

// Plays an AnimatorController on its object. The AnimatorSystem evaluates every enabled animator once
// per frame, after routines and tweens. One evaluation, per layer in order:
//   1. The first evaluation enters the default state (OnStateEnter) and looks at no transition of
//      this layer in that frame, so what the state's OnStateEnter sets is seen next frame. Later ones
//      advance the state's time by deltaTime x state speed x animator speed (x the state's speed
//      parameter, when it names one, read as it stands at that moment), then pick at most one
//      transition: any-state transitions first, then the current state's own, each list in authored
//      order; the first whose conditions all hold (and whose exit time, if it has one, has been
//      reached) fires. Firing consumes every trigger its conditions use, runs OnStateExit of the old
//      state's behaviours, switches (the new state starts at time 0) and runs OnStateEnter of the new
//      state's behaviours.
//   2. OnStateUpdate for the behaviours of the state now current.
// Then the current states' clips are sampled onto the object tree, layer by layer (a later layer wins
// where two animate the same property). A set trigger stays set until a transition using it fires or
// ResetTrigger clears it. Parameters changed by callbacks are seen by the next layer or evaluation.
//
// A disabled animator (or one on an inactive object) is not evaluated and keeps its states; destroying
// it runs no exit callbacks. Unknown parameter names and wrong parameter kinds are logged as warnings
// and otherwise ignored.
class Animator : public Component {
public:
    static void Reflect(TypeBuilder<Animator>& b);
    Animator();
    ~Animator() override;

    // Replaces the state machine: the current states' behaviours get OnStateExit, then every behaviour
    // of the old controller goes, the new controller's behaviours are created (one instance per state
    // listing a type), parameters take their defaults and the default states are entered at the next
    // evaluation. Setting the controller already in use does nothing; null leaves the animator idle.
    // Throws std::logic_error when called from one of this animator's behaviour callbacks.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& controller() const { return m_controller; }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    // Bools, and triggers (whether it is set).
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // Multiplies every state's speed; 0 freezes time (transitions on parameters still fire).
    float speed() const { return m_speed; }
    void SetSpeed(float speed);
    AnimatorUpdateMode updateMode() const { return m_updateMode; }
    void SetUpdateMode(AnimatorUpdateMode mode) { m_updateMode = mode; }

    int layerCount() const;
    // -1 when there is no such layer.
    int GetLayerIndex(std::string_view layerName) const;

    // Jumps to a state at once, bypassing transitions: OnStateExit of the current state's behaviours
    // (if the layer entered one), then OnStateEnter of the new state's, which starts at normalizedTime.
    // Playing the current state restarts it the same way. The next evaluation samples exactly that time
    // (it does not advance it), so calling Play every frame scrubs a state. An unknown state is logged
    // and ignored; a layer out of range throws std::out_of_range. Called from a behaviour callback, it
    // takes effect once the running evaluation (or Play) has finished its callbacks.
    void Play(std::string_view stateName, int layer = 0, float normalizedTime = 0.0f);

    // "" before the layer entered its first state; valid until the controller changes. Throws
    // std::out_of_range for a bad layer.
    const std::string& GetCurrentStateName(int layer = 0) const;
    bool IsName(int layer, std::string_view stateName) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;

    // This animator's own behaviour instances, by layer, state and listing order.
    std::vector<StateMachineBehaviour*> behaviours() const;
    template <class T>
    std::vector<T*> GetBehaviours() const {
        std::vector<T*> out;
        for (StateMachineBehaviour* behaviour : behaviours()) {
            if (auto* typed = dynamic_cast<T*>(behaviour)) out.push_back(typed);
        }
        return out;
    }
    template <class T>
    T* GetBehaviour() const {
        for (StateMachineBehaviour* behaviour : behaviours()) {
            if (auto* typed = dynamic_cast<T*>(behaviour)) return typed;
        }
        return nullptr;
    }

    // One evaluation over deltaTime seconds (before this animator's speed). The AnimatorSystem calls it
    // once per frame; tools may step an animator by hand. Throws std::logic_error from inside one of
    // this animator's own callbacks.
    void Update(float deltaTime);

protected:
    using Component::Update;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AnimatorSystem;

    struct ParameterValue {
        float f = 0.0f;
        int i = 0;
        bool b = false;  // bools and triggers
    };
    struct Crossfade {
        std::shared_ptr<const AnimationClip> clip;
        float time = 0.0f;
        float speed = 1.0f;
        float elapsed = 0.0f;
        float duration = 0.0f;
    };
    struct Layer {
        int state = -1;
        float time = 0.0f;      // seconds into the state, unwrapped
        bool holdTime = false;  // set by Play: the next evaluation samples `time` as it is
        int pendingState = -1;  // a Play asked for from inside a callback
        float pendingNormalizedTime = 0.0f;
        bool fading = false;
        Crossfade fade;
        std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> behaviours;  // per state
    };
    using Callback = void (StateMachineBehaviour::*)(Animator&, const AnimatorStateInfo&);

    std::string Describe() const;
    int FindParameter(std::string_view name, std::initializer_list<AnimatorParameterType> accepted,
                      std::string_view call) const;
    const AnimatorState& StateAt(int layer, int state) const;
    // The state's speed parameter's value (1 without one), and its authored speed times that.
    float SpeedMultiplier(const AnimatorState& state) const;
    float StateSpeed(const AnimatorState& state) const;
    const Layer& LayerAt(int layer, std::string_view call) const;
    AnimatorStateInfo Info(int layer) const;
    bool Holds(const AnimatorCondition& condition) const;
    bool CanFire(int layer, const AnimatorStateTransition& transition) const;
    const AnimatorStateTransition* FindTransition(int layer) const;

    void StepLayer(int layer, float deltaTime);
    void Fire(int layer, const AnimatorStateTransition& transition);
    void Enter(int layer, int state, float normalizedTime);
    void Exit(int layer);
    void Notify(int layer, Callback callback, const char* callbackName);
    void ApplyPlay(int layer, int state, float normalizedTime, bool holdTime);
    void ApplyPendingPlays(bool holdTime);
    void SampleLayer(int layer);

    std::shared_ptr<const AnimatorController> m_controller;
    std::vector<ParameterValue> m_values;
    std::vector<Layer> m_layers;
    ClipSampler m_sampler;
    float m_speed = 1.0f;
    AnimatorUpdateMode m_updateMode = AnimatorUpdateMode::Normal;
    int m_busy = 0;  // > 0 while an evaluation or this animator's callbacks run
    AnimatorSystem* m_system = nullptr;
};

}  // namespace Engine
