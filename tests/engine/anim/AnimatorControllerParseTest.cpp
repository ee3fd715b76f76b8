/*
 * Feeds controller JSON to AnimatorController::Parse and checks both outcomes: the exact error
 * texts for bad content, and the stored values for good content. Small helpers splice a fragment
 * into one otherwise valid flow document, so that a case differs from a working controller only in
 * the piece under test. Error cases go through ParseErrors, which also checks that a null
 * controller and a non-empty error list go together. Expected messages have the form file, JSON
 * path, what was expected, and what was found, so changing the wording or the order of errors in
 * the parser breaks these tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateBehaviourRegistry.h"
#include "tests/engine/anim/AnimatorFixture.h"

using Engine::AnimatorController;
using Engine::AnimatorConditionMode;
using Engine::AnimatorParameterType;

namespace {

// Passed as the file argument of Parse. It prefixes the error messages, and the valid controller
// test expects the controller name "Flow" from it, since the JSON there has no name of its own.
const char* const kFile = "content/anim/Flow.controller.json";

// A flow controller whose third state ("Complete") gets `transition` as its only transition.
std::string Flow(const std::string& transition, const std::string& completeExtra = "") {
    // Complete is the third state, so the spliced text sits at /layers/0/states/2/transitions/0,
    // the path used in the expected errors. completeExtra lands right after the closing bracket of
    // the transitions array, so it has to begin with a comma, as in , "clip": "Fade".
    return R"({"parameters": [{"name": "Win", "type": "trigger"}, {"name": "sublevels", "type": "int"},
                              {"name": "ready", "type": "bool"}, {"name": "progress", "type": "float"}],
               "layers": [{"name": "Base", "defaultState": "Menu", "states": [
                   {"name": "Menu"}, {"name": "Level"},
                   {"name": "Complete", "transitions": [)" +
           transition + "]" + completeExtra + "}]}]}";
}
// Wraps one condition in a transition to Menu without an exit time. The destination is valid, so
// the errors that come back concern the condition alone.
std::string WithCondition(const std::string& condition) {
    return Flow(R"({"to": "Menu", "conditions": [)" + condition + "]}");
}

struct ParseCase {
    const char* name;
    // A whole controller document, not a fragment; cases that don't suit Flow spell out their own.
    std::string json;
    std::vector<std::string> errors;  // after "<file>: "
};

// Without the second argument the resolver is an empty function, and a state that names a clip is
// then an error in itself.
std::vector<std::string> ParseErrors(const std::string& json, const AnimatorController::ClipResolver& clips = {}) {
    std::vector<std::string> errors;
    const auto controller = AnimatorController::Parse(json, kFile, errors, clips);
    // Compares two booleans, so it fails both for a controller returned along with errors and for
    // a null one without a message. It has to be EXPECT, because gtest's ASSERT macros can't be
    // used in a function that returns a value.
    EXPECT_EQ(controller == nullptr, !errors.empty()) << "a controller comes back exactly when there is no error";
    return errors;
}

}  // namespace

// An unknown op yields a single error listing all six ops, although an int parameter accepts just
// four of them. The narrower list appears when the op exists but doesn't suit the parameter type,
// as in the "int with if" case below.
TEST(AnimatorControllerParseTest, ABadOpNamesTheFileThePathAndTheChoices) {
    EXPECT_EQ(ParseErrors(WithCondition(R"({"param": "sublevels", "op": "bigger", "value": 0})")),
              (std::vector<std::string>{
                  "content/anim/Flow.controller.json: /layers/0/states/2/transitions/0/conditions/0/op: expected "
                  "one of greater, less, equals, notEqual, if, ifNot; got \"bigger\""}));
}

TEST(AnimatorControllerParseTest, ContentErrorsSayWhatWasExpectedWhere) {
    // Registering here guarantees that the registry holds at least one name for the unknown
    // behaviour case, whichever tests ran before.
    Engine::StateBehaviourRegistry::Register<Tests::JournalBehaviour>("Journal");
    std::string behaviourTypes;
    for (const std::string& name : Engine::StateBehaviourRegistry::Names()) {
        // Joins the names as "A, B" in the order Names() gives them. Reading the registry, instead
        // of writing the names out, keeps the expectation right when other tests in the same
        // program have registered more types.
        behaviourTypes += (behaviourTypes.empty() ? "" : ", ") + name;
    }
    // Both prefixes point into the document that Flow builds; they must change together with the
    // position of the Complete state there.
    const std::string condition = "/layers/0/states/2/transitions/0/conditions/0";
    const std::string transition = "/layers/0/states/2/transitions/0";
    // Cases run from conditions through transitions and states to the document as a whole. Some
    // list two errors on purpose: a misspelt "param" is reported as an unknown field and again as
    // a missing one. Others prove that there is no follow-up error: parameter "n" with the bad
    // type "integer" is reported once, and the condition that uses "n" stays silent.
    const std::vector<ParseCase> cases = {
        {"unknown parameter", WithCondition(R"({"param": "Wins", "op": "if"})"),
         {condition + "/param: expected one of the parameters Win, sublevels, ready, progress; got \"Wins\""}},
        {"trigger with ifNot", WithCondition(R"({"param": "Win", "op": "ifNot"})"),
         {condition + "/op: expected if for trigger parameter \"Win\"; got \"ifNot\""}},
        {"bool with a comparison", WithCondition(R"({"param": "ready", "op": "greater"})"),
         {condition + "/op: expected if or ifNot for bool parameter \"ready\"; got \"greater\""}},
        {"int with if", WithCondition(R"({"param": "sublevels", "op": "if"})"),
         {condition +
          "/op: expected one of greater, less, equals, notEqual for int parameter \"sublevels\"; got \"if\""}},
        {"float with equals", WithCondition(R"({"param": "progress", "op": "equals", "value": 1})"),
         {condition + "/op: expected greater or less for float parameter \"progress\"; got \"equals\""}},
        {"comparison without a value", WithCondition(R"({"param": "sublevels", "op": "greater"})"),
         {condition + "/value: expected an integer; missing"}},
        {"int compared with a fraction", WithCondition(R"({"param": "sublevels", "op": "less", "value": 1.5})"),
         {condition + "/value: expected an integer; got 1.5"}},
        {"float compared with a string", WithCondition(R"({"param": "progress", "op": "less", "value": "half"})"),
         {condition + "/value: expected a number; got \"half\""}},
        {"if with a value", WithCondition(R"({"param": "Win", "op": "if", "value": 1})"),
         {condition + "/value: expected no value for op if; got 1"}},
        {"condition field misspelt", WithCondition(R"({"parameter": "Win", "op": "if"})"),
         {condition + "/parameter: expected one of the fields param, op, value; got \"parameter\"",
          condition + "/param: expected a string; missing"}},
        {"unknown destination", Flow(R"({"to": "Levle", "exitTime": 1})"),
         {transition + "/to: expected one of the states Menu, Level, Complete; got \"Levle\""}},
        {"neither condition nor exit time", Flow(R"({"to": "Menu"})"),
         {transition + ": expected at least one condition or an exit time; got neither"}},
        {"negative times", Flow(R"({"to": "Menu", "exitTime": -0.5, "duration": -1})"),
         {transition + "/exitTime: expected a number >= 0; got -0.5",
          transition + "/duration: expected a number >= 0; got -1"}},
        {"self transition flag on a state's own transition",
         Flow(R"({"to": "Menu", "exitTime": 1, "canTransitionToSelf": true})"),
         {transition + "/canTransitionToSelf: expected one of the fields to, conditions, hasExitTime, exitTime, "
                       "duration; got \"canTransitionToSelf\""}},
        {"unknown behaviour type", Flow(R"({"to": "Menu", "exitTime": 1})", R"(, "behaviours": ["DelaySate"])"),
         {"/layers/0/states/2/behaviours/0: expected one of the registered state behaviour types " + behaviourTypes +
          "; got \"DelaySate\""}},
        {"unknown state field", Flow(R"({"to": "Menu", "exitTime": 1})", R"(, "exitTme": 1)"),
         {"/layers/0/states/2/exitTme: expected one of the fields name, clip, speed, speedParameter, behaviours, "
          "transitions; got \"exitTme\""}},
        {"clip without a resolver", Flow(R"({"to": "Menu", "exitTime": 1})", R"(, "clip": "Fade")"),
         {"/layers/0/states/2/clip: expected no clip: this controller was read without a clip resolver"}},
        {"duplicate names", R"({"parameters": [{"name": "Win", "type": "trigger"}, {"name": "Win", "type": "bool"}],
             "layers": [{"name": "Base", "states": [{"name": "A"}, {"name": "A"}]}]})",
         {"/parameters/1/name: expected a name no other parameter has; got \"Win\"",
          "/layers/0/states/1/name: expected a name no other state of this layer has; got \"A\""}},
        {"unknown default state", R"({"layers": [{"name": "Base", "defaultState": "B", "states": [{"name": "A"}]}]})",
         {"/layers/0/defaultState: expected one of the states A; got \"B\""}},
        {"parameter type and default", R"({"parameters": [{"name": "n", "type": "integer"},
                                                          {"name": "m", "type": "int", "default": true}],
             "layers": [{"name": "Base", "states": [{"name": "A"}]}]})",
         {"/parameters/0/type: expected one of trigger, bool, int, float; got \"integer\"",
          "/parameters/1/default: expected an integer; got true"}},
        {"a broken parameter is reported once", R"({"parameters": [{"name": "n", "type": "integer"}],
             "layers": [{"name": "Base", "states": [
                 {"name": "A", "transitions": [{"to": "A",
                                                "conditions": [{"param": "n", "op": "greater", "value": 1}]}]}]}]})",
         {"/parameters/0/type: expected one of trigger, bool, int, float; got \"integer\""}},
        {"no layers", R"({"parameters": []})", {"/layers: expected an array; missing"}},
        {"empty layers", R"({"layers": []})", {"/layers: expected at least one layer; got []"}},
        {"empty states", R"({"layers": [{"name": "Base", "states": []}]})",
         {"/layers/0/states: expected at least one state; got []"}},
        {"empty name", R"({"layers": [{"name": "", "states": [{"name": "A"}]}]})",
         {"/layers/0/name: expected a non-empty name; got \"\""}},
        {"not an object", R"("Flow")", {"/: expected an object; got \"Flow\""}},
    };
    for (const ParseCase& c : cases) {
        // Adds the case name to a failure message, since all cases share the same EXPECT below.
        SCOPED_TRACE(c.name);
        std::vector<std::string> expected;
        for (const std::string& e : c.errors) expected.push_back(std::string(kFile) + ": " + e);
        // Compares whole vectors, so an extra error, a missing one or a different order fails the
        // case.
        EXPECT_EQ(ParseErrors(c.json), expected);
    }
}

TEST(AnimatorControllerParseTest, EveryErrorOfAFileIsReportedInDocumentOrder) {
    // The list starts non-empty to show that Parse appends and leaves earlier entries alone, which
    // lets a caller collect the errors of several files in one list.
    std::vector<std::string> errors{"an earlier file's error"};
    // Three faults are planted: a string as speed, the op "iff" and the destination "Z". The
    // transition from A to "B" is not among them, because a state may be named before it is
    // declared.
    const auto controller = AnimatorController::Parse(R"({
        "parameters": [{"name": "Win", "type": "trigger"}],
        "layers": [{"name": "Base", "states": [
            {"name": "A", "speed": "fast", "transitions": [{"to": "B", "conditions": [{"param": "Win", "op": "iff"}]}]},
            {"name": "B", "transitions": [{"to": "Z", "exitTime": 1}]}]}]})",
                                                      kFile, errors);
    EXPECT_EQ(controller, nullptr);
    // The order follows the text: the speed of state A, then its condition, then the transition of
    // state B. An early fault doesn't stop the parser from reading on.
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "an earlier file's error",
                          std::string(kFile) + ": /layers/0/states/0/speed: expected a number; got \"fast\"",
                          std::string(kFile) + ": /layers/0/states/0/transitions/0/conditions/0/op: expected one of "
                                               "greater, less, equals, notEqual, if, ifNot; got \"iff\"",
                          std::string(kFile) + ": /layers/0/states/1/transitions/0/to: expected one of the states "
                                               "A, B; got \"Z\""}));
}

TEST(AnimatorControllerParseTest, TheClipResolverSaysWhatItWouldHaveTaken) {
    auto clipErrors = std::vector<std::string>{};
    auto clip = Engine::AnimationClip::Parse(R"({"length": 1})", "content/anim/Fade.anim.json", clipErrors);
    // The resolver below hands out this clip, and a null one would look like a failed lookup.
    ASSERT_NE(clip, nullptr);
    // The resolver answers with a clip, or with null and a text in error. It captures by
    // reference, so clip has to outlive each Parse call that uses it.
    const AnimatorController::ClipResolver resolver = [&](std::string_view key, std::string& error) {
        if (key == "Fade") return clip;
        error = "expected the name or GUID of a clip in content/assets.json; got \"" + std::string(key) + "\"";
        // Spelled as an empty shared_ptr because both returns of the lambda must deduce the same
        // type; a plain nullptr would not compile.
        return std::shared_ptr<Engine::AnimationClip>();
    };
    EXPECT_TRUE(ParseErrors(Flow(R"({"to": "Menu", "exitTime": 1})", R"(, "clip": "Fade")"), resolver).empty());
    // The resolver's text is kept word for word, and the parser puts only the file and the path of
    // the clip field in front of it.
    EXPECT_EQ(ParseErrors(Flow(R"({"to": "Menu", "exitTime": 1})", R"(, "clip": "Fad")"), resolver),
              (std::vector<std::string>{std::string(kFile) +
                                        ": /layers/0/states/2/clip: expected the name or GUID of a clip in "
                                        "content/assets.json; got \"Fad\""}));
}

TEST(AnimatorControllerParseTest, TextThatIsNotJsonGivesOneErrorAtTheRoot) {
    const std::vector<std::string> errors = ParseErrors("{\"layers\": [");
    // Has to be an ASSERT, as the next check reads errors[0].
    ASSERT_EQ(errors.size(), 1u);
    // Only the start is compared; what follows the line number is left open.
    EXPECT_TRUE(errors[0].starts_with(std::string(kFile) + ": /: expected a JSON document; parse error at line 1"))
        << errors[0];
}

TEST(AnimatorControllerParseTest, AValidControllerKeepsWhatWasAuthoredAndFillsTheDefaults) {
    std::vector<std::string> errors;
    // Each transition covers a different mix of given and omitted fields, so that the checks below
    // can tell an authored value from a default.
    const auto controller = AnimatorController::Parse(R"({
        "parameters": [{"name": "Win", "type": "trigger"}, {"name": "sublevels", "type": "int", "default": 2},
                       {"name": "progress", "type": "float", "default": 0.5},
                       {"name": "ready", "type": "bool", "default": true}],
        "layers": [{"name": "Base", "defaultState": "Level", "states": [
            {"name": "Menu", "transitions": [{"to": "Level",
                                              "conditions": [{"param": "sublevels", "op": "greater", "value": 0},
                                                             {"param": "progress", "op": "less", "value": 0.25}]}]},
            {"name": "Level", "speed": 2, "transitions": [{"to": "Menu", "exitTime": 0.75, "duration": 0.2},
                                                          {"to": "Menu", "hasExitTime": true},
                                                          {"to": "Menu", "exitTime": 0.5, "hasExitTime": false,
                                                           "conditions": [{"param": "Win", "op": "if"}]}]}],
          "anyStateTransitions": [{"to": "Menu", "canTransitionToSelf": true,
                                   "conditions": [{"param": "ready", "op": "ifNot"}]}]}]})",
                                                      kFile, errors);
    // Stops here with the messages printed, before the null check and the dereferences that
    // follow.
    ASSERT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->name(), "Flow");
    ASSERT_EQ(controller->parameters().size(), 4u);
    // Parameters keep the order of the document, so index 1 is "sublevels", 2 is "progress" and 3
    // is "ready".
    EXPECT_EQ(controller->parameters()[1].type, AnimatorParameterType::Int);
    EXPECT_EQ(controller->parameters()[1].defaultInt, 2);
    // Exact comparison works because 0.5 has an exact binary form, as do 0.25 and 0.75 further
    // down.
    EXPECT_EQ(controller->parameters()[2].defaultFloat, 0.5f);
    EXPECT_TRUE(controller->parameters()[3].defaultBool);

    // A reference into the controller, valid as long as the shared pointer above is held.
    const Engine::AnimatorControllerLayer& layer = controller->layers().at(0);
    // State names are resolved to indexes into the layer's states: "Level" is the second state,
    // hence 1.
    EXPECT_EQ(layer.defaultState, 1);
    EXPECT_EQ(layer.states[1].speed, 2.0f);
    const auto& menu = layer.states[0].transitions.at(0);
    // Menu names Level before Level is declared, and still gets its index.
    EXPECT_EQ(menu.destination, 1);
    EXPECT_FALSE(menu.hasExitTime);
    EXPECT_EQ(menu.duration, 0.0f) << "instant unless a duration is given";
    ASSERT_EQ(menu.conditions.size(), 2u);
    EXPECT_EQ(menu.conditions[0].mode, AnimatorConditionMode::Greater);
    // The type of the parameter decides which threshold is filled: intThreshold for "sublevels",
    // floatThreshold for "progress".
    EXPECT_EQ(menu.conditions[0].intThreshold, 0);
    EXPECT_EQ(menu.conditions[1].floatThreshold, 0.25f);

    const auto& level = layer.states[1].transitions;
    // All three lead to Menu, and only their timing fields and conditions differ, so they are told
    // apart by position.
    ASSERT_EQ(level.size(), 3u);
    EXPECT_TRUE(level[0].hasExitTime) << "an exit time given means it is used";
    EXPECT_EQ(level[0].exitTime, 0.75f);
    EXPECT_EQ(level[0].duration, 0.2f);
    EXPECT_TRUE(level[1].hasExitTime);
    EXPECT_EQ(level[1].exitTime, 1.0f) << "hasExitTime alone waits for the end of the state";
    // This transition gives exitTime 0.5 together with hasExitTime false, so the flag overrides
    // what the presence of a time would imply. Its Win condition keeps it valid, since a
    // transition needs a condition or an exit time.
    EXPECT_FALSE(level[2].hasExitTime) << "an explicit hasExitTime wins";

    ASSERT_EQ(layer.anyStateTransitions.size(), 1u);
    // The flag is accepted here because this is an any-state transition; on a state's own
    // transition it is reported as an unknown field.
    EXPECT_TRUE(layer.anyStateTransitions[0].canTransitionToSelf);
    EXPECT_EQ(layer.anyStateTransitions[0].conditions[0].mode, AnimatorConditionMode::IfNot);
}
