/*
 * Runs an update manager in the engine's frame loop and checks what its three events deliver: the
 * time passed to handlers, the order of the raises and the treatment of a handler added in the
 * middle of one. The handlers share one journal, compared as a whole after three frames.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/runtime/Time.h"
#include "engine/di/DiContainer.h"
#include "level_play/IUpdateManager.h"
#include "level_play/UpdateManager.h"
#include "support/EngineFixture.h"

namespace {

class UpdateManagerTest : public Tests::EngineFixture {};

TEST_F(UpdateManagerTest, FrameStepAndLateEventsCarryTheirTimesAndAHandlerAddedDuringARaiseWaits) {
    auto& manager = Create("Updates").AddComponent<Game::UpdateManager>();
    Engine::DiContainer container("scene 'Test'");
    manager.Initialize(container);
    Game::IUpdateManager& updates = *container.Resolve<Game::IUpdateManager>();
    EXPECT_EQ(container.Resolve<Game::UpdateManager>().get(), &manager);

    std::vector<std::string> journal;
    std::vector<float> frameTimes;
    std::vector<float> stepTimes;
    updates.EventOnUpdate().Add([&](float dt) {
        journal.push_back("update");
        frameTimes.push_back(dt);
    });
    updates.EventOnLateUpdate().Add([&](float dt) {
        journal.push_back("late");
        // Reads what the update handler pushed earlier in the same frame, so update must be raised
        // before late update; back() on an empty vector is undefined.
        EXPECT_FLOAT_EQ(dt, frameTimes.back());
    });
    updates.EventOnFixedUpdate().Add([&](float dt) {
        journal.push_back("fixed");
        stepTimes.push_back(dt);
    });
    bool added = false;
    updates.EventOnUpdate().Add([&](float) {
        if (added) return;
        added = true;
        updates.EventOnUpdate().Add([&](float) { journal.push_back("newcomer"); });
    });

    Frames(3);  // 3/60 s: two fixed steps of 0.02 s
    // The first frame's 1/60 s is short of a 0.02 s step. The second brings 0.0333, which pays for
    // one step and leaves 0.0133; the third brings that to 0.03, enough for one more.
    EXPECT_EQ(journal, (std::vector<std::string>{"update", "late", "fixed", "update", "newcomer", "late", "fixed",
                                                 "update", "newcomer", "late"}));
    ASSERT_EQ(frameTimes.size(), 3u);
    EXPECT_NEAR(frameTimes[0], 1.0f / 60.0f, 1e-6f);
    ASSERT_EQ(stepTimes.size(), 2u);
    EXPECT_FLOAT_EQ(stepTimes[0], 0.02f);
}

}  // namespace
