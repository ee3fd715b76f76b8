#include "game_flow/DelayState.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/runtime/EngineSystems.h"
#include "tests/support/EngineFixture.h"

namespace {

// A pause between two states, left on the delay's trigger.
std::shared_ptr<Engine::AnimatorController> PauseGraph(const std::string& trigger) {
    std::vector<std::string> errors;
    auto graph = Engine::AnimatorController::Parse(
        R"({"parameters": [{"name": ")" + trigger + R"(", "type": "trigger"}],
        "layers": [{"name": "Base", "states": [
            {"name": "Pause", "behaviours": ["DelayState"],
             "transitions": [{"to": "After", "conditions": [{"param": ")" + trigger + R"(", "op": "if"}]}]},
            {"name": "After"}]}]})",
                                                   "pause.controller.json", errors);
    EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
    return graph;
}

class DelayStateTest : public Tests::EngineFixture {
protected:
    DelayStateTest() : systems(*app, Engine::EngineSystems::Options{true}) {}

    Engine::Animator& MakeGraph(const std::string& trigger) {
        Engine::Animator& animator = Create("Flow").AddComponent<Engine::Animator>();
        animator.SetController(PauseGraph(trigger));
        return animator;
    }
    // Frames until the graph has left the pause; -1 when it does not within `limit`.
    int FramesToLeave(Engine::Animator& animator, int limit = 600) {
        for (int frame = 1; frame <= limit; ++frame) {
            Frames(1);
            if (animator.GetCurrentStateName() == "After") return frame;
        }
        return -1;
    }

    Engine::EngineSystems systems;
};

TEST_F(DelayStateTest, TheGraphLeavesOnceTheDrawnTimeHasRunOut) {
    Engine::Animator& animator = MakeGraph("endDelay");
    Game::DelayState* delay = animator.GetBehaviour<Game::DelayState>();
    ASSERT_NE(delay, nullptr);
    EXPECT_EQ(delay->EndDelayTrigger(), "endDelay");
    const float step = headless->step();
    delay->SetDelay(10 * step, 10 * step);

    // Entered on the first frame; ten frames of time later the trigger is set, and the next evaluation
    // takes the transition.
    const int frames = FramesToLeave(animator);
    EXPECT_GE(frames, 11);
    EXPECT_LE(frames, 13);
}

TEST_F(DelayStateTest, TheWaitIsDrawnBetweenItsBoundsAndEndsOnItsOwnTrigger) {
    Engine::Animator& animator = MakeGraph("go");
    Game::DelayState* delay = animator.GetBehaviour<Game::DelayState>();
    delay->SetEndDelayTrigger("go");
    delay->SetDelay(1.0f, 2.0f);
    Frames(1);
    ASSERT_EQ(animator.GetCurrentStateName(), "Pause");
    EXPECT_GE(delay->CurrentTime() + headless->step(), 1.0f);
    EXPECT_LE(delay->CurrentTime() + headless->step(), 2.0f);
    EXPECT_GT(FramesToLeave(animator), 0) << "its own trigger ends it";

    // No wait at all: the trigger goes on the first frame it is updated.
    Engine::Animator& instant = MakeGraph("endDelay");
    instant.GetBehaviour<Game::DelayState>()->SetDelay(0.0f, 0.0f);
    EXPECT_EQ(FramesToLeave(instant), 2);
}

}  // namespace
