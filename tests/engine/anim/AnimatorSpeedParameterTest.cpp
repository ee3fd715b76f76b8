/*
 * Checks how an animator state's playback rate is built: the state's authored speed, times a float
 * parameter when the state names one, times the animator's own speed. The tests set these factors,
 * step fixed 1/60 second frames and compare normalized time with step counts worked out by hand.
 * The first frame only enters the default state at time 0, so it is run separately before any
 * steps are counted.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/engine/anim/AnimatorFixture.h"

using Engine::Animator;

namespace {

// A one-second clip moving "Plunger" from 0 to 1 along y, played by a state whose pace is the "Speed"
// parameter (0 by default: it holds until told to run).
const char* const kClip = R"({"name": "Push", "length": 1, "loop": false, "curves": [
    {"path": "Plunger", "property": "localPosition.y", "keys": [{"time": 0, "value": 0}, {"time": 1, "value": 1}]}]})";

// extraState is spliced in straight after the Done object, inside the states array, so a non-empty
// value has to begin with a comma to keep the JSON valid.
std::string PushController(const std::string& extraState = "") {
    return R"({"parameters": [{"name": "Speed", "type": "float"}, {"name": "Again", "type": "trigger"}],
               "layers": [{"name": "Base", "states": [
                   {"name": "Push", "clip": "Push", "speed": 2, "speedParameter": "Speed",
                    "transitions": [{"to": "Done", "exitTime": 1}]},
                   {"name": "Done", "transitions": [{"to": "Push", "conditions": [{"param": "Again", "op": "if"}]}]})" +
           extraState + "]}]}";
}

class AnimatorSpeedParameterTest : public Tests::AnimatorFixture {
protected:
    Animator& MakePusher() {
        // Set before the controller is made, because the lookup lambda hands out this member
        // whatever clip name it is asked for.
        clip = Clip(kClip);
        Animator& animator = MakeAnimator(Controller(PushController(), [this](std::string_view, std::string&) { return clip; }),
                                          "Syringe");
        // The child's name and its place under the animator's object match the path in kClip's
        // curve, which is how the clip finds it.
        plunger = &Create("Plunger", &animator.gameObject()).transform();
        return animator;
    }
    float Time(const Animator& animator) const { return animator.GetCurrentAnimatorStateInfo().normalizedTime; }

    std::shared_ptr<Engine::AnimationClip> clip;
    Engine::Transform* plunger = nullptr;
};

TEST_F(AnimatorSpeedParameterTest, TheParameterScalesTheStatesPaceAndZeroHoldsItWhereItIs) {
    Animator& animator = MakePusher();
    const float step = 1.0f / 60.0f;  // the headless frame
    Frames(1);
    ASSERT_EQ(animator.GetCurrentStateName(), "Push");
    Frames(10);
    EXPECT_FLOAT_EQ(Time(animator), 0.0f) << "a speed parameter at 0 holds the state";
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().speedMultiplier, 0.0f);

    animator.SetFloat("Speed", 0.5f);
    Frames(6);
    // authored speed 2 x parameter 0.5: one second of state time per second.
    EXPECT_NEAR(Time(animator), 6 * step, 1e-4f);
    EXPECT_NEAR(plunger->localPosition().y, 6 * step, 1e-4f) << "the clip is sampled where the state stands";
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().speed, 2.0f) << "the authored speed reads unchanged";
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().speedMultiplier, 0.5f);

    animator.SetFloat("Speed", 0.0f);
    const float held = Time(animator);
    Frames(20);
    EXPECT_FLOAT_EQ(Time(animator), held) << "back at 0 it stops where it was";

    // held is about 0.1 here; 3 steps at 2 x 3 = 6 times real time add 18/60, giving 0.4, still
    // short of the exit time at 1.
    animator.SetFloat("Speed", 3.0f);
    Frames(3);
    EXPECT_NEAR(Time(animator), held + 3 * step * 6.0f, 1e-4f) << "and a faster pace is seen at once";
}

TEST_F(AnimatorSpeedParameterTest, ExitTimesFollowTheDrivenTimeAndANegativePaceRunsItBackwards) {
    Animator& animator = MakePusher();
    Frames(1);
    animator.SetFloat("Speed", 1.0f);  // twice real time
    Frames(29);
    EXPECT_EQ(animator.GetCurrentStateName(), "Push") << "58 of the 60 steps the state needs";
    // 29 steps at twice real time give 58/60; the thirtieth lands on 1, where float rounding could
    // fall just short, so a second frame is allowed.
    Frames(2);
    EXPECT_EQ(animator.GetCurrentStateName(), "Done") << "the exit time is met as the driven time reaches it";

    animator.SetTrigger("Again");
    Frames(1);
    ASSERT_EQ(animator.GetCurrentStateName(), "Push");
    animator.SetFloat("Speed", 1.0f);
    Frames(15);
    const float forward = Time(animator);
    // 2 x -0.5 is one second back per second: from 15 x 2/60 = 0.5 the ten frames return to about
    // 0.333, well clear of 0.
    animator.SetFloat("Speed", -0.5f);
    Frames(10);
    EXPECT_NEAR(Time(animator), forward - 10 * (1.0f / 60.0f), 1e-4f);
}

TEST_F(AnimatorSpeedParameterTest, AStateWithoutOneIgnoresTheParameterAndTheAnimatorsOwnSpeedStillMultiplies) {
    Animator& animator = MakeAnimator(Controller(R"({"parameters": [{"name": "Speed", "type": "float", "default": 4}],
        "layers": [{"name": "Base", "states": [{"name": "Plain", "speed": 1}, {"name": "Driven", "speedParameter": "Speed"}]}]})"));
    Frames(1);
    Frames(30);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo().speedMultiplier, 1.0f);

    animator.Play("Driven");
    animator.SetSpeed(0.5f);
    Frames(1);  // Play's frame samples the state where it was put
    Frames(15);
    EXPECT_NEAR(animator.GetCurrentAnimatorStateInfo().normalizedTime, 15 * 4 * 0.5f / 60.0f, 1e-4f)
        << "the parameter's default drives it, times the animator's speed";
}

}  // namespace
