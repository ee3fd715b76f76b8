/*
 * Checks when a drawing level looks at its stains, when it counts as won and how long its drag
 * hint stays up. Stains with scripted progress replace real painting and count their readings, so
 * a test can tell exactly when a check took place. Checks come from three sources: the level's own
 * frames, the lift of the fake finger, and direct calls to HandleCleaningResult. Level builds an
 * unstarted level, and Initialize has to be called before its frames count.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "level_play/TutorialManager.h"
#include "minigames/painting/DrawingLevel.h"
#include "minigames/painting/Stain.h"
#include "tests/level_play/SubLevelFixture.h"
#include "tests/minigames/painting/FakeInput.h"

namespace {

using Strings = std::vector<std::string>;

// A stain whose cleaned fraction the test sets; it counts how often it is read.
class ScriptedStain : public Game::Stain {
public:
    float Progress() const override {
        // Counting happens inside a const override, which is why the counter is mutable. A test
        // that reads Progress itself would add to it.
        ++reads;
        return ProgressFrom(cleaned, 100);
    }
    int cleaned = 0;  // of 100
    mutable int reads = 0;
};

class DrawingLevelTest : public LevelPlayTests::SubLevelFixture {
protected:
    void SetUp() override {
        // The base setup runs first, as the project container used below comes from it.
        SubLevelFixture::SetUp();
        input = &Create("Input").AddComponent<Tests::FakeInput>();
        project->container().BindInterfacesAndSelfTo<Tests::FakeInput, Game::IInputManager>().FromInstance(*input);

        Engine::GameObject& hints = Create("Hints");
        auto& group = hints.AddComponent<Engine::CanvasGroup>();
        tutorials = &Create("Tutorials").AddComponent<Game::TutorialManager>();
        tutorials->m_canvasGroup = &group;
        // DragHintShown indexes this list by the TutorialType value, so the list has to be long
        // enough to hold the Drag entry.
        for (int i = 0; i < 6; ++i) tutorials->m_tutorials.push_back(&Create("Hint" + std::to_string(i), &hints));
        tutorials->Initialize(project->container());
    }

    Game::DrawingLevel& Level(int stains) {
        Game::DrawingLevel& level = MakeLevel<Game::DrawingLevel>();
        // Result display and camera reset are switched off so that completion depends on the
        // stains alone.
        level.m_showResult = false;
        level.m_needResetCamera = false;
        for (int i = 0; i < stains; ++i) {
            auto& stain = Create("Stain" + std::to_string(i)).AddComponent<ScriptedStain>();
            stain.m_onStainCompleted = Calls("stain" + std::to_string(i));
            // The parameter hides the member of the same name, hence the explicit this.
            this->stains.push_back(&stain);
            // The order of insertion is the order in which the level reads its stains.
            level.m_stains.push_back(&stain);
        }
        return level;
    }
    bool DragHintShown() const { return tutorials->m_tutorials[static_cast<int>(Game::TutorialType::Drag)]->activeSelf(); }

    Tests::FakeInput* input = nullptr;
    Game::TutorialManager* tutorials = nullptr;
    std::vector<ScriptedStain*> stains;
};

TEST_F(DrawingLevelTest, ALevelWithNoStainsCompletesAtItsFirstCheck) {
    Game::DrawingLevel& level = Level(0);
    // These frames run before Initialize and must not complete a level that has nothing left to
    // clean.
    Frames(3);
    EXPECT_FALSE(level.IsCompleted()) << "not started yet: its frames are not counted";
    level.Initialize(nullptr);
    EXPECT_TRUE(DragHintShown());
    EXPECT_TRUE(level.IsTutorialShowed());
    Frames(1);
    EXPECT_TRUE(level.IsCompleted());
    Frames(1);
    EXPECT_EQ(wins, 1);
}

TEST_F(DrawingLevelTest, StainsAreReadInOrderAndAPassStopsAtTheFirstDirtyOne) {
    Game::DrawingLevel& level = Level(2);
    level.Initialize(nullptr);
    stains[0]->cleaned = 50;
    // The second stain is already fully clean, so it stays incomplete purely because the pass
    // ended at the first.
    stains[1]->cleaned = 100;
    level.HandleCleaningResult();
    EXPECT_EQ(stains[0]->reads, 1);
    EXPECT_EQ(stains[1]->reads, 0) << "the second stain is not read while the first is dirty";
    EXPECT_FALSE(stains[1]->IsCompleted());
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(level.IsCompleted());

    stains[0]->cleaned = 100;
    level.HandleCleaningResult();
    EXPECT_EQ(journal, Strings({"Probe.stain0", "Probe.stain1"})) << "both complete in the same pass";
    EXPECT_TRUE(level.IsCompleted());
    level.HandleCleaningResult();
    // One reading comes from each of the first two passes and none from the third.
    EXPECT_EQ(stains[0]->reads, 2) << "a completed level reads nothing";
}

TEST_F(DrawingLevelTest, ChecksRunOnTheFirstFrameThenEveryFifteenthAndOnEveryLift) {
    Game::DrawingLevel& level = Level(1);
    ASSERT_EQ(level.FrameCheckResult(), 15);
    level.Initialize(nullptr);
    Frames(1);
    EXPECT_EQ(stains[0]->reads, 1);
    // The frame counter starts at 0, where the first check falls, and the next is due at 15. After
    // 1 + 14 frames it has just reached 15, so the following frame does the check and leaves it at
    // 16.
    Frames(14);
    EXPECT_EQ(stains[0]->reads, 1);
    Frames(1);
    EXPECT_EQ(stains[0]->reads, 2);
    EXPECT_EQ(level.CurrentFrame(), 16);

    input->Lift();
    EXPECT_EQ(stains[0]->reads, 3) << "a lift checks at once, between the periodic frames";

    level.SetFrameCheckResult(1);
    // With an interval of 1 each frame checks, taking the readings from 3 to 6. An interval of 0
    // is refused with an exception.
    Frames(3);
    EXPECT_EQ(stains[0]->reads, 6);
    EXPECT_THROW(level.SetFrameCheckResult(0), std::invalid_argument);

    level.DeInitialize();
    input->Lift();
    EXPECT_EQ(stains[0]->reads, 6) << "unsubscribed at the end";
}

// Content that points the hint at a stain shows it when the camera has arrived, not at the start,
// and not at all once the player has begun cleaning; what counts is progress past the stain's first
// reading.
TEST_F(DrawingLevelTest, AHintThatWaitsForTheCameraShowsWhenAskedUntilTheFirstProgress) {
    Game::DrawingLevel& level = Level(1);
    level.m_hintWaitsForCamera = true;
    // A splat whose picture leaves part of its quad clear reads above 0 before any stroke.
    stains[0]->cleaned = 30;
    tutorials->HideAllTutorial(false);
    ASSERT_FALSE(DragHintShown());
    // Asking before Initialize has no effect, and the request is not remembered for later either.
    level.ShowDragHint(nullptr);
    EXPECT_FALSE(DragHintShown()) << "not started yet";
    level.Initialize(nullptr);
    EXPECT_FALSE(DragHintShown());
    EXPECT_FALSE(level.IsTutorialShowed());
    // This check takes 30 as the starting level, against which later readings are compared.
    Frames(1);  // the first check
    level.ShowDragHint(nullptr);
    EXPECT_TRUE(DragHintShown());
    EXPECT_TRUE(level.IsTutorialShowed());
    input->Lift();
    EXPECT_TRUE(DragHintShown()) << "what the stain started with is not the player's progress";

    // One point above the starting 30 is enough to count as progress.
    stains[0]->cleaned = 31;
    input->Lift();
    EXPECT_FALSE(DragHintShown()) << "the first stroke that cleans takes it away";
    level.ShowDragHint(nullptr);
    EXPECT_FALSE(DragHintShown()) << "a late call does not bring it back once cleaning has begun";
}

TEST_F(DrawingLevelTest, TheDragHintGoesAtTheFirstProgressSeen) {
    Game::DrawingLevel& level = Level(2);
    level.Initialize(nullptr);
    // A first check at 0 sets the starting level and leaves the hint showing.
    level.HandleCleaningResult();
    EXPECT_TRUE(level.IsTutorialShowed());
    EXPECT_TRUE(DragHintShown());

    stains[0]->cleaned = 1;
    input->Lift();
    EXPECT_FALSE(level.IsTutorialShowed());
    // Later periodic checks fall within these frames; none of them brings the hint back, and 1 of
    // 100 is far from completing the level.
    Frames(60);
    EXPECT_FALSE(DragHintShown());
    EXPECT_FALSE(level.IsCompleted());
}

}  // namespace
