/*
 * Exercises how an animator moves between states: triggers, condition operators, any-state
 * transitions, exit times, Play and speed parameters. Each test parses small controllers from
 * JSON, steps frames and checks the state name, the normalized time or the journal. A frame
 * advances the state's time, tries the transitions with any-state ones first, takes at most one
 * per layer, and then updates the state it ended in. The first frame is different: it enters the
 * default state without trying transitions, so one out of it fires on the second frame at the
 * earliest. Play acts at once, outside that cycle.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "tests/engine/anim/AnimatorFixture.h"

using Engine::Animator;
using Tests::Strings;

class AnimatorTransitionTest : public Tests::AnimatorFixture {};

TEST_F(AnimatorTransitionTest, ATriggerFiresOneTransitionAndIsConsumedByIt) {
    // Three transitions wait on the same trigger; setting it once must move exactly one step.
    Animator& animator = MakeAnimator(Controller(R"({
        "parameters": [{"name": "Go", "type": "trigger"}],
        "layers": [{"name": "Base", "states": [
            {"name": "A", "transitions": [{"to": "B", "conditions": [{"param": "Go", "op": "if"}]},
                                          {"to": "C", "conditions": [{"param": "Go", "op": "if"}]}]},
            {"name": "B", "transitions": [{"to": "C", "conditions": [{"param": "Go", "op": "if"}]}]},
            {"name": "C"}]}]})"));
    // This frame enters A; it could not have fired a transition, so Go is set only afterwards to
    // keep the steps countable.
    Frames(1);
    ASSERT_EQ(animator.GetCurrentStateName(), "A");

    animator.SetTrigger("Go");
    Frames(1);
    EXPECT_EQ(animator.GetCurrentStateName(), "B");
    EXPECT_FALSE(animator.GetBool("Go"));
    // B waits on Go as well, so three quiet frames show that the trigger was spent by A's
    // transition and not merely tested.
    Frames(3);
    EXPECT_EQ(animator.GetCurrentStateName(), "B");
}

TEST_F(AnimatorTransitionTest, ATriggerStaysSetAcrossFramesAndStatesUntilATransitionUsesIt) {
    Animator& animator = MakeAnimator(Controller(R"({
        "parameters": [{"name": "Go", "type": "trigger"}, {"name": "Next", "type": "trigger"},
                       {"name": "ready", "type": "bool"}],
        "layers": [{"name": "Base", "states": [
            {"name": "A", "transitions": [{"to": "B", "conditions": [{"param": "Next", "op": "if"},
                                                                     {"param": "ready", "op": "if"}]}]},
            {"name": "B", "transitions": [{"to": "C", "conditions": [{"param": "Go", "op": "if"}]}]},
            {"name": "C"}]}]})"));
    // Set before the default state is even entered.
    animator.SetTrigger("Go");
    animator.SetTrigger("Next");
    // One frame enters A and three try its transition. Next holds each time but ready does not,
    // and a transition that fails on one condition must leave the trigger of another untouched.
    Frames(4);
    EXPECT_EQ(animator.GetCurrentStateName(), "A");
    EXPECT_TRUE(animator.GetBool("Next"));
    EXPECT_TRUE(animator.GetBool("Go"));

    animator.SetBool("ready", true);
    Frames(1);
    EXPECT_EQ(animator.GetCurrentStateName(), "B");
    EXPECT_FALSE(animator.GetBool("Next"));
    EXPECT_TRUE(animator.GetBool("Go")) << "a trigger no fired transition used must survive";
    EXPECT_TRUE(animator.GetBool("ready")) << "bools are not consumed";

    // Go has been set since before the first frame and is first tested here, now that B is
    // current.
    Frames(1);
    EXPECT_EQ(animator.GetCurrentStateName(), "C");
    EXPECT_FALSE(animator.GetBool("Go"));
}

TEST_F(AnimatorTransitionTest, ResetTriggerWithdrawsIt) {
    Animator& animator = MakeAnimator(Controller(R"({
        "parameters": [{"name": "Go", "type": "trigger"}],
        "layers": [{"name": "Base", "states": [
            {"name": "A", "transitions": [{"to": "B", "conditions": [{"param": "Go", "op": "if"}]}]},
            {"name": "B"}]}]})"));
    Frames(1);
    animator.SetTrigger("Go");
    animator.ResetTrigger("Go");
    Frames(2);
    EXPECT_EQ(animator.GetCurrentStateName(), "A");
}

// One row of the operator table: type and defaultValue declare a parameter p, op and value form
// the single condition on A's transition to B. Rows are written positionally, so the field order
// must match them.
struct ConditionCase {
    const char* type;
    const char* defaultValue;  // JSON, or null for none
    const char* op;
    const char* value;  // JSON, or null for none
    // Runs on the new animator before its first frame.
    std::function<void(Animator&)> set;
    bool fires;
};

TEST_F(AnimatorTransitionTest, ConditionsCompareParametersAsTheirOpSays) {
    const auto setInt = [](int v) { return [v](Animator& a) { a.SetInteger("p", v); }; };
    const auto setFloat = [](float v) { return [v](Animator& a) { a.SetFloat("p", v); }; };
    const auto setBool = [](bool v) { return [v](Animator& a) { a.SetBool("p", v); }; };
    // For rows that test the declared default, or the type's own default when there is none.
    const auto keep = [](Animator&) {};
    // Rows with the operand equal to the parameter pin greater and less as strict: 2 is neither
    // greater nor less than 2. The operators if and ifNot take no value.
    const std::vector<ConditionCase> cases = {
        {"int", nullptr, "greater", "2", setInt(3), true},
        {"int", nullptr, "greater", "2", setInt(2), false},
        {"int", nullptr, "less", "2", setInt(1), true},
        {"int", nullptr, "less", "2", setInt(2), false},
        {"int", nullptr, "equals", "2", setInt(2), true},
        {"int", nullptr, "equals", "2", setInt(3), false},
        {"int", nullptr, "notEqual", "2", setInt(3), true},
        {"int", nullptr, "notEqual", "2", setInt(2), false},
        {"int", nullptr, "greater", "-1", keep, true},  // the default 0
        {"int", "5", "equals", "5", keep, true},
        {"int", "5", "equals", "5", setInt(4), false},
        {"float", nullptr, "greater", "0.5", setFloat(0.75f), true},
        {"float", nullptr, "greater", "0.5", setFloat(0.5f), false},
        {"float", nullptr, "less", "0.5", setFloat(0.25f), true},
        {"float", nullptr, "less", "0.5", setFloat(0.5f), false},
        {"float", nullptr, "less", "0", setFloat(-0.01f), true},
        {"float", "1.5", "greater", "1", keep, true},
        {"bool", nullptr, "if", nullptr, setBool(true), true},
        {"bool", nullptr, "if", nullptr, keep, false},
        {"bool", nullptr, "ifNot", nullptr, keep, true},
        {"bool", nullptr, "ifNot", nullptr, setBool(true), false},
        {"bool", "true", "if", nullptr, keep, true},
        {"bool", "true", "ifNot", nullptr, setBool(false), true},
    };
    for (const ConditionCase& c : cases) {
        // defaultValue and value are pasted in as raw JSON, so they must be valid literals. The
        // row with int, 5, equals, 5 gives {"name": "p", "type": "int", "default": 5} and
        // {"param": "p", "op": "equals", "value": 5}.
        const std::string parameter = std::string(R"({"name": "p", "type": ")") + c.type + "\"" +
                                      (c.defaultValue ? std::string(R"(, "default": )") + c.defaultValue : "") + "}";
        const std::string condition = std::string(R"({"param": "p", "op": ")") + c.op + "\"" +
                                      (c.value ? std::string(R"(, "value": )") + c.value : "") + "}";
        // Names the row in any failure below, as all rows share the same check.
        SCOPED_TRACE(parameter + " " + condition);
        Animator& animator = MakeAnimator(Controller(R"({"parameters": [)" + parameter + R"(],
            "layers": [{"name": "Base", "states": [
                {"name": "A", "transitions": [{"to": "B", "conditions": [)" + condition + R"(]}]},
                {"name": "B"}]}]})"));
        c.set(animator);
        // The first frame enters A, the second tries the transition.
        Frames(2);
        EXPECT_EQ(animator.GetCurrentStateName(), c.fires ? "B" : "A");
        // Otherwise every later row would step the animators of all earlier ones too.
        Engine::Destroy(animator.gameObject());
    }
}

TEST_F(AnimatorTransitionTest, AllConditionsOfATransitionMustHold) {
    Animator& animator = MakeAnimator(Controller(R"({
        "parameters": [{"name": "n", "type": "int"}, {"name": "on", "type": "bool"}],
        "layers": [{"name": "Base", "states": [
            {"name": "A", "transitions": [{"to": "B", "conditions": [{"param": "n", "op": "greater", "value": 0},
                                                                     {"param": "on", "op": "if"}]}]},
            {"name": "B"}]}]})"));
    animator.SetInteger("n", 1);
    Frames(3);
    EXPECT_EQ(animator.GetCurrentStateName(), "A");
    animator.SetBool("on", true);
    Frames(1);
    EXPECT_EQ(animator.GetCurrentStateName(), "B");
}

TEST_F(AnimatorTransitionTest, AnyStateTransitionsLeaveEveryStateAndComeBeforeTheStatesOwn) {
    const auto controller = Controller(R"({
        "parameters": [{"name": "Die", "type": "trigger"}, {"name": "Next", "type": "trigger"}],
        "layers": [{"name": "Base", "states": [
            {"name": "A", "transitions": [{"to": "B", "conditions": [{"param": "Next", "op": "if"}]}]},
            {"name": "B", "transitions": [{"to": "A", "conditions": [{"param": "Die", "op": "if"}]}]},
            {"name": "Dead"}],
          "anyStateTransitions": [{"to": "Dead", "conditions": [{"param": "Die", "op": "if"}]}]}]})");
    Animator& fromA = MakeAnimator(controller, "FromA");
    Animator& fromB = MakeAnimator(controller, "FromB");
    Frames(1);
    // Puts fromB where its own transition and the any-state one both wait on Die; if B's own came
    // first, it would end in A.
    fromB.Play("B");
    fromA.SetTrigger("Die");
    fromA.SetTrigger("Next");
    fromB.SetTrigger("Die");
    Frames(1);
    EXPECT_EQ(fromA.GetCurrentStateName(), "Dead");
    EXPECT_FALSE(fromA.GetBool("Die"));
    EXPECT_TRUE(fromA.GetBool("Next")) << "only the fired transition's trigger is consumed";
    EXPECT_EQ(fromB.GetCurrentStateName(), "Dead") << "B's own transition on the same trigger comes second";
    // Die was spent on the way in, and Dead has no transitions of its own, so nothing moves it.
    Frames(2);
    EXPECT_EQ(fromB.GetCurrentStateName(), "Dead");
}

TEST_F(AnimatorTransitionTest, AnAnyStateTransitionDoesNotReenterItsDestinationUnlessAllowed) {
    const char* json = R"({
        "parameters": [{"name": "stay", "type": "bool", "default": true}, {"name": "go", "type": "bool"}],
        "layers": [{"name": "Base", "states": [
            {"name": "A", "behaviours": ["Journal"],
             "transitions": [{"to": "B", "conditions": [{"param": "go", "op": "if"}]}]},
            {"name": "B", "behaviours": ["Journal"]}],
          "anyStateTransitions": [{"to": "A", "conditions": [{"param": "stay", "op": "if"}]%s}]}]})";
    // json is a printf format with one %s inside the any-state transition, so a literal percent
    // sign in it would have to be doubled. snprintf cuts off whatever does not fit, so the buffer
    // must stay larger than the filled template.
    char buffer[1024];

    std::snprintf(buffer, sizeof buffer, json, "");
    Animator& plain = MakeAnimator(Controller(buffer), "Plain");
    Wire(plain);
    Frames(3);
    EXPECT_EQ(Take(), (Strings{"A.enter", "A.update", "A.update", "A.update"}));
    plain.SetBool("go", true);
    // Exactly one frame: stay is still true, so from B the any-state transition would lead back to
    // A on the next one.
    Frames(1);
    EXPECT_EQ(plain.GetCurrentStateName(), "B") << "the skipped any-state transition must not block A's own";
    Destroy(plain.gameObject());
    Frames(1);
    // Drops what Plain logged, since both animators write to the same journal.
    Take();

    std::snprintf(buffer, sizeof buffer, json, R"(, "canTransitionToSelf": true)");
    Animator& self = MakeAnimator(Controller(buffer), "Self");
    Wire(self);
    // stay holds on each frame, so after the entering frame every frame leaves A, enters it again
    // and updates it.
    Frames(3);
    EXPECT_EQ(Take(), (Strings{"A.enter", "A.update", "A.exit", "A.enter", "A.update", "A.exit", "A.enter",
                               "A.update"}));
    EXPECT_EQ(self.GetCurrentAnimatorStateInfo().normalizedTime, 0.0f) << "re-entering restarts the state";
}

TEST_F(AnimatorTransitionTest, AnExitTimeHoldsATransitionUntilTheStatesNormalizedTimeReachesIt) {
    // A has no clip, so its normalized time runs over one second.
    Animator& animator = MakeAnimator(Controller(R"({
        "layers": [{"name": "Base", "states": [
            {"name": "A", "behaviours": ["Journal"], "transitions": [{"to": "B", "exitTime": 0.5}]},
            {"name": "B"}]}]})"));
    Wire(animator);
    auto* journalA = animator.GetBehaviour<Tests::JournalBehaviour>();
    int frames = 0;
    // The limit ends the loop if B is never reached; the assertion after it then reports that.
    while (animator.GetCurrentStateName() != "B" && frames < 100) {
        Frames(1);
        ++frames;
    }
    ASSERT_EQ(animator.GetCurrentStateName(), "B");
    ASSERT_GE(journalA->times.size(), 3u);
    // A's behaviour records its normalized time at each call, so the last entry is from A.exit and
    // the one before it from the last A.update.
    const float exitedAt = journalA->times.back();
    const float lastUpdate = journalA->times[journalA->times.size() - 2];
    EXPECT_EQ(journal.back(), "A.exit");
    EXPECT_GE(exitedAt, 0.5f);
    EXPECT_LT(lastUpdate, 0.5f) << "it must fire on the first frame that reaches the exit time";
    // One frame to enter plus 30 steps of 1/60 to reach 0.5; the tolerance covers rounding in the
    // summed time.
    EXPECT_NEAR(frames, 31, 1);
}

TEST_F(AnimatorTransitionTest, AnExitTimeAndConditionsMustBothHold) {
    const auto controller = Controller(R"({
        "parameters": [{"name": "go", "type": "bool"}],
        "layers": [{"name": "Base", "states": [
            {"name": "A", "transitions": [{"to": "B", "exitTime": 0.5, "conditions": [{"param": "go", "op": "if"}]}]},
            {"name": "B"}]}]})");
    Animator& early = MakeAnimator(controller, "Early");
    Animator& late = MakeAnimator(controller, "Late");
    early.SetBool("go", true);
    Frames(20);  // about a third of a second
    EXPECT_EQ(early.GetCurrentStateName(), "A");
    // 39 steps after entering, the time is 0.65, past 0.5 for both animators; only go differs.
    Frames(20);
    EXPECT_EQ(early.GetCurrentStateName(), "B");
    EXPECT_EQ(late.GetCurrentStateName(), "A");
    late.SetBool("go", true);
    Frames(1);
    EXPECT_EQ(late.GetCurrentStateName(), "B") << "once reached, an exit time stays reached";
}

TEST_F(AnimatorTransitionTest, ExitTimesCountLoopsAndHasExitTimeAloneMeansTheEnd) {
    auto loop = Clip(R"({"length": 0.25, "loop": true,
        "curves": [{"property": "localPosition.x", "keys": [{"time": 0, "value": 0}, {"time": 0.25, "value": 1}]}]})");
    const auto clips = [&](std::string_view, std::string&) { return loop; };
    const auto controller = Controller(R"({
        "layers": [{"name": "Base", "states": [
            {"name": "Loops", "clip": "loop", "behaviours": ["Journal"],
             "transitions": [{"to": "Done", "exitTime": 2.5}]},
            {"name": "Once", "behaviours": ["Journal"], "transitions": [{"to": "Done", "hasExitTime": true}]},
            {"name": "Done"}]}]})",
                                       clips);
    Animator& loops = MakeAnimator(controller, "Loops");
    Animator& once = MakeAnimator(controller, "Once");
    // Before the first frame, so this animator never passes through Loops, the default state.
    once.Play("Once");
    // Loops needs 2.5 x 0.25 = 0.625 seconds, about 38 steps; Once has no clip and needs one
    // second, about 60. Both fit in 100 frames.
    Frames(100);
    ASSERT_EQ(loops.GetCurrentStateName(), "Done");
    ASSERT_EQ(once.GetCurrentStateName(), "Done");

    // Brackets the moment of leaving: the time recorded at exit has reached exitTime, the one from
    // the update before has not.
    const auto check = [](Animator& animator, const std::string& state, float exitTime) {
        SCOPED_TRACE(state);
        std::vector<float> times;
        // Each state has its own behaviour instance, also those never entered, so the right one is
        // picked by state name.
        for (auto* behaviour : animator.GetBehaviours<Tests::JournalBehaviour>()) {
            if (behaviour->stateName() == state) times = behaviour->times;
        }
        // Also guards the index below: size() is unsigned, and size() - 2 would wrap round on a
        // shorter list.
        ASSERT_GE(times.size(), 2u);
        EXPECT_GE(times.back(), exitTime);
        EXPECT_LT(times[times.size() - 2], exitTime);
    };
    check(loops, "Loops", 2.5f);
    check(once, "Once", 1.0f);
}

// The parameter is a bool and is not consumed, so every transition here is ready all the time and
// only the limit of one step per frame keeps A from running through to C at once.
TEST_F(AnimatorTransitionTest, EachLayerTakesAtMostOneTransitionPerFrame) {
    Animator& animator = MakeAnimator(Controller(R"({
        "parameters": [{"name": "on", "type": "bool", "default": true}],
        "layers": [
          {"name": "Base", "states": [
            {"name": "A", "transitions": [{"to": "B", "conditions": [{"param": "on", "op": "if"}]}]},
            {"name": "B", "transitions": [{"to": "C", "conditions": [{"param": "on", "op": "if"}]}]},
            {"name": "C"}]},
          {"name": "Upper", "states": [
            {"name": "X", "transitions": [{"to": "Y", "conditions": [{"param": "on", "op": "if"}]}]},
            {"name": "Y"}]}]})"));
    EXPECT_EQ(animator.GetCurrentStateName(0), "") << "no state before the first evaluation";
    Frames(1);
    EXPECT_EQ(animator.GetCurrentStateName(0), "A") << "entering the default state is the first frame's step";
    EXPECT_EQ(animator.GetCurrentStateName(1), "X");
    Frames(1);
    EXPECT_EQ(animator.GetCurrentStateName(0), "B");
    EXPECT_EQ(animator.GetCurrentStateName(1), "Y");
    Frames(1);
    EXPECT_EQ(animator.GetCurrentStateName(0), "C");
    EXPECT_TRUE(animator.IsName(0, "C"));
    EXPECT_FALSE(animator.IsName(1, "C"));
}

TEST_F(AnimatorTransitionTest, PlayJumpsToAStateBypassingTransitionsWithExitThenEnter) {
    Animator& animator = MakeAnimator(Controller(R"({
        "parameters": [{"name": "Go", "type": "trigger"}],
        "layers": [{"name": "Base", "states": [
            {"name": "A", "behaviours": ["Journal"],
             "transitions": [{"to": "B", "conditions": [{"param": "Go", "op": "if"}]}]},
            {"name": "B", "behaviours": ["Journal"]},
            {"name": "C", "behaviours": ["Journal"]}]}]})"));
    Wire(animator);
    Frames(1);
    Take();
    animator.SetTrigger("Go");
    animator.Play("C", 0, 0.25f);
    // Checked without stepping a frame: exit and enter run inside Play, and no update follows
    // until the next frame.
    EXPECT_EQ(Take(), (Strings{"A.exit", "C.enter"}));
    EXPECT_EQ(animator.GetCurrentStateName(), "C");
    EXPECT_TRUE(animator.GetBool("Go")) << "Play fires no transition, so it consumes nothing";
    // Behaviours come in the order of the states, so index 2 is C's.
    const auto* c = animator.GetBehaviours<Tests::JournalBehaviour>()[2];
    EXPECT_EQ(c->times.back(), 0.25f);

    // The current state again: a restart, not a no-op.
    animator.Play("C");
    EXPECT_EQ(Take(), (Strings{"C.exit", "C.enter"}));
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
}

TEST_F(AnimatorTransitionTest, PlayBeforeTheFirstEvaluationReplacesTheDefaultState) {
    Animator& animator = MakeAnimator(Controller(R"({
        "layers": [{"name": "Base", "states": [{"name": "A", "behaviours": ["Journal"]},
                                               {"name": "B", "behaviours": ["Journal"]}]}]})"));
    Wire(animator);
    // No state is current yet, so there is no exit to call and A's behaviour is never touched.
    animator.Play("B");
    Frames(2);
    EXPECT_EQ(Take(), (Strings{"B.enter", "B.update", "B.update"}));
}

TEST_F(AnimatorTransitionTest, PlayHoldsItsTimeForTheNextEvaluationSoItCanScrub) {
    auto clip = Clip(R"({"curves": [{"property": "localPosition.x",
                                    "keys": [{"time": 0, "value": 0}, {"time": 2, "value": 4}]}]})");
    Animator& animator = MakeAnimator(
        Controller(R"({"layers": [{"name": "Base", "states": [{"name": "Fill", "clip": "fill"}]}]})",
                   [&](std::string_view, std::string&) { return clip; }));
    for (float t : {0.25f, 0.75f, 0.5f}) {
        // The clip is two seconds long by its last key and rises to 4, so normalized time t reads
        // 4t: 0.25 is 0.5 seconds in and gives 1. Going back from 0.75 to 0.5 shows the time is
        // set, not advanced.
        animator.Play("Fill", 0, t);
        Frames(1);
        EXPECT_FLOAT_EQ(animator.transform().localPosition().x, 4.0f * t);
        EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, t);
    }
    Frames(1);
    // Normalized time moves by dt over the clip's length of 2 seconds, hence half of dt.
    const float dt = app->clock().deltaTime();
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.5f + dt / 2.0f, 1e-5f)
        << "the hold lasts one evaluation";
}

TEST_F(AnimatorTransitionTest, PlayingAnUnknownStateWarnsAndChangesNothing) {
    Animator& animator = MakeAnimator(Controller(R"({
        "layers": [{"name": "Base", "states": [{"name": "A"}, {"name": "B"}]}]})"));
    Frames(1);
    Engine::LogCapture log;
    animator.Play("Bee");
    EXPECT_EQ(animator.GetCurrentStateName(), "A");
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning,
                             "Animator on 'Flow': layer 0 ('Base') has no state 'Bee'; Play ignored"));
    // B exists, but only in layer 0: a bad layer index throws where a bad state name only warns.
    EXPECT_THROW(animator.Play("B", 1), std::out_of_range);
    EXPECT_EQ(animator.GetCurrentStateName(), "A");
}

TEST_F(AnimatorTransitionTest, ASpeedParameterScalesItsStatesTimeAndZeroHoldsIt) {
    // Swing has no clip, so its normalized time runs over one second at speed 1.
    Animator& animator = MakeAnimator(Controller(R"({
        "parameters": [{"name": "Speed", "type": "float"}],
        "layers": [{"name": "Base", "states": [
            {"name": "Swing", "speed": 2, "speedParameter": "Speed"}]}]})"));
    Frames(1);  // enters the state
    Frames(30);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.0f) << "the parameter starts at 0";
    animator.SetFloat("Speed", 1.0f);
    Frames(15);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 0.02f) << "2 x 1 x a quarter second";
    animator.SetFloat("Speed", 0.5f);
    Frames(15);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.75f, 0.02f);
    animator.SetFloat("Speed", 0.0f);
    Frames(15);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.75f, 0.02f) << "0 holds the state";

    std::vector<std::string> errors;
    // A parameter that exists but is not a float is refused at parse time; the message gives the
    // JSON path of the field and lists the float parameters it could have named.
    Engine::AnimatorController::Parse(R"({
        "parameters": [{"name": "Speed", "type": "float"}, {"name": "On", "type": "bool"}],
        "layers": [{"name": "Base", "states": [{"name": "A", "speedParameter": "On"}]}]})",
                                      "hammer.controller.json", errors);
    EXPECT_EQ(errors, (Strings{"hammer.controller.json: /layers/0/states/0/speedParameter: expected one of the float "
                               "parameters Speed; got \"On\""}));
}
