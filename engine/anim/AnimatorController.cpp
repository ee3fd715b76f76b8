/*
 * Turns the JSON description of an animation state machine into an AnimatorController, or into a
 * list of the problems found in it. Parse checks the root, then hands the parameter and layer
 * arrays to one ControllerParser, parameters first because states and conditions refer to them by
 * name. Those references are stored as indexes into the parameter list or into the layer's states.
 * A mistake goes to the shared reader and reading carries on, so one pass can report many; any
 * error at the end discards the partly filled controller. The Find functions at the bottom lead
 * from a name back to an index.
 */
#include "engine/anim/AnimatorController.h"

#include <array>
#include <optional>
#include <utility>

#include "engine/anim/AnimationClip.h"
#include "engine/reflect/JsonContentReader.h"
#include "engine/anim/StateBehaviourRegistry.h"

namespace Engine {

namespace {

using Node = JsonContentReader::Node;

// The strings are matched whole, so "Greater" is not accepted for "greater". The error message is
// built from this same table, so a new row is accepted and listed together. A new mode also has to
// be placed in IsComparison and OpMismatch.
constexpr std::array<std::pair<std::string_view, AnimatorConditionMode>, 6> kOps{{
    {"greater", AnimatorConditionMode::Greater},
    {"less", AnimatorConditionMode::Less},
    {"equals", AnimatorConditionMode::Equals},
    {"notEqual", AnimatorConditionMode::NotEqual},
    {"if", AnimatorConditionMode::If},
    {"ifNot", AnimatorConditionMode::IfNot},
}};

// Row order shows only in the error message, which lists the types as they stand here.
constexpr std::array<std::pair<std::string_view, AnimatorParameterType>, 4> kTypes{{
    {"trigger", AnimatorParameterType::Trigger},
    {"bool", AnimatorParameterType::Bool},
    {"int", AnimatorParameterType::Int},
    {"float", AnimatorParameterType::Float},
}};

template <class T, std::size_t N>
std::vector<std::string> Keys(const std::array<std::pair<std::string_view, T>, N>& table) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : table) keys.emplace_back(key);
    return keys;
}

// "expected one of the parameters a, b" or, with nothing to choose from, says so.
std::string OneOf(std::string_view what, const std::vector<std::string>& names) {
    // A condition in a file without parameters gets "expected one of the parameters (there are
    // none)" instead of a sentence that breaks off before its list.
    if (names.empty()) return "expected one of the " + std::string(what) + " (there are none)";
    return "expected one of the " + std::string(what) + " " + JoinNames(names);
}

// Defined by exclusion: a mode added to the enum counts as a comparison, and so as valid for int
// parameters, until it is named here.
bool IsComparison(AnimatorConditionMode mode) {
    return mode != AnimatorConditionMode::If && mode != AnimatorConditionMode::IfNot;
}

// The ops each parameter kind accepts, as written in content, for the mismatch message; empty when
// the op is fine.
std::string OpMismatch(AnimatorParameterType type, AnimatorConditionMode mode) {
    using Mode = AnimatorConditionMode;
    // The caller appends the quoted parameter name, so these texts end where it fits: a bool
    // "open" tested with "less" gives "expected if or ifNot for bool parameter "open"". Equality
    // tests are left to ints; a float takes greater and less alone.
    switch (type) {
        case AnimatorParameterType::Trigger:
            return mode == Mode::If ? "" : "expected if for trigger parameter";
        case AnimatorParameterType::Bool:
            return mode == Mode::If || mode == Mode::IfNot ? "" : "expected if or ifNot for bool parameter";
        case AnimatorParameterType::Int:
            return IsComparison(mode) ? "" : "expected one of greater, less, equals, notEqual for int parameter";
        case AnimatorParameterType::Float:
            return mode == Mode::Greater || mode == Mode::Less ? "" : "expected greater or less for float parameter";
    }
    // Reached only when type holds a value outside the enumerators; that counts as no mismatch.
    return "";
}

// Reads one controller file; each Read* reports what it finds wrong and carries on.
class ControllerParser {
public:
    // Both arguments are kept by reference, so they must outlive the parser. Use a new parser for
    // each file: the list of broken parameters is never cleared.
    ControllerParser(JsonContentReader& reader, const AnimatorController::ClipResolver& resolveClip)
        : m_reader(reader), m_resolveClip(resolveClip) {}

    void ReadParameters(const Node& node, std::vector<AnimatorControllerParameter>& out) {
        // Set before the early return, because ReadSpeedParameter and ReadCondition dereference
        // the pointer unchecked. A file without "parameters" then works with an empty list, and
        // ReadLayers must not run before this method.
        m_parameters = &out;
        if (node.missing() || !m_reader.ExpectArray(node)) return;
        for (const Node& element : m_reader.Elements(node)) {
            if (!m_reader.ExpectObject(element)) continue;
            m_reader.RejectUnknownFields(element, {"name", "type", "default"});
            AnimatorControllerParameter parameter;
            const Node nameNode = m_reader.Field(element, "name");
            auto name = ReadName(nameNode);
            if (name) {
                for (const auto& earlier : out) {
                    if (earlier.name == *name) {
                        m_reader.Error(nameNode, "expected a name no other parameter has; got " +
                                                     m_reader.Describe(nameNode));
                        // Dropping the name keeps the later duplicate out of the list while its
                        // type and default are still checked. Names in the list stay unique, so a
                        // name leads to one index.
                        name.reset();
                        break;
                    }
                }
            }
            const Node typeNode = m_reader.Field(element, "type");
            auto typeName = m_reader.String(typeNode);
            bool typeKnown = false;
            if (typeName) {
                for (const auto& [key, type] : kTypes) {
                    if (key == *typeName) {
                        parameter.type = type;
                        typeKnown = true;
                    }
                }
                if (!typeKnown) {
                    m_reader.Error(typeNode, "expected one of " + JoinNames(Keys(kTypes)) + "; got " +
                                                 m_reader.Describe(typeNode));
                }
            }
            const Node defaultNode = m_reader.Field(element, "default");
            // The type decides how the default is read, so with an unknown type there is nothing
            // to check it against. For {"type": "int", "default": 3} defaultInt becomes 3 and the
            // other two defaults keep their initial values.
            if (typeKnown && !defaultNode.missing()) {
                switch (parameter.type) {
                    case AnimatorParameterType::Float:
                        if (auto value = m_reader.Number(defaultNode)) {
                            parameter.defaultFloat = static_cast<float>(*value);
                        }
                        break;
                    case AnimatorParameterType::Int:
                        if (auto value = m_reader.Int(defaultNode)) parameter.defaultInt = *value;
                        break;
                    case AnimatorParameterType::Bool:
                    case AnimatorParameterType::Trigger:
                        if (auto value = m_reader.Bool(defaultNode)) parameter.defaultBool = *value;
                        break;
                }
            }
            // Tested before the type, so a duplicate with a bad type does not mark the name as
            // broken; the earlier parameter still owns it.
            if (!name) continue;
            if (!typeKnown) {
                // Conditions naming it are skipped rather than reported a second time.
                m_brokenParameters.push_back(*name);
                continue;
            }
            parameter.name = std::move(*name);
            // Indexes count the parameters kept here, not the elements of the JSON array: if the
            // first of three is dropped, the second gets index 0.
            out.push_back(std::move(parameter));
        }
    }

    void ReadLayers(const Node& node, std::vector<AnimatorControllerLayer>& out) {
        if (!m_reader.ExpectArray(node)) return;
        const std::vector<Node> elements = m_reader.Elements(node);
        if (elements.empty()) m_reader.Error(node, "expected at least one layer; got []");
        for (const Node& element : elements) {
            if (!m_reader.ExpectObject(element)) continue;
            m_reader.RejectUnknownFields(element, {"name", "defaultState", "states", "anyStateTransitions"});
            AnimatorControllerLayer layer;
            const Node nameNode = m_reader.Field(element, "name");
            if (auto name = ReadName(nameNode)) {
                for (const auto& earlier : out) {
                    if (earlier.name == *name) {
                        m_reader.Error(nameNode, "expected a name no other layer has; got " +
                                                     m_reader.Describe(nameNode));
                    }
                }
                layer.name = *name;
            }
            // Read even when the layer's name is bad or taken, so that mistakes inside it show up
            // in the same pass.
            ReadLayer(element, layer);
            out.push_back(std::move(layer));
        }
    }

private:
    std::optional<std::string> ReadName(const Node& node) {
        auto name = m_reader.String(node);
        // An empty name is refused because m_stateNames uses the empty string to mark a state
        // whose name cannot be used.
        if (name && name->empty()) {
            m_reader.Error(node, "expected a non-empty name; got \"\"");
            return std::nullopt;
        }
        return name;
    }

    void ReadLayer(const Node& layerNode, AnimatorControllerLayer& layer) {
        const Node statesNode = m_reader.Field(layerNode, "states");
        // Without a states array the default state and the any-state transitions are skipped too,
        // since the names they give could not be resolved.
        if (!m_reader.ExpectArray(statesNode)) return;
        const std::vector<Node> stateNodes = m_reader.Elements(statesNode);
        if (stateNodes.empty()) m_reader.Error(statesNode, "expected at least one state; got []");

        // Names first: transitions may point at states written further down.
        m_stateNames.clear();
        for (const Node& stateNode : stateNodes) {
            const Node nameNode = m_reader.Field(stateNode, "name");
            // Each element gets an entry, even one without a usable name, so a position here is
            // also the index in layer.states. For "Idle", a broken name and "Run" the list is
            // "Idle", "", "Run", and "Run" resolves to 2. Testing IsString first leaves a name of
            // the wrong kind for ReadState to report.
            m_stateNames.push_back(m_reader.IsString(nameNode) ? *m_reader.String(nameNode) : std::string());
        }

        // Sized in one go rather than appended to, so a state that turns out not to be an object
        // still holds its place and the indexes of those after it stay right.
        layer.states.resize(stateNodes.size());
        for (std::size_t i = 0; i < stateNodes.size(); ++i) ReadState(stateNodes[i], i, layer.states[i]);

        const Node defaultNode = m_reader.Field(layerNode, "defaultState");
        // Left out or not resolved, the default state stays 0, the layer's first.
        if (!defaultNode.missing()) {
            if (auto index = ReadStateReference(defaultNode)) layer.defaultState = *index;
        }

        const Node anyNode = m_reader.Field(layerNode, "anyStateTransitions");
        if (!anyNode.missing() && m_reader.ExpectArray(anyNode)) {
            for (const Node& transitionNode : m_reader.Elements(anyNode)) {
                AnimatorStateTransition transition;
                if (ReadTransition(transitionNode, true, transition)) layer.anyStateTransitions.push_back(transition);
            }
        }
    }

    void ReadState(const Node& stateNode, std::size_t index, AnimatorState& state) {
        if (!m_reader.ExpectObject(stateNode)) return;
        m_reader.RejectUnknownFields(stateNode, {"name", "clip", "speed", "speedParameter", "behaviours", "transitions"});

        const Node nameNode = m_reader.Field(stateNode, "name");
        if (auto name = ReadName(nameNode)) {
            // Looking only at earlier states reports a clash at the later one: for "A", "B", "A"
            // the error lands on the third. The break keeps a name used three times from being
            // reported twice at its last use.
            for (std::size_t i = 0; i < index; ++i) {
                if (m_stateNames[i] == *name) {
                    m_reader.Error(nameNode, "expected a name no other state of this layer has; got " +
                                                 m_reader.Describe(nameNode));
                    break;
                }
            }
            state.name = *name;
        }

        const Node clipNode = m_reader.Field(stateNode, "clip");
        if (!clipNode.missing()) {
            if (auto key = m_reader.String(clipNode)) {
                std::string error;
                // Calling an empty std::function throws std::bad_function_call, and Parse's
                // default argument is an empty one, so it is tested first. A state without a
                // "clip" still reads well without a resolver.
                std::shared_ptr<AnimationClip> clip = m_resolveClip ? m_resolveClip(*key, error) : nullptr;
                if (!m_resolveClip) error = "expected no clip: this controller was read without a clip resolver";
                if (clip) {
                    state.clip = std::move(clip);
                } else {
                    // Covers a resolver that returns null without filling in a reason, so the
                    // error is never blank.
                    if (error.empty()) {
                        error = "expected the name or GUID of an animation clip; got " + m_reader.Describe(clipNode);
                    }
                    m_reader.Error(clipNode, error);
                }
            }
        }

        const Node speedNode = m_reader.Field(stateNode, "speed");
        if (!speedNode.missing()) {
            // Taken as written, with no range check: zero and negative speeds pass here, unlike
            // exit times and durations.
            if (auto speed = m_reader.Number(speedNode)) state.speed = static_cast<float>(*speed);
        }
        const Node speedParameterNode = m_reader.Field(stateNode, "speedParameter");
        if (!speedParameterNode.missing()) ReadSpeedParameter(speedParameterNode, state);

        const Node behavioursNode = m_reader.Field(stateNode, "behaviours");
        if (!behavioursNode.missing() && m_reader.ExpectArray(behavioursNode)) {
            for (const Node& behaviourNode : m_reader.Elements(behavioursNode)) {
                auto typeName = m_reader.String(behaviourNode);
                if (!typeName) continue;
                if (!StateBehaviourRegistry::IsRegistered(*typeName)) {
                    m_reader.Error(behaviourNode,
                                   OneOf("registered state behaviour types", StateBehaviourRegistry::Names()) +
                                       "; got " + m_reader.Describe(behaviourNode));
                    continue;
                }
                state.behaviours.push_back(*typeName);
            }
        }

        const Node transitionsNode = m_reader.Field(stateNode, "transitions");
        if (!transitionsNode.missing() && m_reader.ExpectArray(transitionsNode)) {
            for (const Node& transitionNode : m_reader.Elements(transitionsNode)) {
                AnimatorStateTransition transition;
                if (ReadTransition(transitionNode, false, transition)) state.transitions.push_back(transition);
            }
        }
    }

    // The parameter must exist and be a float: a bool or int multiplier would be a silent 0 or 1.
    void ReadSpeedParameter(const Node& node, AnimatorState& state) {
        auto name = m_reader.String(node);
        if (!name) return;
        for (const std::string& broken : m_brokenParameters) {
            if (broken == *name) return;  // already reported where it is declared
        }
        std::vector<std::string> floats;
        // The stored index counts all parameters, not just the floats. With the trigger "Win" at 0
        // and the float "Speed" at 1, speedParameter becomes 1, although "Speed" is the first
        // entry in floats. That second list serves only the error message.
        for (std::size_t i = 0; i < m_parameters->size(); ++i) {
            const AnimatorControllerParameter& parameter = (*m_parameters)[i];
            if (parameter.type != AnimatorParameterType::Float) continue;
            floats.push_back(parameter.name);
            if (parameter.name == *name) state.speedParameter = static_cast<int>(i);
        }
        // Still -1, the initial value, means the loop found no match. This relies on the state
        // coming in fresh, as ReadLayer provides it.
        if (state.speedParameter < 0) {
            m_reader.Error(node, OneOf("float parameters", floats) + "; got " + m_reader.Describe(node));
        }
    }

    std::optional<int> ReadStateReference(const Node& node) {
        auto name = m_reader.String(node);
        if (!name) return std::nullopt;
        for (std::size_t i = 0; i < m_stateNames.size(); ++i) {
            // Blank entries are skipped, so "to": "" cannot land on a state whose name is broken.
            // If two states share a name the first one is taken; the clash itself is reported by
            // ReadState.
            if (!m_stateNames[i].empty() && m_stateNames[i] == *name) return static_cast<int>(i);
        }
        std::vector<std::string> known;
        for (const std::string& stateName : m_stateNames) {
            if (!stateName.empty()) known.push_back(stateName);
        }
        m_reader.Error(node, OneOf("states", known) + "; got " + m_reader.Describe(node));
        return std::nullopt;
    }

    bool ReadTransition(const Node& node, bool fromAnyState, AnimatorStateTransition& transition) {
        if (!m_reader.ExpectObject(node)) return false;
        if (fromAnyState) {
            m_reader.RejectUnknownFields(
                node, {"to", "conditions", "hasExitTime", "exitTime", "duration", "canTransitionToSelf"});
        } else {
            m_reader.RejectUnknownFields(node, {"to", "conditions", "hasExitTime", "exitTime", "duration"});
        }
        // The baseline for the two comparisons below. It is taken after the check for unknown
        // fields, so a stray field is reported but does not by itself make this method return
        // false.
        const std::size_t errorsBefore = m_reader.errorCount();

        if (auto destination = ReadStateReference(m_reader.Field(node, "to"))) transition.destination = *destination;

        // "exitTime" is read before "hasExitTime" so that the explicit flag has the last word.
        // With "exitTime": 0.9 alone the flag becomes true; adding "hasExitTime": false turns it
        // off again and leaves 0.9 stored but unused. "hasExitTime": true alone keeps the initial
        // exitTime of 1.
        const Node exitTimeNode = m_reader.Field(node, "exitTime");
        if (!exitTimeNode.missing()) {
            transition.hasExitTime = true;
            if (auto exitTime = ReadNonNegative(exitTimeNode)) transition.exitTime = *exitTime;
        }
        const Node hasExitTimeNode = m_reader.Field(node, "hasExitTime");
        if (!hasExitTimeNode.missing()) {
            if (auto hasExitTime = m_reader.Bool(hasExitTimeNode)) transition.hasExitTime = *hasExitTime;
        }
        const Node durationNode = m_reader.Field(node, "duration");
        if (!durationNode.missing()) {
            if (auto duration = ReadNonNegative(durationNode)) transition.duration = *duration;
        }
        const Node selfNode = m_reader.Field(node, "canTransitionToSelf");
        // On an ordinary transition this field was already rejected as unknown, so its value is
        // not looked at.
        if (fromAnyState && !selfNode.missing()) {
            if (auto self = m_reader.Bool(selfNode)) transition.canTransitionToSelf = *self;
        }

        const Node conditionsNode = m_reader.Field(node, "conditions");
        std::size_t conditionCount = 0;
        if (!conditionsNode.missing() && m_reader.ExpectArray(conditionsNode)) {
            for (const Node& conditionNode : m_reader.Elements(conditionsNode)) {
                // Counts what was written, not what was kept. A transition whose one condition
                // names a broken parameter ends up with an empty list, yet it must not be told
                // that it has no condition.
                ++conditionCount;
                AnimatorCondition condition;
                if (ReadCondition(conditionNode, condition)) transition.conditions.push_back(condition);
            }
        }
        if (conditionCount == 0 && !transition.hasExitTime && m_reader.errorCount() == errorsBefore) {
            // It would fire on every frame the state is current, which is never what was meant.
            m_reader.Error(node, "expected at least one condition or an exit time; got neither");
        }
        // A condition on a broken parameter adds no error here, so its transition is kept without
        // that condition. The file is refused anyway, for the error at the parameter's
        // declaration.
        return m_reader.errorCount() == errorsBefore;
    }

    std::optional<float> ReadNonNegative(const Node& node) {
        auto value = m_reader.Number(node);
        if (!value) return std::nullopt;
        // Zero passes: an exit time of 0 and a duration of 0 are both valid.
        if (*value < 0.0) {
            m_reader.Error(node, "expected a number >= 0; got " + m_reader.Describe(node));
            return std::nullopt;
        }
        return static_cast<float>(*value);
    }

    bool ReadCondition(const Node& node, AnimatorCondition& condition) {
        if (!m_reader.ExpectObject(node)) return false;
        m_reader.RejectUnknownFields(node, {"param", "op", "value"});
        const std::size_t errorsBefore = m_reader.errorCount();

        const AnimatorControllerParameter* parameter = nullptr;
        bool parameterBroken = false;
        const Node paramNode = m_reader.Field(node, "param");
        if (auto name = m_reader.String(paramNode)) {
            // Broken parameters are missing from m_parameters, so without this check a condition
            // naming one would be reported as naming an unknown parameter.
            for (const std::string& broken : m_brokenParameters) parameterBroken = parameterBroken || broken == *name;
            std::vector<std::string> known;
            for (std::size_t i = 0; i < m_parameters->size(); ++i) {
                known.push_back((*m_parameters)[i].name);
                if ((*m_parameters)[i].name == *name) {
                    // Pointing into the vector works because ReadParameters has finished and
                    // nothing grows the list while layers are read.
                    parameter = &(*m_parameters)[i];
                    condition.parameter = static_cast<int>(i);
                }
            }
            if (!parameter && !parameterBroken) {
                m_reader.Error(paramNode, OneOf("parameters", known) + "; got " + m_reader.Describe(paramNode));
            }
        }

        const Node opNode = m_reader.Field(node, "op");
        bool opKnown = false;
        const std::optional<std::string> op = m_reader.String(opNode);
        if (op) {
            for (const auto& [key, mode] : kOps) {
                if (key == *op) {
                    condition.mode = mode;
                    opKnown = true;
                }
            }
            if (!opKnown) {
                m_reader.Error(opNode,
                               "expected one of " + JoinNames(Keys(kOps)) + "; got " + m_reader.Describe(opNode));
            }
        }

        const Node valueNode = m_reader.Field(node, "value");
        // The opKnown test matters because condition.mode starts out as If: without it an unknown
        // op with a value would also draw the "expected no value" error.
        if (opKnown && !IsComparison(condition.mode) && !valueNode.missing()) {
            m_reader.Error(valueNode, "expected no value for op " + *op + "; got " +
                                          m_reader.Describe(valueNode));
        }
        // Both sides must be known before they can be compared. The parameter's type then picks
        // the threshold: "greater" with 3 on an int sets intThreshold to 3 and leaves
        // floatThreshold at 0. A bool or trigger that passes has no threshold to read.
        if (parameter && opKnown) {
            const std::string mismatch = OpMismatch(parameter->type, condition.mode);
            if (!mismatch.empty()) {
                m_reader.Error(opNode, mismatch + " \"" + parameter->name + "\"; got " + m_reader.Describe(opNode));
            } else if (parameter->type == AnimatorParameterType::Int) {
                if (auto value = m_reader.Int(valueNode)) condition.intThreshold = *value;
            } else if (parameter->type == AnimatorParameterType::Float) {
                if (auto value = m_reader.Number(valueNode)) condition.floatThreshold = static_cast<float>(*value);
            }
        }
        // A broken parameter returns false without a new error, which tells ReadTransition to drop
        // the condition quietly.
        return m_reader.errorCount() == errorsBefore && !parameterBroken;
    }

    JsonContentReader& m_reader;
    const AnimatorController::ClipResolver& m_resolveClip;
    // Borrowed from the controller being built; null until ReadParameters runs.
    const std::vector<AnimatorControllerParameter>* m_parameters = nullptr;
    std::vector<std::string> m_brokenParameters;  // named, but of an unknown type
    std::vector<std::string> m_stateNames;        // of the layer being read; empty where a name is broken
};

}  // namespace

// Exact, case-sensitive match. The result is the same kind of index that defaultState and a
// transition's destination hold.
int AnimatorControllerLayer::FindState(std::string_view stateName) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) return static_cast<int>(i);
    }
    return -1;
}

std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string_view json, std::string file,
                                                              std::vector<std::string>& errors,
                                                              const ClipResolver& resolveClip) {
    ContentErrors found;
    std::shared_ptr<AnimatorController> controller = Parse(json, std::move(file), found, resolveClip);
    // Appended, so lines the caller had already collected in errors stay in front.
    for (const ContentError& error : found.entries()) errors.push_back(error.ToString());
    return controller;
}

std::shared_ptr<AnimatorController> AnimatorController::Parse(std::string_view json, std::string file,
                                                              ContentErrors& errors,
                                                              const ClipResolver& resolveClip) {
    JsonContentReader reader(json, file, errors);
    const Node& root = reader.root();
    if (root.missing() || !reader.ExpectObject(root)) return nullptr;
    reader.RejectUnknownFields(root, {"name", "parameters", "layers"});

    // The constructor is private, which std::make_shared could not reach, so the object is created
    // with new inside this member function.
    std::shared_ptr<AnimatorController> controller(new AnimatorController());
    // The name taken from the file is the fallback; a "name" string in the JSON replaces it just
    // below.
    controller->m_name = AssetNameFromFile(file);
    if (const Node name = reader.Field(root, "name"); !name.missing()) {
        if (auto value = reader.String(name)) controller->m_name = *value;
    }

    // One parser does both reads because the parameters and the broken names gathered by the first
    // are needed by the second.
    ControllerParser parser(reader, resolveClip);
    parser.ReadParameters(reader.Field(root, "parameters"), controller->m_parameters);
    parser.ReadLayers(reader.Field(root, "layers"), controller->m_layers);

    // Failed references leave initial values behind, such as destination 0, which look like real
    // indexes. Returning null on any error keeps them from reaching a caller.
    if (reader.errorCount() > 0) return nullptr;
    return controller;
}

// Scans in declaration order; the position returned is the numbering that conditions and
// speedParameter use. Names are unique after Parse, so the first match is the only one.
int AnimatorController::FindParameter(std::string_view parameterName) const {
    for (std::size_t i = 0; i < m_parameters.size(); ++i) {
        if (m_parameters[i].name == parameterName) return static_cast<int>(i);
    }
    return -1;
}

int AnimatorController::FindLayer(std::string_view layerName) const {
    for (std::size_t i = 0; i < m_layers.size(); ++i) {
        if (m_layers[i].name == layerName) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace Engine
