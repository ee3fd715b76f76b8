/*
 * Checks components that move, spin, scale and fill over time by running frames and looking at the
 * result between waits. The waits are placed on either side of the moment something should happen,
 * so their lengths depend on the delays and durations of the components under test. Completion
 * events all go to one counter per test, which shows both that an event fired and that it did not
 * fire twice. The last test also runs the animator system, to see progress drive an animation
 * state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/runtime/FrameWiring.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Transform.h"
#include "minigames/interactables/Mover.h"
#include "minigames/interactables/ProgressAnimator.h"
#include "minigames/interactables/Rotator.h"
#include "minigames/interactables/Scaler.h"
#include "support/EngineFixture.h"
#include "tests/minigames/interactables/EventCounter.h"

using Engine::Vector3;

namespace InteractablesTests {

namespace {

class MotionUtilitiesTest : public Tests::EngineFixture {
protected:
    void SetUp() override { counter = &Create("Counter").AddComponent<EventCounter>(); }
    // Frames until at least `seconds` of game time have passed.
    void Seconds(float seconds) {
        // Whole frames only, so each wait may run over by part of a frame, and several waits in a
        // row add up their overruns.
        float passed = 0.0f;
        while (passed < seconds) {
            Frames(1);
            passed += app->clock().deltaTime();
        }
    }
    // Compares axis by axis. Angles are not wrapped, so 359.99 and 0 degrees count as far apart.
    void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
        EXPECT_NEAR(a.x, b.x, tolerance);
        EXPECT_NEAR(a.y, b.y, tolerance);
        EXPECT_NEAR(a.z, b.z, tolerance);
    }
    EventCounter* counter = nullptr;
};

}  // namespace

TEST_F(MotionUtilitiesTest, MoverJumpsOntoTheTargetAfterItsDelayAndReportsStartAndEnd) {
    struct Case {
        bool reparent;
    };
    // The second case repeats the move with reparenting on; position, rotation and events must
    // come out the same.
    for (Case c : {Case{false}, Case{true}}) {
        SCOPED_TRACE(c.reparent);
        Engine::GameObject& object = Create("Box");
        Engine::GameObject& target = Create("Slot");
        target.transform().SetPosition(Vector3(2.0f, 0.0f, 0.0f));
        target.transform().SetEulerAngles(Vector3(0.0f, 90.0f, 0.0f));
        auto& mover = object.AddComponent<Game::Mover>();
        mover.m_delay = 0.3f;
        mover.m_EnableChangeParent = c.reparent;
        // Start and end feed the same counter: 1 means the move has begun, 2 that it has finished.
        mover.m_OnStartMove = counter->Event();
        mover.m_OnEndMove = counter->Event();
        counter->count = 0;

        mover.Move(&target.transform());
        EXPECT_EQ(counter->count, 1);  // the start fires at once
        // The target moves during the wait: the jump goes where it is when the wait ends.
        target.transform().SetPosition(Vector3(3.0f, 0.0f, 0.0f));
        // Still inside the 0.3 s delay, so the box has not moved and has no parent yet, even when
        // reparenting is on.
        Seconds(0.25f);
        ExpectNear(object.transform().position(), Vector3(0.0f));
        EXPECT_EQ(object.transform().parent() != nullptr, false);

        // About 0.55 s in, the delay is over and the jump is under way. The parent is already
        // changed by now, not on landing.
        Seconds(0.3f);  // part-way through the jump: off the ground, on its way
        EXPECT_EQ(object.transform().parent() == &target.transform(), c.reparent);
        EXPECT_GT(object.transform().position().y, 0.0f);
        EXPECT_EQ(counter->count, 1);

        // The box lands at x = 3, where the target was moved to, not at x = 2 where it stood when
        // the move was requested. It also takes on the target's rotation.
        Seconds(0.5f);
        ExpectNear(object.transform().position(), Vector3(3.0f, 0.0f, 0.0f));
        ExpectNear(object.transform().eulerAngles(), Vector3(0.0f, 90.0f, 0.0f), 0.05f);
        EXPECT_EQ(counter->count, 2);
    }
}

TEST_F(MotionUtilitiesTest, RotatorSpinsPerFrameThenTurnsBackAndStopsForGood) {
    Engine::GameObject& object = Create("Fan");
    object.transform().SetLocalEulerAngles(Vector3(0.0f, 10.0f, 0.0f));
    auto& rotator = object.AddComponent<Game::Rotator>();
    rotator.m_moveVector = Vector3(0.0f, 2.0f, 0.0f);
    // The vector is added once per frame and not scaled by time: 10 + 5 * 2 = 20 degrees.
    Frames(5);
    EXPECT_NEAR(object.transform().localEulerAngles().y, 20.0f, 1e-2f);

    // The way back takes time and still counts as rotating. It ends at 10 degrees, the angle the
    // object had before it began to spin.
    rotator.ResetRotation();
    EXPECT_TRUE(rotator.IsRotating());
    Seconds(0.6f);
    EXPECT_NEAR(object.transform().localEulerAngles().y, 10.0f, 1e-2f);
    EXPECT_FALSE(rotator.Enable());
    EXPECT_FALSE(rotator.IsRotating());
    // Had the spin resumed, these five frames would have brought the angle to 20 again.
    Frames(5);
    EXPECT_NEAR(object.transform().localEulerAngles().y, 10.0f, 1e-2f);
}

TEST_F(MotionUtilitiesTest, ScalerPunchesAndSpringsBackReportingOnlyRequestedPunches) {
    Engine::GameObject& object = Create("Coin");
    auto& scaler = object.AddComponent<Game::Scaler>();
    scaler.m_punchVector = Vector3(0.5f);
    scaler.m_completedEvent = counter->Event();

    scaler.PunchScale();
    Seconds(0.1f);
    EXPECT_NE(object.transform().localScale().x, 1.0f);
    // By 0.6 s the punch is over, the scale is back at 1 and the event has fired once.
    Seconds(0.5f);
    ExpectNear(object.transform().localScale(), Vector3(1.0f));
    EXPECT_EQ(counter->count, 1);

    scaler.PunchScaleWithDelay(1.0f);
    Seconds(0.8f);
    EXPECT_EQ(counter->count, 1);  // still waiting
    // 1.6 s in total covers the 1 s delay and the punch after it.
    Seconds(0.8f);
    EXPECT_EQ(counter->count, 2);
}

TEST_F(MotionUtilitiesTest, ScalerAutoPunchesHalfASecondAfterEnablingThenEveryCooldownPlusDuration) {
    Engine::GameObject& object = Create("Coin");
    auto& scaler = object.AddComponent<Game::Scaler>();
    scaler.m_punchVector = Vector3(0.5f);
    scaler.m_completedEvent = counter->Event();
    Seconds(1.0f);
    // The timer starts at 5 and holds that value through a second of frames while automatic
    // punching is off.
    EXPECT_FLOAT_EQ(scaler.m_currentTimer, 5.0f);  // counts only while enabled

    scaler.SetAutoPunchScale(true);
    Seconds(0.4f);
    EXPECT_FLOAT_EQ(object.transform().localScale().x, 1.0f);
    // About 0.55 s after enabling, the first punch has happened and the timer has started again
    // from zero, so it reads only a few hundredths.
    Seconds(0.15f);
    EXPECT_LT(scaler.m_currentTimer, 0.1f);  // punched and restarted
    Seconds(5.0f);
    EXPECT_GT(scaler.m_currentTimer, 4.9f);
    // The timer was above 4.9 before this wait and is below 0.2 after it, so the second punch fell
    // in between.
    Seconds(0.6f);
    EXPECT_LT(scaler.m_currentTimer, 0.2f);
    EXPECT_EQ(counter->count, 0);  // automatic punches are not reported

    // Switching off freezes the timer at its current value instead of resetting it.
    scaler.SetAutoPunchScale(false);
    const float kept = scaler.m_currentTimer;
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(scaler.m_currentTimer, kept);
}

TEST_F(MotionUtilitiesTest, ProgressAnimatorFillsOverItsDurationFiresOnceAndPausesWhenOff) {
    Engine::GameObject& object = Create("Kettle");
    auto& progress = object.AddComponent<Game::ProgressAnimator>();
    progress.m_OnCompleteEvent = counter->Event();
    Seconds(1.0f);
    EXPECT_EQ(progress.Progress(), 0.0f);  // idle until switched on

    progress.SetActive(true);
    Seconds(2.0f);
    const float partway = progress.Progress();
    // 2 s of the 5 s duration gives 2 / 5 = 0.4.
    EXPECT_NEAR(partway, 0.4f, 0.02f);
    progress.SetActive(false);
    Seconds(1.0f);
    EXPECT_EQ(progress.Progress(), partway);

    progress.SetActive(true);
    // Only active time counts: 2.0 + 3.1 = 5.1 s, just past the full 5 s. The second spent
    // switched off adds nothing.
    Seconds(3.1f);
    EXPECT_GE(progress.Progress(), 1.0f);
    EXPECT_EQ(counter->count, 1);
    Seconds(1.0f);
    EXPECT_EQ(counter->count, 1);

    // Resetting is enough to fill again and fire a second time; no further call to SetActive is
    // needed.
    progress.ResetProgress();
    Seconds(5.1f);
    EXPECT_EQ(counter->count, 2);
}


TEST_F(MotionUtilitiesTest, ProgressAnimatorScrubsItsStateByActiveTimeToTheEndInFiveSeconds) {
    // The animator system evaluates every frame after the scripts: a state left to play would run at
    // its own pace (here one second long), a scrubbed one shows exactly the progress.
    Engine::AnimatorSystem animators(app->world());
    // Locals are destroyed in reverse order, so the subscription goes before the animator system
    // it was made for. Keep it declared after.
    const Engine::Subscription animatorsFrame = Engine::WireToFrame(*app, animators);
    std::vector<std::string> errors;
    // Both layers have an Idle state but only the second has Kettle, so the test can tell whether
    // the right layer was driven.
    auto controller = Engine::AnimatorController::Parse(
        R"({"layers": [{"name": "Base", "states": [{"name": "Idle"}]}, {"name": "Fill", "states": [{"name": "Idle"}, {"name": "Kettle"}]}]})",
        "kettle.controller.json", errors);
    ASSERT_TRUE(errors.empty()) << errors.front();
    Engine::GameObject& object = Create("Kettle");
    auto& animator = object.AddComponent<Engine::Animator>();
    animator.SetController(controller);
    auto& progress = object.AddComponent<Game::ProgressAnimator>();
    progress.m_animator = &animator;
    progress.m_stateName = "Kettle";
    progress.m_stateLayer = 1;
    progress.m_OnCompleteEvent = counter->Event();
    progress.SetActive(true);

    // Half of the 5 s has passed, so the state must show 0.5. Playing freely at one second long,
    // it would have run through two and a half times.
    Seconds(2.5f);
    Engine::AnimatorStateInfo state = animator.GetCurrentAnimatorStateInfo(1);
    EXPECT_EQ(state.name, "Kettle");
    EXPECT_NEAR(state.normalizedTime, progress.Progress(), 1e-5f);
    EXPECT_NEAR(state.normalizedTime, 0.5f, 0.02f);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo(0).name, "Idle") << "other layers are left alone";

    // About 4.95 s in total. Even with both waits running over by a frame of 1/60 s, this stays
    // below 5 s, so the event must not have fired.
    Seconds(2.45f);
    EXPECT_EQ(counter->count, 0);
    Seconds(0.1f);
    EXPECT_EQ(counter->count, 1);
    EXPECT_GE(progress.Progress(), 1.0f);
    EXPECT_LT(progress.Progress(), 1.0f + 1.5f / 60.0f) << "stopped on the frame it got there";
    // Progress must stay exactly here once full, with no second event.
    const float end = progress.Progress();
    Seconds(1.0f);
    EXPECT_EQ(progress.Progress(), end);
    EXPECT_EQ(counter->count, 1);
}

}  // namespace InteractablesTests
