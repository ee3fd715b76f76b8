/*
 * Steps animators built from inline JSON controllers frame by frame and checks which state
 * callbacks ran, in what order and on which instances. Three local behaviours cause trouble from
 * inside OnStateEnter: one throws, one calls Play and one replaces the controller. The fixture's
 * constructor registers them before a test builds a controller, because the JSON "behaviours"
 * lists refer to them by name. Tests that use the journal wire it to the animator, advance frames
 * and compare what Take() returns. Take() also empties the journal, so a list covers only the
 * callbacks since the previous Take().
 */
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "engine/core/LogCapture.h"
#include "engine/core/Ref.h"
#include "tests/engine/anim/AnimatorFixture.h"

using Engine::Animator;
using Engine::StateBehaviourRegistry;
using Engine::StateMachineBehaviour;
using Tests::Strings;

namespace {

// Registered through the one-line macro rather than by the fixture.
class MacroRegistered : public StateMachineBehaviour {};
ENGINE_STATE_BEHAVIOUR(MacroRegistered)

class Throws : public StateMachineBehaviour {
public:
    // The message text matters: the logging test expects it at the end of the error line.
    void OnStateEnter(Animator&, const Engine::AnimatorStateInfo&) override { throw std::runtime_error("no luck"); }
};

// Jumps elsewhere as soon as its state is entered, from inside the evaluation.
class Redirect : public StateMachineBehaviour {
public:
    // Needs a state named "C" in the controller under test.
    void OnStateEnter(Animator& animator, const Engine::AnimatorStateInfo&) override { animator.Play("C"); }
};

// Swapping the controller out from under its own callbacks would pull the list being walked away.
class SwapsController : public StateMachineBehaviour {
public:
    void OnStateEnter(Animator& animator, const Engine::AnimatorStateInfo&) override {
        // Passing null makes a refusal visible: had the call gone through, controller() would be
        // null afterwards.
        animator.SetController(nullptr);
    }
};

}  // namespace

class StateBehaviourTest : public Tests::AnimatorFixture {
protected:
    // gtest constructs the fixture anew for each test, so in a full run these names are registered
    // repeatedly. That works because registering the same type under its own name again is
    // accepted; reusing a name for a different type throws.
    StateBehaviourTest() {
        StateBehaviourRegistry::Register<Throws>("Throws");
        StateBehaviourRegistry::Register<Redirect>("Redirect");
        StateBehaviourRegistry::Register<SwapsController>("SwapsController");
    }
};

TEST_F(StateBehaviourTest, CallbacksRunEnterUpdateAndExitAroundATransition) {
    Animator& animator = MakeAnimator(Controller(R"({
        "parameters": [{"name": "Go", "type": "trigger"}],
        "layers": [{"name": "Base", "states": [
            {"name": "A", "behaviours": ["Journal"],
             "transitions": [{"to": "B", "conditions": [{"param": "Go", "op": "if"}]}]},
            {"name": "B", "behaviours": ["Journal"]}]}]})"));
    Wire(animator);
    // The first frame both enters and updates the default state and the second only updates it,
    // hence one enter and two updates.
    Frames(2);
    EXPECT_EQ(Take(), (Strings{"A.enter", "A.update", "A.update"}));
    animator.SetTrigger("Go");
    Frames(1);
    // A transition completes within one frame: A gets no update in it, while B is entered and
    // updated straight away.
    EXPECT_EQ(Take(), (Strings{"A.exit", "B.enter", "B.update"}));

    // Instances follow the order of the states in the JSON, so index 0 belongs to A and index 1 to
    // B.
    const auto behaviours = animator.GetBehaviours<Tests::JournalBehaviour>();
    ASSERT_EQ(behaviours.size(), 2u);
    EXPECT_GT(behaviours[0]->times.back(), 0.0f) << "the exit sees the time the state reached";
    EXPECT_EQ(behaviours[1]->times.front(), 0.0f) << "the entered state starts at 0";
}

TEST_F(StateBehaviourTest, ParametersSetByCallbacksAreSeenByTheNextEvaluationOnly) {
    // Each state's OnStateEnter sets the trigger its own transition waits on.
    Animator& animator = MakeAnimator(Controller(R"({
        "parameters": [{"name": "ToB", "type": "trigger"}, {"name": "ToC", "type": "trigger"}],
        "layers": [{"name": "Base", "states": [
            {"name": "A", "behaviours": ["ParameterSetter"],
             "transitions": [{"to": "B", "conditions": [{"param": "ToB", "op": "if"}]}]},
            {"name": "B", "behaviours": ["ParameterSetter"],
             "transitions": [{"to": "C", "conditions": [{"param": "ToC", "op": "if"}]}]},
            {"name": "C"}]}]})"));
    // The instances exist before the first frame, so the triggers can be chosen before any
    // OnStateEnter fires.
    const auto setters = animator.GetBehaviours<Tests::ParameterSetter>();
    ASSERT_EQ(setters.size(), 2u);
    setters[0]->triggerOnEnter = "ToB";
    setters[1]->triggerOnEnter = "ToC";

    // Entering A sets ToB, but the state stays A and the trigger stays pending. Frame 2 uses it to
    // reach B, whose enter sets ToC for frame 3. If callbacks fed the evaluation in progress, the
    // animator would run through to C in a single frame.
    Frames(1);
    EXPECT_EQ(animator.GetCurrentStateName(), "A");
    EXPECT_TRUE(animator.GetBool("ToB"));
    Frames(1);
    EXPECT_EQ(animator.GetCurrentStateName(), "B");
    Frames(1);
    EXPECT_EQ(animator.GetCurrentStateName(), "C");
}

TEST_F(StateBehaviourTest, EachAnimatorOwnsOneInstancePerStateListingAType) {
    const auto controller = Controller(R"({
        "layers": [{"name": "Base", "states": [
            {"name": "A", "behaviours": ["Journal", "ParameterSetter"]},
            {"name": "B", "behaviours": ["Journal"]},
            {"name": "C"}]},
          {"name": "Upper", "states": [{"name": "X", "behaviours": ["ParameterSetter"]}]}]})");
    Animator& first = MakeAnimator(controller, "First");
    Animator& second = MakeAnimator(controller, "Second");

    // The order is by layer, then state, then position in the "behaviours" list: two for A, one
    // for B, none for C and one for X makes four.
    const auto all = first.behaviours();
    ASSERT_EQ(all.size(), 4u);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"A", "Journal"}, {"A", "ParameterSetter"}, {"B", "Journal"}, {"X", "ParameterSetter"}};
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i]->stateName(), expected[i].first) << i;
        EXPECT_EQ(all[i]->typeName(), expected[i].second) << i;
    }
    EXPECT_EQ(all[3]->layer(), 1);
    EXPECT_EQ(first.GetBehaviours<Tests::JournalBehaviour>().size(), 2u);
    EXPECT_EQ(first.GetBehaviours<Tests::ParameterSetter>().size(), 2u);

    // Both animators share one controller, so only the behaviour instances can keep their state
    // apart; no pointer may appear in both lists.
    std::set<StateMachineBehaviour*> firsts(all.begin(), all.end());
    for (StateMachineBehaviour* behaviour : second.behaviours()) EXPECT_FALSE(firsts.contains(behaviour));

    second.SetEnabled(false);
    Frames(3);
    EXPECT_EQ(first.GetBehaviour<Tests::ParameterSetter>()->updates, 3);
    EXPECT_EQ(second.GetBehaviour<Tests::ParameterSetter>()->updates, 0);
}

TEST_F(StateBehaviourTest, ANewControllerExitsTheCurrentStateAndReplacesTheInstances) {
    const char* json = R"({"layers": [{"name": "Base", "states": [{"name": "A", "behaviours": ["Journal"]}]}]})";
    Animator& animator = MakeAnimator(Controller(json));
    Wire(animator);
    Frames(1);
    Take();
    // A Ref can be tested after its target is destroyed, which a raw pointer would not allow.
    Engine::Ref<Tests::JournalBehaviour> old(animator.GetBehaviour<Tests::JournalBehaviour>());

    animator.SetController(Controller(json));
    EXPECT_EQ(Take(), (Strings{"A.exit"}));
    EXPECT_FALSE(old) << "the old controller's instances are gone";
    ASSERT_NE(animator.GetBehaviour<Tests::JournalBehaviour>(), nullptr);
    EXPECT_EQ(animator.GetCurrentStateName(), "") << "the new default state waits for the next evaluation";

    // The replacement's state A has had no frame yet, so removing this controller must not journal
    // an exit.
    animator.SetController(nullptr);
    EXPECT_TRUE(animator.behaviours().empty());
    Frames(1);
    EXPECT_TRUE(journal.empty()) << "never entered, so nothing to exit";
}

// Go starts out set, so frame 1 enters A and frame 2 already moves to B. Throws is listed before
// Journal, so "A.enter" in the journal proves that the exception did not cut the remaining
// callbacks short.
TEST_F(StateBehaviourTest, AThrowingCallbackIsLoggedAndTheOthersStillRun) {
    Animator& animator = MakeAnimator(Controller(R"({
        "parameters": [{"name": "Go", "type": "trigger", "default": true}],
        "layers": [{"name": "Base", "states": [
            {"name": "A", "behaviours": ["Throws", "Journal"],
             "transitions": [{"to": "B", "conditions": [{"param": "Go", "op": "if"}]}]},
            {"name": "B", "behaviours": ["Journal"]}]}]})"));
    Wire(animator);
    Engine::LogCapture log;
    Frames(2);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                             "Animator on 'Flow', state 'A': Throws.OnStateEnter threw: no luck"));
    EXPECT_EQ(Take(), (Strings{"A.enter", "A.update", "A.exit", "B.enter", "B.update"}));
}

TEST_F(StateBehaviourTest, PlayFromACallbackWaitsForTheEvaluationsCallbacksToFinish) {
    Animator& animator = MakeAnimator(Controller(R"({
        "parameters": [{"name": "Go", "type": "trigger"}],
        "layers": [{"name": "Base", "states": [
            {"name": "A", "behaviours": ["Journal"],
             "transitions": [{"to": "B", "conditions": [{"param": "Go", "op": "if"}]}]},
            {"name": "B", "behaviours": ["Redirect", "Journal"]},
            {"name": "C", "behaviours": ["Journal"]}]}]})"));
    Wire(animator);
    Frames(1);
    Take();
    animator.SetTrigger("Go");
    Frames(1);
    // Redirect runs before B's Journal, yet B still records its enter and update. Only then does
    // the jump to C take effect, in the same frame but without an update for C, which comes one
    // frame later.
    EXPECT_EQ(Take(), (Strings{"A.exit", "B.enter", "B.update", "B.exit", "C.enter"}));
    EXPECT_EQ(animator.GetCurrentStateName(), "C");
    Frames(1);
    EXPECT_EQ(Take(), (Strings{"C.update"}));
}

TEST_F(StateBehaviourTest, SetControllerFromACallbackIsRefused) {
    Animator& animator = MakeAnimator(Controller(R"({
        "layers": [{"name": "Base", "states": [{"name": "A", "behaviours": ["SwapsController", "Journal"]}]}]})"));
    Wire(animator);
    Engine::LogCapture log;
    // The refusal is logged rather than thrown, and Journal, listed after the offending behaviour,
    // still gets its enter and both updates.
    Frames(2);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "SetController cannot be called from the animator's own"));
    EXPECT_NE(animator.controller(), nullptr);
    EXPECT_EQ(Take(), (Strings{"A.enter", "A.update", "A.update"}));
}

TEST_F(StateBehaviourTest, TheRegistryCreatesTypesByNameAndRefusesATakenName) {
    EXPECT_TRUE(StateBehaviourRegistry::IsRegistered("MacroRegistered"));
    auto created = StateBehaviourRegistry::Create("MacroRegistered");
    EXPECT_NE(dynamic_cast<MacroRegistered*>(created.get()), nullptr);
    EXPECT_EQ(StateBehaviourRegistry::Create("NoSuchState"), nullptr);

    EXPECT_TRUE(StateBehaviourRegistry::Register<MacroRegistered>("MacroRegistered")) << "same type again is fine";
    EXPECT_THROW(StateBehaviourRegistry::Register<Throws>("MacroRegistered"), std::logic_error);
    // The rejected registration must leave the earlier entry in place.
    EXPECT_NE(dynamic_cast<MacroRegistered*>(StateBehaviourRegistry::Create("MacroRegistered").get()), nullptr);
}
