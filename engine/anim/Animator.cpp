/*
 * Runs a controller's layered state machines and writes the resulting pose through the sampler.
 * Update drives one evaluation: it applies queued plays, steps each layer (advance time, fire at
 * most one transition, notify behaviours), applies plays queued meanwhile, then samples the
 * layers. SetController has to come first, because it builds the parameter values and per-layer
 * runtime state, which are indexed just like the controller's own lists. State changes pass
 * through Exit and Enter, which call the behaviours through Notify. The shared m_busy count ties
 * this together: while it is above 0, Play only queues its request, and SetController and Update
 * throw.
 */
#include "engine/anim/Animator.h"

#include <cmath>
#include <exception>
#include <stdexcept>
#include <utility>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/anim/StateBehaviourRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace Engine {

namespace {

// GetCurrentStateName returns a reference, so the empty name needs storage that outlives the call.
const std::string kNoState;

// With its article, for messages.
const char* KindName(AnimatorParameterType type) {
    // There is no default case; the return after the switch serves a value outside the four
    // enumerators.
    switch (type) {
        case AnimatorParameterType::Float: return "a float";
        case AnimatorParameterType::Int: return "an int";
        case AnimatorParameterType::Bool: return "a bool";
        case AnimatorParameterType::Trigger: return "a trigger";
    }
    return "an unknown kind";
}

// The time a state's normalized time runs over; states without a clip (or with a bare pose) count one
// second, so exit times still mean something on them.
float StateLength(const AnimatorState& state) {
    // The result is always above 0, so callers may divide by it. A 0.5 s clip gives 0.5; a clip of
    // length 0 gives 1.
    return state.clip && state.clip->length() > 0.0f ? state.clip->length() : 1.0f;
}

// Keeps the busy count right however the guarded code leaves.
class BusyScope {
public:
    // A count rather than a flag, because scopes nest: Update holds one while Notify opens
    // another, and leaving the inner one must not mark the animator idle.
    explicit BusyScope(int& busy) : m_busy(busy) { ++m_busy; }
    ~BusyScope() { --m_busy; }
    // A copy would decrement a count it never incremented.
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;

private:
    int& m_busy;
};

}  // namespace

Animator::Animator() = default;

Animator::~Animator() {
    // The destructor body runs before the members are destroyed, so the system is handed an
    // animator that is still whole.
    if (m_system) m_system->Unregister(*this);
}

std::string Animator::Describe() const { return "Animator on '" + gameObject().path() + "'"; }

// ---- controller -------------------------------------------------------------------------------------

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // Going on would destroy the behaviour list that Notify is iterating over. The throw comes
    // before any change, so the running state machine is left intact.
    if (m_busy > 0) {
        throw std::logic_error(Describe() + ": SetController cannot be called from the animator's own state "
                                            "behaviour callbacks");
    }
    if (controller == m_controller) return;
    // The old states exit while the old controller, layers and values are still in place, so the
    // callbacks can query them. The busy scope turns a Play from OnStateExit into a queued
    // request, which then vanishes when m_layers is cleared.
    if (m_controller) {
        BusyScope busy(m_busy);
        for (int layer = 0; layer < layerCount(); ++layer) {
            if (m_layers[layer].state >= 0) Exit(layer);
        }
    }

    m_controller = std::move(controller);
    m_layers.clear();
    m_values.clear();
    m_sampler.Clear();
    // With a null controller the animator ends up with no layers and no values, and Update returns
    // early.
    if (!m_controller) return;

    // m_values keeps the order of parameters(), so an index from FindParameter, a condition or
    // speedParameter fits both lists.
    for (const AnimatorControllerParameter& parameter : m_controller->parameters()) {
        ParameterValue value;
        value.f = parameter.defaultFloat;
        value.i = parameter.defaultInt;
        value.b = parameter.defaultBool;
        m_values.push_back(value);
    }
    const auto& layers = m_controller->layers();
    // Each new layer starts with state -1, which makes StepLayer enter the default state at the
    // next evaluation. No callback runs here.
    m_layers.resize(layers.size());
    for (std::size_t l = 0; l < layers.size(); ++l) {
        // The outer list gets one slot per state, even for states without behaviours, because
        // Notify indexes it by state number.
        m_layers[l].behaviours.resize(layers[l].states.size());
        for (std::size_t s = 0; s < layers[l].states.size(); ++s) {
            const AnimatorState& state = layers[l].states[s];
            for (const std::string& typeName : state.behaviours) {
                // Each listing makes its own object, so two states naming the same type share no
                // data. An unregistered type is skipped, which can leave a state's list shorter
                // than the one in the controller.
                std::unique_ptr<StateMachineBehaviour> behaviour = StateBehaviourRegistry::Create(typeName);
                if (!behaviour) {
                    Log::Error(Describe() + ": state '" + state.name + "' lists state behaviour '" + typeName +
                               "', which is not registered; it is left out");
                    continue;
                }
                // These are filled in after construction, so a behaviour's constructor cannot rely
                // on them.
                behaviour->m_typeName = typeName;
                behaviour->m_stateName = state.name;
                behaviour->m_layer = static_cast<int>(l);
                m_layers[l].behaviours[s].push_back(std::move(behaviour));
            }
        }
    }
}

// ---- parameters -------------------------------------------------------------------------------------

int Animator::FindParameter(std::string_view name, std::initializer_list<AnimatorParameterType> accepted,
                            std::string_view call) const {
    // Every failure gives -1 after a warning, so callers need only one check before indexing
    // m_values.
    const int index = m_controller ? m_controller->FindParameter(name) : -1;
    if (index < 0) {
        Log::Warning(Describe() + ": parameter '" + std::string(name) + "' does not exist" +
                     (m_controller ? "" : " (no controller is set)"));
        return -1;
    }
    const AnimatorParameterType type = m_controller->parameters()[index].type;
    for (AnimatorParameterType ok : accepted) {
        if (ok == type) return index;
    }
    // Names only the first accepted kind, so `accepted` must not be empty and its main kind goes
    // first. SetBool on a float logs "is a float; SetBool takes a bool".
    Log::Warning(Describe() + ": parameter '" + std::string(name) + "' is " + KindName(type) + "; " +
                 std::string(call) + " takes " + KindName(*accepted.begin()));
    return -1;
}

void Animator::SetTrigger(std::string_view name) {
    // A trigger is a flag, not a counter: setting it twice before a transition uses it fires that
    // transition once.
    if (const int i = FindParameter(name, {AnimatorParameterType::Trigger}, "SetTrigger"); i >= 0) m_values[i].b = true;
}

void Animator::ResetTrigger(std::string_view name) {
    if (const int i = FindParameter(name, {AnimatorParameterType::Trigger}, "ResetTrigger"); i >= 0) {
        m_values[i].b = false;
    }
}

void Animator::SetBool(std::string_view name, bool value) {
    if (const int i = FindParameter(name, {AnimatorParameterType::Bool}, "SetBool"); i >= 0) m_values[i].b = value;
}

bool Animator::GetBool(std::string_view name) const {
    const int i = FindParameter(name, {AnimatorParameterType::Bool, AnimatorParameterType::Trigger}, "GetBool");
    return i >= 0 && m_values[i].b;
}

void Animator::SetInteger(std::string_view name, int value) {
    if (const int i = FindParameter(name, {AnimatorParameterType::Int}, "SetInteger"); i >= 0) m_values[i].i = value;
}

int Animator::GetInteger(std::string_view name) const {
    const int i = FindParameter(name, {AnimatorParameterType::Int}, "GetInteger");
    return i >= 0 ? m_values[i].i : 0;
}

void Animator::SetFloat(std::string_view name, float value) {
    if (const int i = FindParameter(name, {AnimatorParameterType::Float}, "SetFloat"); i >= 0) m_values[i].f = value;
}

float Animator::GetFloat(std::string_view name) const {
    const int i = FindParameter(name, {AnimatorParameterType::Float}, "GetFloat");
    return i >= 0 ? m_values[i].f : 0.0f;
}

bool Animator::HasParameter(std::string_view name) const {
    // Unlike the getters, this logs nothing for a missing name and does not look at the
    // parameter's kind.
    return m_controller && m_controller->FindParameter(name) >= 0;
}

void Animator::SetSpeed(float speed) {
    // A NaN or infinite speed would end up in a state's running time, and later additions could
    // not bring that back to a finite number. Zero and negative speeds are accepted.
    if (!std::isfinite(speed)) {
        throw std::invalid_argument(Describe() + ": speed must be finite, got " + std::to_string(speed));
    }
    m_speed = speed;
}

// ---- layers and states ------------------------------------------------------------------------------

int Animator::layerCount() const { return static_cast<int>(m_layers.size()); }

int Animator::GetLayerIndex(std::string_view layerName) const {
    return m_controller ? m_controller->FindLayer(layerName) : -1;
}

const Animator::Layer& Animator::LayerAt(int layer, std::string_view call) const {
    // Guards the public calls that take a layer number; the private helpers index m_layers
    // directly. Without a controller the count is 0, so every number throws.
    if (layer < 0 || layer >= layerCount()) {
        throw std::out_of_range(Describe() + ": " + std::string(call) + ": layer " + std::to_string(layer) +
                                " does not exist; the controller has " + std::to_string(layerCount()) +
                                (m_controller ? " layer(s)" : " (no controller is set)"));
    }
    return m_layers[layer];
}

const AnimatorState& Animator::StateAt(int layer, int state) const {
    // No checks here: a controller must be set and `state` must not be -1, so callers test
    // runtime.state first.
    return m_controller->layers()[layer].states[state];
}

float Animator::SpeedMultiplier(const AnimatorState& state) const {
    // Read from the live values on each call, so a parameter changed by a callback takes effect
    // the next time a speed is computed.
    return state.speedParameter >= 0 ? m_values[state.speedParameter].f : 1.0f;
}

float Animator::StateSpeed(const AnimatorState& state) const { return state.speed * SpeedMultiplier(state); }

AnimatorStateInfo Animator::Info(int layer) const {
    AnimatorStateInfo info;
    info.layer = layer;
    const Layer& runtime = m_layers[layer];
    // A layer that has entered no state reports only its number; the other fields keep their
    // defaults.
    if (runtime.state < 0) return info;
    const AnimatorState& state = StateAt(layer, runtime.state);
    info.name = state.name;
    info.length = StateLength(state);
    // Time is not wrapped, so this passes 1 on looping clips: 1.25 s into a 0.5 s clip gives 2.5.
    info.normalizedTime = runtime.time / info.length;
    info.speed = state.speed;
    info.speedMultiplier = SpeedMultiplier(state);
    info.loop = state.clip && state.clip->loop();
    return info;
}

const std::string& Animator::GetCurrentStateName(int layer) const {
    const Layer& runtime = LayerAt(layer, "GetCurrentStateName");
    return runtime.state < 0 ? kNoState : StateAt(layer, runtime.state).name;
}

bool Animator::IsName(int layer, std::string_view stateName) const {
    const Layer& runtime = LayerAt(layer, "IsName");
    return runtime.state >= 0 && StateAt(layer, runtime.state).name == stateName;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    // Called only for its range check; the result is not needed.
    LayerAt(layer, "GetCurrentAnimatorStateInfo");
    return Info(layer);
}

std::vector<StateMachineBehaviour*> Animator::behaviours() const {
    // The pointers are borrowed: the layers own the behaviours, and SetController destroys them
    // when it replaces the controller.
    std::vector<StateMachineBehaviour*> out;
    for (const Layer& layer : m_layers) {
        for (const auto& state : layer.behaviours) {
            for (const auto& behaviour : state) out.push_back(behaviour.get());
        }
    }
    return out;
}

// ---- Play -------------------------------------------------------------------------------------------

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    // Checked before the layer, since LayerAt would throw for every layer number when no
    // controller is set.
    if (!m_controller) {
        Log::Warning(Describe() + ": cannot play state '" + std::string(stateName) + "': no controller is set");
        return;
    }
    LayerAt(layer, "Play");
    Layer& runtime = m_layers[layer];
    const AnimatorControllerLayer& description = m_controller->layers()[layer];
    const int state = description.FindState(stateName);
    if (state < 0) {
        Log::Warning(Describe() + ": layer " + std::to_string(layer) + " ('" + description.name +
                     "') has no state '" + std::string(stateName) + "'; Play ignored");
        return;
    }
    if (!std::isfinite(normalizedTime)) {
        throw std::invalid_argument(Describe() + ": Play('" + std::string(stateName) +
                                    "'): normalizedTime must be finite, got " + std::to_string(normalizedTime));
    }
    // Each layer has a single slot, so of several plays asked for during callbacks the last one
    // for a layer wins. The state and time were checked above, so applying it later needs no new
    // check.
    if (m_busy > 0) {
        runtime.pendingState = state;
        runtime.pendingNormalizedTime = normalizedTime;
        return;
    }
    BusyScope busy(m_busy);
    ApplyPlay(layer, state, normalizedTime, true);
    // Once only: a state whose OnStateEnter always plays another must not spin here.
    ApplyPendingPlays(true);
}

void Animator::ApplyPlay(int layer, int state, float normalizedTime, bool holdTime) {
    Layer& runtime = m_layers[layer];
    // Callers hold a BusyScope, which keeps m_layers from being rebuilt by a callback while
    // `runtime` refers into it.
    if (runtime.state >= 0) Exit(layer);
    // Play is a hard cut, so a crossfade still in progress is dropped.
    runtime.fading = false;
    runtime.fade = Crossfade{};
    Enter(layer, state, normalizedTime);
    // Has to follow Enter, which clears the flag. Playing at 0.5 on a 0.5 s clip sets time to
    // 0.25, and with holdTime the next step leaves it there.
    runtime.holdTime = holdTime;
}

void Animator::ApplyPendingPlays(bool holdTime) {
    // All requests are taken out and their slots emptied before the first is applied. A Play made
    // by the callbacks below therefore waits for a later call, even when it targets a layer this
    // loop has not reached yet.
    std::vector<std::pair<int, float>> pending(m_layers.size(), {-1, 0.0f});
    for (std::size_t l = 0; l < m_layers.size(); ++l) {
        pending[l] = {m_layers[l].pendingState, m_layers[l].pendingNormalizedTime};
        m_layers[l].pendingState = -1;
    }
    for (std::size_t l = 0; l < pending.size(); ++l) {
        if (pending[l].first >= 0) ApplyPlay(static_cast<int>(l), pending[l].first, pending[l].second, holdTime);
    }
}

// ---- evaluation -------------------------------------------------------------------------------------

void Animator::Update(float deltaTime) {
    if (m_busy > 0) {
        throw std::logic_error(Describe() + ": Update cannot be called from the animator's own state behaviour "
                                            "callbacks");
    }
    if (!m_controller) return;
    BusyScope busy(m_busy);
    // Plays asked for while the last evaluation or Play was finishing its callbacks.
    ApplyPendingPlays(true);
    for (int layer = 0; layer < layerCount(); ++layer) StepLayer(layer, deltaTime);
    // This frame's sample shows them, so their time moves on from the next evaluation as usual.
    ApplyPendingPlays(false);
    // Sampling waits until every layer has stepped and queued plays have landed, so the pose shows
    // the states current at the end of the evaluation.
    for (int layer = 0; layer < layerCount(); ++layer) SampleLayer(layer);
}

void Animator::StepLayer(int layer, float deltaTime) {
    Layer& runtime = m_layers[layer];
    if (runtime.state < 0) {
        // The entry counts as this frame's transition: the default state's own transitions are first
        // looked at in the next evaluation, so whatever its OnStateEnter sets is seen there.
        Enter(layer, m_controller->layers()[layer].defaultState, 0.0f);
    } else {
        // Only the advance is skipped; transitions are still tested below, against the held time.
        if (runtime.holdTime) {
            runtime.holdTime = false;
        } else {
            // With deltaTime 0.1, animator speed 2 and state speed 0.5, step is 0.2 and the state
            // moves on 0.1 s.
            const float step = deltaTime * m_speed;
            runtime.time += step * StateSpeed(StateAt(layer, runtime.state));
            if (runtime.fading) {
                // fade.speed already includes the state speed and its multiplier, as captured by
                // Fire.
                runtime.fade.time += step * runtime.fade.speed;
                // Elapsed time ignores state speeds and the sign of the step, so a fade also
                // finishes while the animator runs backwards. At animator speed 0 it stands still.
                runtime.fade.elapsed += std::fabs(step);
                if (runtime.fade.elapsed >= runtime.fade.duration) {
                    runtime.fading = false;
                    runtime.fade = Crossfade{};
                }
            }
        }
        if (const AnimatorStateTransition* transition = FindTransition(layer)) Fire(layer, *transition);
    }
    // Runs after any switch, so a state entered in this step gets OnStateEnter and then
    // OnStateUpdate in the same evaluation.
    Notify(layer, &StateMachineBehaviour::OnStateUpdate, "OnStateUpdate");
}

bool Animator::Holds(const AnimatorCondition& condition) const {
    const ParameterValue& value = m_values[condition.parameter];
    // Greater and Less choose between the int and float fields by the parameter's declared kind.
    // Both are strict: a value of 3 against a threshold of 3 satisfies neither.
    const bool isInt = m_controller->parameters()[condition.parameter].type == AnimatorParameterType::Int;
    switch (condition.mode) {
        case AnimatorConditionMode::If: return value.b;
        case AnimatorConditionMode::IfNot: return !value.b;
        case AnimatorConditionMode::Greater:
            return isInt ? value.i > condition.intThreshold : value.f > condition.floatThreshold;
        case AnimatorConditionMode::Less:
            return isInt ? value.i < condition.intThreshold : value.f < condition.floatThreshold;
        case AnimatorConditionMode::Equals: return value.i == condition.intThreshold;
        case AnimatorConditionMode::NotEqual: return value.i != condition.intThreshold;
    }
    return false;
}

bool Animator::CanFire(int layer, const AnimatorStateTransition& transition) const {
    // The comparison uses unwrapped time: an exit time of 0.75 on a 2 s clip is reached at 1.5 s
    // and stays reached in later loops. A transition with neither exit time nor conditions can
    // fire at once.
    if (transition.hasExitTime && Info(layer).normalizedTime < transition.exitTime) return false;
    for (const AnimatorCondition& condition : transition.conditions) {
        if (!Holds(condition)) return false;
    }
    return true;
}

const AnimatorStateTransition* Animator::FindTransition(int layer) const {
    const AnimatorControllerLayer& description = m_controller->layers()[layer];
    const int current = m_layers[layer].state;
    for (const AnimatorStateTransition& transition : description.anyStateTransitions) {
        // Without this skip, a condition that stays true, such as a bool, would re-enter the
        // current state at every evaluation.
        if (transition.destination == current && !transition.canTransitionToSelf) continue;
        if (CanFire(layer, transition)) return &transition;
    }
    for (const AnimatorStateTransition& transition : description.states[current].transitions) {
        if (CanFire(layer, transition)) return &transition;
    }
    return nullptr;
}

void Animator::Fire(int layer, const AnimatorStateTransition& transition) {
    // Triggers are cleared before the callbacks run, so one that OnStateExit or OnStateEnter sets
    // again survives. Later layers in this evaluation no longer see the consumed trigger.
    for (const AnimatorCondition& condition : transition.conditions) {
        if (m_controller->parameters()[condition.parameter].type == AnimatorParameterType::Trigger) {
            m_values[condition.parameter].b = false;
        }
    }
    Layer& runtime = m_layers[layer];
    const AnimatorState& from = StateAt(layer, runtime.state);
    Crossfade fade;
    // A state without a clip has nothing to fade from, so the switch is then immediate whatever
    // the duration.
    const bool fading = transition.duration > 0.0f && from.clip;
    // The fading clip keeps the pace it had when it was left.
    if (fading) fade = Crossfade{from.clip, runtime.time, StateSpeed(from), 0.0f, transition.duration};
    // The fade was captured above because Enter overwrites runtime.time and callbacks may change
    // the speed parameter.
    Exit(layer);
    Enter(layer, transition.destination, 0.0f);
    // Replaces any fade already running: the state just left becomes the fading clip and the older
    // one drops out at once. Without a new fade this clears the old data.
    runtime.fading = fading;
    runtime.fade = std::move(fade);
}

void Animator::Enter(int layer, int state, float normalizedTime) {
    Layer& runtime = m_layers[layer];
    // State and time are set before the callbacks, so OnStateEnter sees the new state. Entering at
    // 0.5 a state without a clip gives 0.5 s, since its length counts as 1.
    runtime.state = state;
    runtime.time = normalizedTime * StateLength(StateAt(layer, state));
    runtime.holdTime = false;
    Notify(layer, &StateMachineBehaviour::OnStateEnter, "OnStateEnter");
}

// Leaves runtime.state as it is; the caller must follow with Enter or discard the layer, or the
// state could be exited twice.
void Animator::Exit(int layer) { Notify(layer, &StateMachineBehaviour::OnStateExit, "OnStateExit"); }

void Animator::Notify(int layer, Callback callback, const char* callbackName) {
    const Layer& runtime = m_layers[layer];
    if (runtime.state < 0) return;
    // Taken once, so every behaviour in the list gets the same snapshot even if an earlier one
    // changes the speed parameter.
    const AnimatorStateInfo info = Info(layer);
    // Makes a Play from a callback queue up, so runtime.state and the list being walked stay put
    // during the loop.
    BusyScope busy(m_busy);
    // The list cannot change while callbacks run: SetController refuses to run from inside them.
    for (const auto& behaviour : runtime.behaviours[runtime.state]) {
        // The try sits inside the loop, so one behaviour that throws is logged and the rest still
        // get their callback.
        try {
            ((*behaviour).*callback)(*this, info);
        } catch (const std::exception& e) {
            Log::Error(Describe() + ", state '" + info.name + "': " + behaviour->typeName() + "." + callbackName +
                       " threw: " + e.what());
        } catch (...) {
            Log::Error(Describe() + ", state '" + info.name + "': " + behaviour->typeName() + "." + callbackName +
                       " threw an unknown exception");
        }
    }
}

void Animator::SampleLayer(int layer) {
    const Layer& runtime = m_layers[layer];
    if (runtime.state < 0) return;
    const AnimatorState& state = StateAt(layer, runtime.state);
    // A state without a clip writes nothing for this layer, not even the clip it was reached from.
    if (!state.clip) return;
    if (runtime.fading) {
        // Fire starts a fade only with a duration above 0, so the division is defined. The weight
        // is 0 in the evaluation where the transition fires and 0.25 after 0.1 s of a 0.4 s fade.
        const float weight = Mathf::Clamp01(runtime.fade.elapsed / runtime.fade.duration);
        m_sampler.Sample(gameObject(), *state.clip, runtime.time, runtime.fade.clip.get(), runtime.fade.time, weight);
    } else {
        m_sampler.Sample(gameObject(), *state.clip, runtime.time);
    }
}

// ---- system membership ------------------------------------------------------------------------------

void Animator::OnEnable() {
    // In a world without an AnimatorSystem the animator is simply not registered, and it moves
    // only when Update is called by hand.
    if (AnimatorSystem* system = gameObject().world().services().Find<AnimatorSystem>()) system->Register(*this);
}

void Animator::OnDisable() {
    // Only the registration is given up here; no OnStateExit is sent.
    if (m_system) m_system->Unregister(*this);
}

void Animator::Reflect(TypeBuilder<Animator>& b) {
    // Speed is bound to SetSpeed below, so a non-finite value set by property meets the same check
    // as one set from code.
    EnumType<AnimatorUpdateMode>({{"Normal", AnimatorUpdateMode::Normal},
                                  {"UnscaledTime", AnimatorUpdateMode::UnscaledTime}});
    // The controller goes through SetController so its behaviours and parameter defaults are set up.
    b.Property("controller", &Animator::controller, &Animator::SetController)
        .Property("speed", &Animator::speed, &Animator::SetSpeed)
        .Property("updateMode", &Animator::updateMode, &Animator::SetUpdateMode)
        .Method("SetTrigger", &Animator::SetTrigger)
        .Method("ResetTrigger", &Animator::ResetTrigger);
}

}  // namespace Engine

ENGINE_COMPONENT(Engine::Animator)
