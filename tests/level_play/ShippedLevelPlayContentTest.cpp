/*
 * Runs the shipped HUD, panels, captions and effects, plus the templates of the ready-made
 * sub-levels, on the same scene as the hand-written content. WriteContent swaps the fixture's bare
 * HUD for these assets before the index is opened, so every test here starts with the shipped HUD
 * already on screen. Prefabs are then made by address, panels are opened by key, and taps go
 * through real pointer input. The checks cover the wiring of the content and whether a level can
 * be played to its report.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "level_play/AnnouncerConfig.h"
#include "level_play/AutoCompleteLevel.h"
#include "level_play/CanvasSafeArea.h"
#include "level_play/CompletePanel.h"
#include "level_play/FadePanel.h"
#include "level_play/TaskGroupLevel.h"
#include "meta/ui/UIPanels.h"
#include "support/PlaceholderLevels.h"
#include "tests/level_play/SubLevelFixture.h"

namespace LevelPlayTests {

namespace {

using Strings = std::vector<std::string>;
using Zarvo::Meta::Core::UIPanels;

// Addresses as they stand in the asset index; Instantiate turns them into guids.
constexpr const char* kFxManager = "Game/Managers/FxManager";
constexpr const char* kTaskGroupLevel = "Levels/TaskGroup";
constexpr const char* kAutoCompleteLevel = "Levels/AutoComplete";

// The HUD, panels, captions, effects and sub-level templates as they ship, and the test-only templates
// of the two ready-made sub-level kinds.
class ShippedLevelPlayContentTest : public SubLevelFixture {
protected:
    // Replaces the base version without calling it, so the bare HUD and its captions are not
    // written. SetUp opens the index with these lines right afterwards, so whatever a test loads
    // has to be listed here.
    void WriteContent(std::vector<std::string>& lines) override {
        for (const char* folder : {"prefabs/UI/Game/", "prefabs/Levels/", "prefabs/Game/Managers/FxManager",
                                   "config/level_play/", "textures/ui/", "sounds/"}) {
            for (std::string& line : ShippedEntries(folder)) lines.push_back(std::move(line));
        }
        for (const Tests::PlaceholderAsset& placeholder : Tests::PlaceholderAssets()) {
            // The placeholder's file is copied to the path it is listed under before its index
            // line is added, so that the line points at existing content.
            content.Write(placeholder.path, ReadFile(placeholder.source));
            lines.push_back(placeholder.indexLine);
        }
    }

    // The address must be in the index, since the result of the lookup is used unchecked. Going
    // through the project's container gives the prefab the services that SetUp bound.
    Engine::GameObject& Instantiate(const char* address) {
        const std::string guid = assets->Find(address)->guid;
        return project->container().InstantiatePrefab(guid);
    }
    // The component L must sit on the prefab's root object. Any field a test wants to change would
    // have to be set before this, because the level comes back initialised.
    template <class L>
    L& ShowLevel(const char* address) {
        L& level = *Instantiate(address).GetComponent<L>();
        level.Initialize(nullptr);
        return level;
    }
    // Opens a panel without data and runs frames until it is shown; false means that it never came
    // up, so callers assert on it.
    bool ShowPanel(const std::string& key) {
        manager->ShowPanel(key, std::shared_ptr<Zarvo::Meta::Core::UIPanelData>());
        return FramesUntilShown(key);
    }
};

TEST_F(ShippedLevelPlayContentTest, TheHudKeepsItsTaskInTheSafeAreaAndHasCaptionsForEveryBand) {
    Game::GamePanel& hud = Hud();
    ASSERT_TRUE(hud.m_taskText && hud.m_resultText && hud.m_announcersConfig);
    EXPECT_NE(hud.m_taskText->gameObject().GetComponentInParent<Game::CanvasSafeArea>(), nullptr);
    const Game::AnnouncerConfig& captions = *hud.m_announcersConfig;
    EXPECT_FALSE(captions.GoodAnnouncer.empty());
    EXPECT_FALSE(captions.BadAnnouncer.empty());
    std::set<std::string> grades;
    // One score from each band. The set drops equal texts, so two bands that shared a caption
    // would leave fewer than four.
    for (int score : {0, 3, 7, 12}) grades.insert(captions.GetMoneySortAnnouncer(score).text);
    EXPECT_EQ(grades.size(), 4u) << "each band has its own caption";

    int done = 0;
    hud.ShowMoneySortText(12, [&] { ++done; });
    // The text is in place straight after the call, while the callback comes some frames later.
    // Score 12 belongs to the last of the four captions.
    EXPECT_EQ(hud.m_resultText->text(), captions.MoneySortAnnouncer[3].text);
    EXPECT_GT(FramesTaken([&] { return done == 1; }), 0);
}

// Each tap takes two frames, so the second press arrives after the first click was handled and
// must not raise the state-complete event again.
TEST_F(ShippedLevelPlayContentTest, TheCompletePanelsButtonContinuesOnceForADoubleTap) {
    int continues = 0;
    hub->OnStateCompleteEvent().Add([&] { ++continues; });
    ASSERT_TRUE(ShowPanel(UIPanels::CompletePanel));
    auto* panel = manager->TryGetPanel<Game::CompletePanel>(UIPanels::CompletePanel);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->m_continueButton.Get(), nullptr);
    Tap(panel->m_continueButton->gameObject());
    Tap(panel->m_continueButton->gameObject());
    EXPECT_EQ(continues, 1);
}

TEST_F(ShippedLevelPlayContentTest, TheFadePanelCoversTheScreenOnceShown) {
    ASSERT_TRUE(ShowPanel(UIPanels::FadePanel));
    auto* fade = manager->TryGetPanel<Game::FadePanel>(UIPanels::FadePanel);
    ASSERT_NE(fade, nullptr);
    EXPECT_EQ(fade->GetComponent<Engine::CanvasGroup>()->alpha(), 1.0f);
}

TEST_F(ShippedLevelPlayContentTest, TheEffectsHolderHasAllThreeEffects) {
    // A second effects holder made from the prefab, apart from the fixture's fx, which has
    // confetti alone.
    auto& shipped = *Instantiate(kFxManager).GetComponent<Game::FxManager>();
    for (auto* effect : {shipped.m_confettiParticles.Get(), shipped.m_positiveParticles.Get(),
                         shipped.m_negativeParticles.Get()}) {
        ASSERT_NE(effect, nullptr);
        EXPECT_FALSE(effect->isPlaying()) << "effects wait to be asked";
    }
    shipped.ShowConfetti();
    Frames(2);
    // More than 50 particles after two frames means that the confetti comes out in a burst and not
    // as a slow stream.
    EXPECT_GT(shipped.m_confettiParticles->particleCount(), 50);
}

TEST_F(ShippedLevelPlayContentTest, TheTaskGroupTemplatePlaysThroughTapsAndWins) {
    auto& level = ShowLevel<Game::TaskGroupLevel>(kTaskGroupLevel);
    EXPECT_EQ(Hud().m_taskText->text(), level.m_levelTask);
    ASSERT_EQ(level.m_ParentStateObjects.size(), 3u);
    Engine::GameObject& bubbles = *level.gameObject().FindChild("Canvas/Bubbles");
    Engine::Text& hint = *level.gameObject().FindChild("Canvas/Hint")->GetComponent<Engine::Text>();
    const std::string firstHint = hint.text();

    // Bubble2 belongs to the second step, so at index 0 it counts as a wrong tap: the hint text
    // changes and the step does not.
    Tap(*bubbles.FindChild("Bubble2"));
    EXPECT_EQ(level.m_currentStateIndex, 0) << "out of order";
    EXPECT_NE(hint.text(), firstHint) << "a wrong tap says so";
    Tap(*bubbles.FindChild("Decoy"));
    EXPECT_EQ(level.m_currentStateIndex, 0);

    for (const char* name : {"Bubble1", "Bubble2", "Bubble3"}) {
        SCOPED_TRACE(name);
        const int step = level.m_currentStateIndex;
        Engine::GameObject& bubble = *bubbles.FindChild(name);
        Tap(bubble);
        EXPECT_FALSE(bubble.activeSelf()) << "a popped bubble goes";
        // Together with the two frames of the tap this outlasts the 30-frame pause between steps,
        // so the next bubble is tapped when its step is open.
        Frames(40);
        // The last step has no next one: its pause ends in the win and the index is not expected
        // to rise.
        if (step < 2) {
            EXPECT_EQ(level.m_currentStateIndex, step + 1);
        }
    }
    EXPECT_TRUE(level.IsCompleted());
    // A wait that hits its limit would also return more than 60, so the count of wins is checked
    // again below.
    EXPECT_GT(FramesTaken([&] { return wins == 1; }), 60) << "caption and camera return before the report";
    EXPECT_EQ(wins, 1);
}

TEST_F(ShippedLevelPlayContentTest, TheAutoCompleteTemplateWinsByItself) {
    auto& level = ShowLevel<Game::AutoCompleteLevel>(kAutoCompleteLevel);
    // The upper bound also catches a level that never wins, because FramesTaken would then return
    // its limit of 600. The single ad request follows from the level number 2 set by the fixture.
    EXPECT_LT(FramesTaken([&] { return wins == 1; }), 400);
    EXPECT_TRUE(level.IsCompleted());
    EXPECT_EQ(ads->placements.size(), 1u);
}

}  // namespace
}  // namespace LevelPlayTests
