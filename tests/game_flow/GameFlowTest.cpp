/*
 * Plays the game flow from a test: each case starts the scene with some Settings, runs frames
 * until the state graph reaches a state or a sub-level is on screen, raises a hub event as the
 * player or a panel would, and waits again. An event is a request that the graph acts on in later
 * frames, so nearly every step is followed by a wait. What the flow did is read from the shared
 * journal and compared entry by entry, which pins the order of saves, analytics events and reports
 * as well as their content. Start has to run before the hub, loader, graph or progress is used.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_flow/GameState.h"
#include "game_flow/ILoadingState.h"
#include "game_flow/LoadingState.h"
#include "meta/ui/UIPanels.h"
#include "tests/game_flow/GameFlowFixture.h"

namespace GameFlowTests {
namespace {

using Zarvo::Meta::Core::UIPanels;

// These are whole journal lines as RecordingAnalytics writes them, event name and then
// destinations, so a change to either part fails the comparison.
constexpr const char* kStart = "event game_start_level 19";
constexpr const char* kComplete = "event game_complete_level 19";

// Adds a moving window over the bookkeeping, so that a long test can check each step by itself
// instead of repeating everything that came before.
class GameFlowTest : public GameFlowFixture {
protected:
    // The bookkeeping entries added since the last call.
    Strings NewBookkeeping() {
        // m_seen is the count of entries already handed out: with 2 seen and 5 in the journal, the
        // last 3 are returned and m_seen becomes 5. This needs a journal that only grows during a
        // test; if it were cleared, the start iterator would lie past the end.
        Strings all = Bookkeeping();
        Strings fresh(all.begin() + static_cast<long>(m_seen), all.end());
        m_seen = all.size();
        return fresh;
    }
    bool PanelShown(const char* key) const { return manager->IsShow(key); }
    // Panels come and go over several frames, so a test waits for the wanted state instead of
    // reading it right after an event. `shown` selects whether to wait for the panel to appear or
    // to leave.
    bool RunUntilPanel(const char* key, bool shown) {
        return FramesUntil([&] { return PanelShown(key) == shown; });
    }

private:
    std::size_t m_seen = 0;
};

// The reference run for the default settings: two sub-levels, then a level with one, with the full
// bookkeeping checked at each step.
TEST_F(GameFlowTest, LevelsWonWithPreloadingNumberSaveAndReportEachStep) {
    ASSERT_NO_FATAL_FAILURE(Start({}));
    auto loading = game->Resolve<Game::ILoadingState>();
    EXPECT_EQ(State(), "Loading");
    EXPECT_FALSE(loading->IsComplete()) << "the first sub-level is still being preloaded";
    // The interface resolved from the container and the behaviour on the graph must be one object.
    // With two, the flow could ask IsComplete of an instance that the graph never enters.
    EXPECT_EQ(dynamic_cast<Game::LoadingState*>(loading.get()), graph->GetBehaviour<Game::LoadingState>());

    ASSERT_TRUE(RunToShown("wash"));
    EXPECT_TRUE(loading->IsComplete());
    // The index counts from 0 and the number from 1. The record is saved when the level starts,
    // before its start event is sent.
    EXPECT_EQ(NewBookkeeping(), (Strings{"save index=0 number=1 sub=0 attempts=0", kStart}));
    // SubLevels holds how many sub-levels are still to be won: 2 here, 1 after "wash" and 0 after
    // "sort".
    EXPECT_EQ(Parameter(Game::GameState::Parameters.SubLevels), 2);
    EXPECT_EQ(LogCount("copy preload"), 1u) << "the preloaded first sub-level is shown without a second load";
    EXPECT_TRUE(RunUntilPanel(UIPanels::GamePanel, true));

    Win();
    ASSERT_TRUE(RunToShown("sort"));
    EXPECT_EQ(Progress().CurrentSubLevel.Value(), 1);
    EXPECT_EQ(Parameter(Game::GameState::Parameters.SubLevels), 1);
    EXPECT_EQ(LogCount("OnLevelComplete 1"), 1u);
    EXPECT_EQ(NewBookkeeping(), Strings{}) << "a won sub-level is not saved on its own";

    Win();
    ASSERT_TRUE(RunTo("LevelComplete"));
    // Winning moves the index on to 1 but leaves the number at 1; the number follows when the next
    // level starts. sub=2 is one past the last sub-level of the level just won.
    EXPECT_EQ(NewBookkeeping(), (Strings{kComplete, "save index=1 number=1 sub=2 attempts=0", "ua 1"}));
    EXPECT_EQ(Parameter(Game::GameState::Parameters.SubLevels), 0);
    EXPECT_TRUE(loader->HasLevel("pack")) << "the next level's first sub-level is preloaded behind the panel";
    ASSERT_TRUE(RunUntilPanel(UIPanels::CompletePanel, true));
    EXPECT_FALSE(PanelShown(UIPanels::GamePanel));
    EXPECT_EQ(Shown(), "sort") << "the won sub-level stays up behind the panel";

    hub->OnStateComplete();
    ASSERT_TRUE(RunToShown("pack"));
    EXPECT_FALSE(PanelShown(UIPanels::CompletePanel));
    EXPECT_EQ(NewBookkeeping(), (Strings{"save index=1 number=2 sub=0 attempts=0", kStart}));
    // Three in total, one each for "wash", "sort" and "pack": later sub-levels are preloaded too,
    // not just the first of a level.
    EXPECT_EQ(LogCount("copy preload"), 3u);
    // "sort" is unloaded only when "pack" takes its place, and "pack" has no unload entry because
    // it is still on screen.
    EXPECT_EQ(Entries({"show ", "unload "}),
              (Strings{"show wash", "unload wash", "show sort", "unload sort", "show pack"}));

    Win();
    ASSERT_TRUE(RunTo("LevelComplete"));
    EXPECT_EQ(NewBookkeeping(), (Strings{kComplete, "save index=2 number=2 sub=1 attempts=0", "ua 2"}));
}

// Runs past the end of the authored levels to show that the index and number keep counting while
// the content repeats.
TEST_F(GameFlowTest, TenLevelsEndToEndPastTheCatalogue) {
    ASSERT_NO_FATAL_FAILURE(Start({}));
    // Three authored levels, all repeated in order afterwards.
    const std::vector<Strings> played = {{"wash", "sort"}, {"pack"}, {"throw", "wash"}};
    // For index 4 the content is played[4 % 3], the single "pack". The level starts with index=4
    // number=5 and ends with index=5 number=5 sub=1, followed by "ua 5".
    for (int index = 0; index < 10; ++index) {
        const Strings& subLevels = played[static_cast<std::size_t>(index % 3)];
        Strings expected = {"save index=" + std::to_string(index) + " number=" + std::to_string(index + 1) +
                                " sub=0 attempts=0",
                            kStart};
        for (const std::string& subLevel : subLevels) {
            // The message carries the level, sub-level and current state, since a timeout inside
            // the loop would not otherwise tell which round got stuck.
            ASSERT_TRUE(RunToShown(subLevel)) << "level " << index + 1 << ", " << subLevel << "; in " << State();
            Win();
        }
        ASSERT_TRUE(RunTo("LevelComplete"));
        expected.insert(expected.end(), {kComplete,
                                         "save index=" + std::to_string(index + 1) + " number=" +
                                             std::to_string(index + 1) + " sub=" +
                                             std::to_string(subLevels.size()) + " attempts=0",
                                         "ua " + std::to_string(index + 1)});
        EXPECT_EQ(NewBookkeeping(), expected) << "level " << index + 1;
        hub->OnStateComplete();
    }
    // The eleventh level has index 10, and 10 % 3 = 1 gives "pack" again.
    ASSERT_TRUE(RunToShown("pack"));
    EXPECT_EQ(Progress().CurrentLevelNumber, 11);
}

TEST_F(GameFlowTest, WithoutPreloadingTheLoadingStateLeavesAtOnceAndTheSubLevelLoadsItsOwnAsset) {
    Settings settings;
    settings.levelPreLoads = false;
    settings.showMenu = true;
    ASSERT_NO_FATAL_FAILURE(Start(settings));
    // The limit of two frames is the point of this check: a loading state that still waited for an
    // asset would miss it.
    ASSERT_TRUE(RunTo("Menu", 2));
    EXPECT_TRUE(game->Resolve<Game::ILoadingState>()->IsComplete());
    EXPECT_FALSE(loader->HasLevel("wash")) << "nothing was preloaded";

    hub->OnStateComplete();
    ASSERT_TRUE(RunToShown("wash"));
    Win();
    ASSERT_TRUE(RunToShown("sort"));
    Win();
    ASSERT_TRUE(RunTo("LevelComplete"));
    // With preloading off, nothing is fetched behind the complete panel either; "pack" is loaded
    // when its own turn comes.
    EXPECT_FALSE(loader->HasLevel("pack"));
    hub->OnStateComplete();
    ASSERT_TRUE(RunToShown("pack"));
    // The entries are the same as in the run with preloading. The setting changes when assets are
    // loaded, not what is saved or reported.
    EXPECT_EQ(Bookkeeping(), (Strings{"save index=0 number=1 sub=0 attempts=0", kStart, kComplete,
                                      "save index=1 number=1 sub=2 attempts=0", "ua 1",
                                      "save index=1 number=2 sub=0 attempts=0", kStart}));
}

// The menu holds the flow until OnStateComplete, and going back to it after a win must not lose
// that win.
TEST_F(GameFlowTest, WithTheMenuOnTheFlowWaitsThereAndComesBackToItFromTheCompletePanel) {
    Settings settings;
    settings.showMenu = true;
    ASSERT_NO_FATAL_FAILURE(Start(settings));
    ASSERT_TRUE(RunTo("Menu"));
    // Thirty idle frames show that the menu does not time out, and the empty bookkeeping shows
    // that a level is numbered and saved only when it starts.
    Frames(30);
    EXPECT_EQ(State(), "Menu");
    EXPECT_EQ(Bookkeeping(), Strings{});

    hub->OnStateComplete();
    ASSERT_TRUE(RunToShown("wash"));
    hub->OnStateComplete();  // nobody listens while a sub-level is played
    Win();
    ASSERT_TRUE(RunToShown("sort"));
    Win();
    ASSERT_TRUE(RunTo("LevelComplete"));
    ASSERT_TRUE(RunUntilPanel(UIPanels::CompletePanel, true));

    hub->OnReturnToMenu();
    ASSERT_TRUE(RunTo("Menu"));
    EXPECT_FALSE(PanelShown(UIPanels::CompletePanel)) << "the complete panel does not stay over the menu";
    Frames(10);
    EXPECT_EQ(State(), "Menu");
    // Leaving the menu now starts the second level, because the win was recorded before the
    // complete panel was left.
    hub->OnStateComplete();
    ASSERT_TRUE(RunToShown("pack"));
    EXPECT_EQ(Progress().CurrentLevelNumber, 2);
}

// Here '*' marks both sub-levels of the first level for fading, which covers a fade between
// sub-levels and one that spans the complete panel.
TEST_F(GameFlowTest, FadedSubLevelsMoveOnOnceTheFadeIsShownAndTheNextSubLevelTakesItAway) {
    Settings settings;
    settings.levels = {{"wash*", "sort*"}, {"pack"}};
    ASSERT_NO_FATAL_FAILURE(Start(settings));
    ASSERT_TRUE(RunToShown("wash"));
    EXPECT_FALSE(PanelShown(UIPanels::FadePanel));

    Win();
    ASSERT_TRUE(RunTo("SubLevelComplete"));
    // Stops at the first polled frame outside SubLevelComplete, so the check below sees the fade
    // as it is at the moment the graph moves on.
    ASSERT_TRUE(FramesUntil([&] { return State() != "SubLevelComplete"; }));
    EXPECT_TRUE(PanelShown(UIPanels::FadePanel)) << "the graph moved on only once the fade was up";
    ASSERT_TRUE(RunToShown("sort"));
    ASSERT_TRUE(RunUntilPanel(UIPanels::FadePanel, false)) << "the next sub-level takes the fade away";

    Win();
    ASSERT_TRUE(RunTo("LevelComplete"));
    EXPECT_TRUE(PanelShown(UIPanels::FadePanel)) << "the last sub-level's fade stays up through the complete panel";
    EXPECT_EQ(Entries({"event "}).back(), kComplete);
    // The extra frames rule out a fade that is merely slow to leave.
    Frames(20);
    EXPECT_TRUE(PanelShown(UIPanels::FadePanel));

    // The complete panel stays over the fade until the next level's first sub-level is up, so the
    // screen is never the bare fade between levels; then both go.
    hub->OnStateComplete();
    // The expectation sits inside the polled condition, so it is checked every time the condition
    // is tried. A look at the end state alone would miss a single bare frame in between.
    ASSERT_TRUE(FramesUntil([&] {
        EXPECT_TRUE(PanelShown(UIPanels::CompletePanel) || Shown() == "pack") << "the panel went before the sub-level came";
        return Shown() == "pack";
    }));
    ASSERT_TRUE(RunToShown("pack"));
    EXPECT_TRUE(RunUntilPanel(UIPanels::CompletePanel, false)) << "the next level's first sub-level takes the panel away";
    EXPECT_TRUE(RunUntilPanel(UIPanels::FadePanel, false))
        << "the next level's first sub-level takes the last level's fade away";
    // One pair for the fade after "wash" and one for the fade after "sort". A fade opened twice or
    // never closed would change the list.
    EXPECT_EQ(Entries({"FadePanel."}), (Strings{"FadePanel.Initialize", "FadePanel.DeInitialize",
                                                "FadePanel.Initialize", "FadePanel.DeInitialize"}));
}

// Fails on the second sub-level, so that replaying the sub-level ("sort") can be told apart from
// replaying the whole level (back to "wash").
TEST_F(GameFlowTest, FailsUseUpRestartsAndReplayTheSubLevelOrTheWholeLevel) {
    Settings settings;
    settings.restarts = 2;
    ASSERT_NO_FATAL_FAILURE(Start(settings));
    ASSERT_TRUE(RunToShown("wash"));
    EXPECT_EQ(Parameter(Game::GameState::Parameters.Restarts), 2);
    Win();
    ASSERT_TRUE(RunToShown("sort"));
    // Holds 2 at this point, the start save and the start event. The later checks count from here.
    const std::size_t before = Bookkeeping().size();

    // Restarts left: 2 -> 1, then 1 -> 0, then stays 0; each fail is saved at once.
    const int restartsAfter[] = {1, 0, 0};
    for (int attempt = 1; attempt <= 3; ++attempt) {
        hub->OnLevelFail();
        ASSERT_TRUE(RunTo("LevelFail"));
        EXPECT_EQ(Parameter(Game::GameState::Parameters.Restarts), restartsAfter[attempt - 1]) << attempt;
        EXPECT_EQ(Bookkeeping().back(), "save index=0 number=1 sub=1 attempts=" + std::to_string(attempt));
        EXPECT_EQ(Parameter(Game::GameState::Parameters.SubLevels), 1) << "the failed sub-level is still to do";
        Win();  // heard only while a sub-level is played
        Frames(3);
        EXPECT_EQ(State(), "LevelFail");
        EXPECT_EQ(Progress().CurrentSubLevel.Value(), 1);
        // After the third fail no restart is requested, which leaves the graph in LevelFail for
        // the whole-level replay below.
        if (attempt < 3) {
            hub->OnLevelRestart();
            ASSERT_TRUE(RunTo("SubLevelStart"));
            ASSERT_TRUE(RunToShown("sort")) << "the failed sub-level again";
        }
    }
    // Three fails add three saves and nothing else: restarting a sub-level neither saves nor sends
    // a second start event.
    EXPECT_EQ(Bookkeeping().size(), before + 3);

    // The whole level again: numbered and saved anew, restarts back to the setting.
    hub->OnStateComplete();
    ASSERT_TRUE(RunToShown("wash"));
    EXPECT_EQ(Parameter(Game::GameState::Parameters.Restarts), 2);
    EXPECT_EQ(Parameter(Game::GameState::Parameters.SubLevels), 2);
    EXPECT_EQ(Progress().CurrentSubLevel.Value(), 0);
    Win();
    ASSERT_TRUE(RunToShown("sort"));
    Win();
    ASSERT_TRUE(RunTo("LevelComplete"));
    const Strings all = Bookkeeping();
    // Skips the entries from before the fails and the 3 fail saves. The replay starts with
    // attempts=3, so the count outlives the replay, and the win sets it back to 0.
    EXPECT_EQ(Strings(all.begin() + static_cast<long>(before) + 3, all.end()),
              (Strings{"save index=0 number=1 sub=0 attempts=3", kStart, kComplete,
                       "save index=1 number=1 sub=2 attempts=0", "ua 1"}));
}

// Leaving through the menu after a fail keeps the same level and its attempt count.
TEST_F(GameFlowTest, FailFromTheFailStateGoesBackToTheMenu) {
    Settings settings;
    settings.showMenu = true;
    ASSERT_NO_FATAL_FAILURE(Start(settings));
    ASSERT_TRUE(RunTo("Menu"));
    hub->OnStateComplete();
    ASSERT_TRUE(RunToShown("wash"));
    hub->OnLevelFail();
    ASSERT_TRUE(RunTo("LevelFail"));
    hub->OnReturnToMenu();
    ASSERT_TRUE(RunTo("Menu"));
    hub->OnStateComplete();
    // Either state proves that a level has begun. If the graph is not caught in LevelStart, the
    // second wait accepts the state of the sub-level being started.
    ASSERT_TRUE(RunTo("LevelStart") || RunTo("SubLevelStart"));
    EXPECT_EQ(Bookkeeping().back(), kStart);
    EXPECT_EQ(Progress().CurrentLevelNumber, 1);
    EXPECT_EQ(Progress().AttemptsCount, 1);
}

// The win has already moved the saved index on, so a replay has to take that step back.
TEST_F(GameFlowTest, ARestartRequestOnTheCompletePanelReplaysTheLevelJustWon) {
    ASSERT_NO_FATAL_FAILURE(Start({}));
    ASSERT_TRUE(RunToShown("wash"));
    Win();
    ASSERT_TRUE(RunToShown("sort"));
    Win();
    ASSERT_TRUE(RunTo("LevelComplete"));
    ASSERT_TRUE(RunUntilPanel(UIPanels::CompletePanel, true));
    // The result is dropped on purpose: the call moves the window past the first win, so the next
    // one returns only what the restart added.
    NewBookkeeping();

    // Pressed twice before the graph moves on: the level is stepped back once.
    hub->OnLevelRestart();
    hub->OnLevelRestart();
    // No frame has run since the events, so the save was made while they were handled. The index
    // goes from 1 back to 0 while sub stays at 2; the replayed level's own start save sets it to
    // 0.
    EXPECT_EQ(NewBookkeeping(), Strings{"save index=0 number=1 sub=2 attempts=0"}) << "saved before moving on";
    EXPECT_EQ(State(), "LevelComplete");

    ASSERT_TRUE(RunToShown("wash"));
    EXPECT_FALSE(PanelShown(UIPanels::CompletePanel)) << "the complete panel does not stay over the replay";
    EXPECT_EQ(NewBookkeeping(), (Strings{"save index=0 number=1 sub=0 attempts=0", kStart}));
    // The replay has started but is not won, so the report of the first win is still the only one.
    EXPECT_EQ(Entries({"ua "}), Strings{"ua 1"});
}

TEST_F(GameFlowTest, AProgramRestartedMidLevelResumesAtTheStartOfThatLevel) {
    // Quit during sub-level 3 of level 7 after one failure; the catalogue of three repeats in order, so
    // index 6 is the first authored level again.
    StoreProgress(6, 7, 2, 1);
    ASSERT_NO_FATAL_FAILURE(Start({}));
    ASSERT_TRUE(RunToShown("wash"));
    // The stored sub=2 becomes 0 while attempts=1 is kept: progress inside the level is dropped,
    // the failure is not.
    EXPECT_EQ(Bookkeeping(), (Strings{"save index=6 number=7 sub=0 attempts=1", kStart}));
    EXPECT_EQ(Progress().CurrentSubLevel.Value(), 0);
    EXPECT_EQ(Parameter(Game::GameState::Parameters.SubLevels), 2);
}

// The opposite of the default, where the won sub-level stays on screen behind the panel until the
// next one replaces it.
TEST_F(GameFlowTest, UnloadingBeforeTheResultTakesTheWonSubLevelAwayBehindTheCompletePanel) {
    Settings settings;
    settings.unloadLevelBeforeResult = true;
    settings.levels = {{"wash"}, {"pack"}};
    ASSERT_NO_FATAL_FAILURE(Start(settings));
    ASSERT_TRUE(RunToShown("wash"));
    Win();
    ASSERT_TRUE(RunTo("LevelComplete"));
    EXPECT_FALSE(loader->IsLevelShowed());
    EXPECT_EQ(Progress().AttemptsCount, 0);
    hub->OnStateComplete();
    ASSERT_TRUE(RunToShown("pack"));
    // "wash" is unloaded once. When "pack" arrives there is nothing left to take away, so no
    // second unload is noted.
    EXPECT_EQ(Entries({"show ", "unload "}), (Strings{"show wash", "unload wash", "show pack"}));
}

// Guards the case where the loader's preload target and the shown level are the same catalogue
// entry.
TEST_F(GameFlowTest, ALevelThatFollowsItselfShowsItsSubLevelAgain) {
    // One level in the catalogue: every later level is the same one, so the preload behind the complete
    // panel names the sub-level still on screen.
    Settings settings;
    settings.levels = {{"wash"}};
    ASSERT_NO_FATAL_FAILURE(Start(settings));
    for (int level = 1; level <= 3; ++level) {
        ASSERT_TRUE(RunToShown("wash")) << "level " << level;
        Win();
        ASSERT_TRUE(RunTo("LevelComplete"));
        hub->OnStateComplete();
    }
    ASSERT_TRUE(RunToShown("wash"));
    EXPECT_EQ(Progress().CurrentLevelNumber, 4);
    // Four shows with an unload between each two: the same sub-level is taken down and shown
    // afresh, not left on screen.
    EXPECT_EQ(Entries({"show ", "unload "}),
              (Strings{"show wash", "unload wash", "show wash", "unload wash", "show wash", "unload wash", "show wash"}));
}

}  // namespace
}  // namespace GameFlowTests
