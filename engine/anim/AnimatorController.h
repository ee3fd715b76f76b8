#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/reflect/ContentError.h"

namespace Engine {

class AnimationClip;

enum class AnimatorParameterType { Float, Int, Bool, Trigger };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorParameterType type = AnimatorParameterType::Float;
    // The one matching `type` is used (a trigger's default is defaultBool).
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
};

// Which test a condition applies: If / IfNot for bools (a trigger takes If only), Greater / Less for
// floats, all four comparisons for ints.
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorCondition {
    int parameter = 0;  // index into AnimatorController::parameters()
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    float floatThreshold = 0.0f;
    int intThreshold = 0;
};

struct AnimatorStateTransition {
    int destination = 0;  // index into the layer's states
    std::vector<AnimatorCondition> conditions;
    // When set, the transition also waits for the current state's normalized time to reach exitTime.
    bool hasExitTime = false;
    float exitTime = 1.0f;
    // Seconds over which the outgoing state's clip fades into the new one's. The state machine itself
    // switches at once either way.
    float duration = 0.0f;
    // Any-state transitions only: whether it may fire while its destination is already current
    // (re-entering it).
    bool canTransitionToSelf = false;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // may be null
    float speed = 1.0f;
    // Index of a float parameter that multiplies `speed` every evaluation (a swing that runs only while
    // a value is 1, say); -1 when the speed is fixed.
    int speedParameter = -1;
    std::vector<std::string> behaviours;       // registered StateMachineBehaviour type names
    std::vector<AnimatorStateTransition> transitions;
};

struct AnimatorControllerLayer {
    std::string name;
    int defaultState = 0;
    std::vector<AnimatorState> states;
    // Looked at before the current state's own transitions, every frame, whatever the state.
    std::vector<AnimatorStateTransition> anyStateTransitions;

    // -1 when there is no such state.
    int FindState(std::string_view stateName) const;
};

// A state machine description shared by every Animator that plays it: a content asset (JSON).
//
//   { "parameters": [ {"name": "Win", "type": "trigger"}, {"name": "sublevels", "type": "int", "default": 0} ],
//     "layers": [ { "name": "Base", "defaultState": "Menu",
//       "states": [ { "name": "Menu", "clip": "MenuIn", "speed": 1, "speedParameter": "Speed",
//                     "behaviours": ["MenuState"],
//                     "transitions": [ { "to": "Level", "conditions": [ {"param": "Win", "op": "if"} ],
//                                        "exitTime": 0.9, "hasExitTime": true, "duration": 0 } ] } ],
//       "anyStateTransitions": [ { "to": "Menu", "conditions": [...], "canTransitionToSelf": false } ] } ] }
//
// Parameter types: trigger, bool, int, float; "default" is optional (false / 0). Condition ops:
// greater, less, equals, notEqual (with a "value"), if, ifNot (without). A layer's default state is its
// first unless "defaultState" names another. A transition has an exit time when it gives "exitTime"
// (or "hasExitTime": true, which alone means 1, the end of the state); it needs that or at least one
// condition. "duration" defaults to 0 (instant). "speedParameter" names a float parameter whose value
// multiplies the state's speed.
class AnimatorController {
public:
    // Looks a state's "clip" up by name or GUID. On failure it returns null and says in `error` what
    // would have been accepted ("expected the name or GUID of a clip; got ...").
    using ClipResolver =
        std::function<std::shared_ptr<AnimationClip>(std::string_view key, std::string& error)>;

    // Adds one entry per problem to `errors` (the file, the JSON path, what was expected) and returns
    // null when there was any. State behaviour types must be registered before this runs.
    static std::shared_ptr<AnimatorController> Parse(std::string_view json, std::string file, ContentErrors& errors,
                                                     const ClipResolver& resolveClip = {});
    // The same, each problem as one line "<file>: <json path>: <what was expected>".
    static std::shared_ptr<AnimatorController> Parse(std::string_view json, std::string file,
                                                     std::vector<std::string>& errors,
                                                     const ClipResolver& resolveClip = {});

    const std::string& name() const { return m_name; }
    // The asset's GUID, stamped by the asset database; empty for a controller parsed by hand. It is what
    // an Animator's "controller" field is written back as.
    const std::string& guid() const { return m_guid; }
    void SetGuid(std::string guid) { m_guid = std::move(guid); }
    const std::vector<AnimatorControllerParameter>& parameters() const { return m_parameters; }
    const std::vector<AnimatorControllerLayer>& layers() const { return m_layers; }
    // -1 when there is no such parameter or layer.
    int FindParameter(std::string_view parameterName) const;
    int FindLayer(std::string_view layerName) const;

private:
    AnimatorController() = default;

    std::string m_name;
    std::string m_guid;
    std::vector<AnimatorControllerParameter> m_parameters;
    std::vector<AnimatorControllerLayer> m_layers;
};

}  // namespace Engine
