/*
 * Covers what the animator system does around the state machine: which animators it steps and
 * counts, which clock drives them, how bad parameter calls are reported, and how the system itself
 * comes and goes. The fixture tests build animators from kTwoStates, change something between
 * frames and read back the results. Take returns the journal and empties it, so a check sees only
 * what was logged since the last call. The standalone test builds its own application to control
 * when the system is created.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/core/LogCapture.h"
#include "engine/runtime/FrameWiring.h"
#include "tests/engine/anim/AnimatorFixture.h"

using Engine::Animator;
using Engine::AnimatorSystem;
using Tests::Strings;

namespace {

// A is entered first as the first state listed, and B has no transitions, so an animator that
// reaches B stays there.
const char* const kTwoStates = R"({
    "parameters": [{"name": "Go", "type": "trigger"}, {"name": "ready", "type": "bool"},
                   {"name": "count", "type": "int"}, {"name": "progress", "type": "float"}],
    "layers": [{"name": "Base", "states": [
        {"name": "A", "behaviours": ["Journal"],
         "transitions": [{"to": "B", "conditions": [{"param": "Go", "op": "if"}]}]},
        {"name": "B", "behaviours": ["Journal"]}]}]})";

}  // namespace

class AnimatorSystemTest : public Tests::AnimatorFixture {};

TEST_F(AnimatorSystemTest, ADisabledAnimatorStandsStillAndCarriesOnWhereItWas) {
    Animator& animator = MakeAnimator(Controller(kTwoStates));
    Wire(animator);
    Frames(10);
    const float before = animator.GetCurrentAnimatorStateInfo().normalizedTime;
    animator.SetEnabled(false);
    animator.SetTrigger("Go");
    // Clears what the first ten frames logged; anything in the journal after this was written
    // while disabled.
    Take();
    Frames(5);
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(animator.GetCurrentStateName(), "A");
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, before);

    animator.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(Take(), (Strings{"A.exit", "B.enter", "B.update"})) << "no re-entry of the default state";
}

TEST_F(AnimatorSystemTest, AnimatorsOnInactiveOrDestroyedObjectsAreLeftOut) {
    Animator& hidden = MakeAnimator(Controller(kTwoStates), "Hidden");
    Animator& doomed = MakeAnimator(Controller(kTwoStates), "Doomed");
    MakeAnimator(Controller(kTwoStates), "Kept");
    EXPECT_EQ(animators.animatorCount(), 3u);
    // Both changes come before the first frame, so Hidden has never been evaluated and still has
    // no state, not even the default one.
    hidden.gameObject().SetActive(false);
    Destroy(doomed.gameObject());
    Frames(2);
    EXPECT_EQ(animators.animatorCount(), 1u);
    EXPECT_EQ(hidden.GetCurrentStateName(), "");
}

TEST_F(AnimatorSystemTest, TheUpdateModePicksScaledOrUnscaledTime) {
    Animator& scaled = MakeAnimator(Controller(kTwoStates), "Scaled");
    Animator& unscaled = MakeAnimator(Controller(kTwoStates), "Unscaled");
    unscaled.SetUpdateMode(Engine::AnimatorUpdateMode::UnscaledTime);
    app->clock().SetTimeScale(0.0f);
    // One frame enters the state, the other ten advance it by 1/60 second each.
    Frames(11);
    EXPECT_EQ(scaled.GetCurrentAnimatorStateInfo().normalizedTime, 0.0f);
    EXPECT_NEAR(unscaled.GetCurrentAnimatorStateInfo().normalizedTime, 10.0f / 60.0f, 1e-5f);

    scaled.SetTrigger("Go");
    Frames(1);
    EXPECT_EQ(scaled.GetCurrentStateName(), "B") << "parameter transitions do not need time to pass";
}

TEST_F(AnimatorSystemTest, UnknownParametersAndWrongKindsWarnWithoutThrowing) {
    Animator& animator = MakeAnimator(Controller(kTwoStates));
    Engine::LogCapture log;
    animator.SetTrigger("Wins");
    animator.SetBool("Go", true);
    animator.SetFloat("count", 1.0f);
    EXPECT_EQ(animator.GetInteger("progress"), 0);
    EXPECT_FALSE(animator.GetBool("nothing"));
    EXPECT_EQ(log.Lines(Engine::LogLevel::Warning),
              (Strings{"Animator on 'Flow': parameter 'Wins' does not exist",
                       "Animator on 'Flow': parameter 'Go' is a trigger; SetBool takes a bool",
                       "Animator on 'Flow': parameter 'count' is an int; SetFloat takes a float",
                       "Animator on 'Flow': parameter 'progress' is a float; GetInteger takes an int",
                       "Animator on 'Flow': parameter 'nothing' does not exist"}));
    // GetBool can read a trigger, so false here shows the refused SetBool did not set Go.
    EXPECT_FALSE(animator.GetBool("Go"));

    Animator& bare = Create("Bare").AddComponent<Animator>();
    log.Clear();
    bare.SetInteger("count", 1);
    bare.Play("A");
    EXPECT_EQ(log.Lines(Engine::LogLevel::Warning),
              (Strings{"Animator on 'Bare': parameter 'count' does not exist (no controller is set)",
                       "Animator on 'Bare': cannot play state 'A': no controller is set"}));
    // Bad names only warn, but a layer index with no layer behind it throws; without a controller
    // even layer 0 is missing.
    EXPECT_THROW(bare.GetCurrentStateName(0), std::out_of_range);
}

TEST(AnimatorSystemStandaloneTest, AnimatorsMadeBeforeTheSystemJoinItAndOnlyOneSystemRuns) {
    auto app = std::make_unique<Engine::Application>(std::make_unique<Engine::HeadlessPlatform>());
    Engine::Scene& scene = app->world().CreateScene("Test");
    std::vector<std::string> errors;
    std::shared_ptr<const Engine::AnimatorController> controller = Engine::AnimatorController::Parse(
        R"({"layers": [{"name": "Base", "states": [{"name": "A"}]}]})", "a.controller.json", errors);
    ASSERT_TRUE(errors.empty());

    Engine::GameObject& parent = scene.CreateGameObject("Parent");
    Animator& early = scene.CreateGameObject("Early", &parent).AddComponent<Animator>();
    early.SetController(controller);
    {
        AnimatorSystem system(app->world());
        // Declared after the system so that it is destroyed first: the frame hook is gone before
        // the system it calls.
        const Engine::Subscription frame = Engine::WireToFrame(*app, system);
        EXPECT_EQ(system.animatorCount(), 1u);
        EXPECT_THROW(AnimatorSystem second(app->world()), std::logic_error);
        app->Frame();
        EXPECT_EQ(early.GetCurrentStateName(), "A");
    }
    EXPECT_EQ(app->world().services().Find<AnimatorSystem>(), nullptr);
    app->Frame();  // the hook went with the system
    // The animator has outlived its system by now, so this also checks that the world can be torn
    // down with no system there. scene, parent and early dangle afterwards.
    app.reset();
}
