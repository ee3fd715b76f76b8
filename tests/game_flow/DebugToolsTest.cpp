/*
 * Drives the in-game debug surfaces against a running level flow and checks both what they show
 * and what they set off. Each fixture test calls Start first, builds its debug objects by hand and
 * has the game container inject them. Tests call handlers or registered operations directly, then
 * step frames until the graph reaches the expected state or sub-level. State is shared between
 * steps: progress, log and journal carry over within a test, so later expectations depend on the
 * earlier presses.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/debug/DebugOptionObject.h"
#include "engine/debug/DebugOptions.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game_flow/DebugController.h"
#include "game_flow/DebugGame.h"
#include "game_flow/DebugLevelControls.h"
#include "game_flow/DebugManager.h"
#include "game_flow/DebugPanel.h"
#include "game_flow/DebugTools.h"
#include "game_flow/GameCoreModule.h"
#include "game_flow/GameState.h"
#include "tests/game_flow/GameFlowFixture.h"

namespace GameFlowTests {
namespace {

namespace GameCore = Zarvo::Meta::GameCore;

// The whole text must be a number once outer spaces are dropped, so "12abc" and "3.5" give 1
// instead of 12 or 3. A leading plus is accepted. Anything below 1 becomes 1, and a value too
// large for int also falls back to 1 and is not clamped, while 2147483647, the largest 32-bit int,
// still passes.
TEST(DebugLevelNumberTest, TheJumpFieldReadsAWholeNumberAndFallsBackToLevelOne) {
    struct Case {
        const char* text;
        int number;
    };
    const std::vector<Case> cases = {
        {"12", 12}, {"1", 1},     {" 7 ", 7},  {"+3", 3},  {"abc", 1}, {"", 1},           {"12abc", 1},
        {"3.5", 1}, {"0", 1},     {"-4", 1},   {"-0", 1},  {"- 2", 1}, {"99999999999", 1}, {"2147483647", 2147483647},
    };
    for (const Case& c : cases) {
        // The text is quoted in the message so that an empty or padded input can be recognised in
        // a failure.
        EXPECT_EQ(Game::DebugLevelControls::ParseLevelNumber(c.text), c.number) << '"' << c.text << '"';
    }
}

// The debug tools over a live flow: the shipped state graph with levels of two, one and two sub-levels.
class DebugToolsTest : public GameFlowFixture {
protected:
    // Non-owning pointers to the components a test reads or types into. Buttons are left out
    // because ShownButtons reads them from the controls themselves.
    struct Widgets {
        Engine::Text* levelId = nullptr;
        Engine::Text* levelNumber = nullptr;
        Engine::InputField* input = nullptr;
    };

    // Labels, buttons and the jump field of an overlay form, made under `root`.
    Widgets Wire(Game::DebugLevelControls& controls, Engine::GameObject& root) {
        auto label = [&](const char* name) -> Engine::Text* {
            Engine::GameObject& object = Create(name, &root);
            object.AddComponent<Engine::RectTransform>();
            return &object.AddComponent<Engine::Text>();
        };
        // Bare objects without a button component are enough here: only their active flag is read,
        // and presses are made by calling the handlers.
        auto button = [&](const char* name) { return &Create(name, &root); };
        Widgets widgets;
        widgets.levelId = label("LevelId");
        widgets.levelNumber = label("LevelNumber");
        controls.m_levelId = widgets.levelId;
        controls.m_levelNumber = widgets.levelNumber;
        controls.m_nextLevelButton = button("Next");
        controls.m_failLevelButton = button("Fail");
        controls.m_winLevelButton = button("Win");
        controls.m_restartLevelButton = button("Restart");
        controls.m_completeSubLevelButton = button("CompleteSubLevel");
        Engine::GameObject& field = Create("StartLevel", &root);
        field.AddComponent<Engine::RectTransform>();
        widgets.input = &field.AddComponent<Engine::InputField>();
        controls.m_startLevelInput = widgets.input;
        return widgets;
    }

    // The shown buttons, in a fixed order.
    static Strings ShownButtons(const Game::DebugLevelControls& controls) {
        // The names follow the order of the calls below, not the layout, so an expected list must
        // be written as fail, win, complete-sub-level, next, restart.
        Strings shown;
        auto note = [&](const Engine::Ref<Engine::GameObject>& button, const char* name) {
            // An unassigned button counts as hidden. Only the object's own active flag is looked
            // at, so an inactive parent would go unnoticed.
            if (button.Get() && button.Get()->activeSelf()) shown.emplace_back(name);
        };
        note(controls.m_failLevelButton, "fail");
        note(controls.m_winLevelButton, "win");
        note(controls.m_completeSubLevelButton, "complete-sub-level");
        note(controls.m_nextLevelButton, "next");
        note(controls.m_restartLevelButton, "restart");
        return shown;
    }

    // The controller reaches the graph through a separate DebugManager, so that object is built
    // first. Its references and widgets are all set before Inject, so injection meets a fully
    // wired controller.
    Game::DebugController& MakeController() {
        Engine::GameObject& managerObject = Create("Debug");
        auto& debugManager = managerObject.AddComponent<Game::DebugManager>();
        debugManager.m_gameManager = graph;
        Engine::GameObject& object = Create("DebugController");
        auto& controller = object.AddComponent<Game::DebugController>();
        controller.m_debugManager = &debugManager;
        widgets = Wire(controller, object);
        game->Inject(controller);
        return controller;
    }

    // Unlike the controller, the panel gets the graph through the data passed to Initialize, which
    // comes after injection. Calling Initialize again replaces that data, which one test uses to
    // take the graph away.
    Game::DebugPanel& MakePanel() {
        Engine::GameObject& object = Create("DebugPanel");
        object.AddComponent<Engine::RectTransform>();
        auto& panel = object.AddComponent<Game::DebugPanel>();
        widgets = Wire(panel, object);
        game->Inject(panel);
        auto panelData = std::make_shared<Game::DebugPanelData>();
        panelData->GameManager = graph;
        panel.Initialize(panelData);
        return panel;
    }

    // Counts matching lines, not occurrences: a line that holds the text twice adds one.
    std::size_t ErrorsWith(const std::string& text) const {
        const Strings lines = log.Lines(Engine::LogLevel::Error);
        return static_cast<std::size_t>(std::count_if(
            lines.begin(), lines.end(), [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }

    // Belongs to the surface built last, since MakeController and MakePanel both overwrite it. Its
    // pointers are null until one of them has run.
    Widgets widgets;
};

TEST_F(DebugToolsTest, TheControllerShowsTheLevelAndOnlyTheButtonsTheCurrentStateCanUse) {
    ASSERT_NO_FATAL_FAILURE(Start({}));
    Game::DebugController& controller = MakeController();
    ASSERT_TRUE(RunToShown("wash"));
    // The extra frame gives the controller an update with the new state before its labels and
    // buttons are read.
    Frames(1);
    EXPECT_EQ(widgets.levelNumber->text(), "Level number: 1");
    EXPECT_EQ(widgets.levelId->text(), "Level ID: level1");
    EXPECT_EQ(ShownButtons(controller), (Strings{"fail", "win"})) << "the controller wins every sub-level outright";

    // Level 1 has two sub-levels, so this win moves the sub-level index from 0 to 1 and does not
    // complete the level.
    controller.OnWinLevel();
    ASSERT_TRUE(RunToShown("sort"));
    EXPECT_EQ(Progress().CurrentSubLevel.Value(), 1);

    controller.OnLoseLevel();
    ASSERT_TRUE(RunTo("LevelFail"));
    Frames(1);
    EXPECT_EQ(Progress().AttemptsCount, 1);
    EXPECT_EQ(ShownButtons(controller), (Strings{"restart"}));

    controller.OnRestartLevel();
    ASSERT_TRUE(RunToShown("sort")) << "a restart from the fail state replays the failed sub-level";
    // This is the last sub-level, so the same handler now ends in LevelComplete.
    controller.OnWinLevel();
    ASSERT_TRUE(RunTo("LevelComplete"));
    Frames(1);
    EXPECT_EQ(ShownButtons(controller), (Strings{"next", "restart"}));
    EXPECT_EQ(widgets.levelNumber->text(), "Level number: 2") << "the completed level counts at once";
    EXPECT_EQ(widgets.levelId->text(), "Level ID: level2");

    // The number already became 2 on completion; moving on must start level 2 without raising it
    // again.
    controller.OnNextLevel();
    ASSERT_TRUE(RunToShown("pack"));
    EXPECT_EQ(Progress().CurrentLevelNumber, 2);
}

TEST_F(DebugToolsTest, ThePanelOffersToCompleteASubLevelWhileMoreAreLeftAndToWinTheLastOne) {
    ASSERT_NO_FATAL_FAILURE(Start({}));
    Game::DebugPanel& panel = MakePanel();
    ASSERT_TRUE(RunToShown("wash"));
    // The panel is refreshed by an explicit Tick, so the buttons reflect the state at exactly this
    // point.
    panel.Tick();
    EXPECT_EQ(ShownButtons(panel), (Strings{"fail", "complete-sub-level"}));

    // Nothing listens for a state completion while a sub-level is in play.
    panel.OnCompleteSubLevel();
    // Several frames pass so that a delayed transition would also be caught.
    Frames(5);
    EXPECT_EQ(Shown(), "wash");
    EXPECT_EQ(State(), Game::GameState::SubLevelStartState);

    // The win button is hidden at this point, yet its handler still works: visibility guides the
    // user and does not guard the call.
    panel.OnWinLevel();
    ASSERT_TRUE(RunToShown("sort"));
    panel.Tick();
    EXPECT_EQ(ShownButtons(panel), (Strings{"fail", "win"}));

    // Without its data the panel has no graph to read: only the labels are kept up.
    panel.Initialize(nullptr);
    panel.Tick();
    // Fail and win were shown a moment ago, so the panel has to hide them actively when the graph
    // is gone.
    EXPECT_EQ(ShownButtons(panel), Strings{});
    EXPECT_EQ(widgets.levelNumber->text(), "Level number: 1");
}

// The typed number counts from 1 and the stored index from 0: "12" is stored as index 11 and comes
// back as level number 12. The number may exceed the three authored levels, and the index is
// stored without being wrapped.
TEST_F(DebugToolsTest, JumpingToALevelStoresItsIndexSavesAndStartsItAtOnce) {
    ASSERT_NO_FATAL_FAILURE(Start({}));
    Game::DebugController& controller = MakeController();
    struct Case {
        const char* text;
        int index;
    };
    // Below 1, or not a number: level 1, since the catalogue has nothing before it.
    for (const Case& c : std::vector<Case>{{"12", 11}, {"abc", 0}, {"-3", 0}, {"0", 0}, {"2", 1}}) {
        SCOPED_TRACE(c.text);
        // All cases share one flow, so each begins in the sub-level started by the jump before it.
        ASSERT_TRUE(RunTo(Game::GameState::SubLevelStartState));
        // Cleared before the jump, so the first save found below was caused by this case.
        journal.clear();
        widgets.input->SetText(c.text);
        controller.OnStartLevel();
        EXPECT_EQ(Progress().CurrentLevelIndex.Value(), c.index);
        const Strings saves = Entries({"save "});
        ASSERT_FALSE(saves.empty());
        // Searching from position 0 only makes this a starts-with test. The trailing space
        // matters: without it, index 1 would also match a line that saved index 11.
        EXPECT_EQ(saves.front().rfind("save index=" + std::to_string(c.index) + " ", 0), 0u) << saves.front();
        ASSERT_TRUE(RunTo(Game::GameState::SubLevelStartState, 10));
        EXPECT_EQ(Progress().CurrentLevelNumber, c.index + 1);
        EXPECT_EQ(Progress().CurrentSubLevel.Value(), 0);
    }
}

TEST_F(DebugToolsTest, TheGameOptionsAreListedByCategoryAndDriveTheSubLevelInPlay) {
    ASSERT_NO_FATAL_FAILURE(Start({}));
    Engine::DebugOptions options;
    // Declared after the registry, so it is destroyed first and can still take its entries out.
    GameCore::DebugGame debugGame;
    game->Inject(debugGame);
    debugGame.AddTo(options);

    EXPECT_EQ(options.categories(), (Strings{"Game", "Tools"}));
    ASSERT_EQ(options.EntriesIn("Game").size(), 1u);
    const Engine::DebugOptions::Entry& gameEntry = *options.EntriesIn("Game").front();
    const Engine::DebugOptionObject& gameOptions = *gameEntry.object;
    EXPECT_TRUE(gameOptions.FindProperty("LevelNumber"));
    for (const char* operation : {"CompleteLevel", "FailLevel", "RestartLevel"}) {
        EXPECT_TRUE(gameOptions.FindOperation(operation)) << operation;
    }
    EXPECT_FALSE(gameOptions.FindOperation("TestCrash")) << "the crash is a tool, not a game option";
    ASSERT_EQ(options.EntriesIn("Tools").size(), 1u);
    EXPECT_TRUE(options.EntriesIn("Tools").front()->object->FindOperation("TestCrash"));

    // CompleteLevel wins the sub-level in play exactly as the sub-level would.
    ASSERT_TRUE(RunToShown("wash"));
    // An operation is addressed by the entry's id together with the handle looked up by name.
    options.Invoke(gameEntry.id, *gameOptions.FindOperation("CompleteLevel"));
    ASSERT_TRUE(RunToShown("sort"));
    EXPECT_EQ(Progress().CurrentSubLevel.Value(), 1);
    EXPECT_EQ(LogCount("OnLevelComplete 1"), 1u);

    options.Invoke(gameEntry.id, *gameOptions.FindOperation("FailLevel"));
    ASSERT_TRUE(RunTo(Game::GameState::LevelFailState));
    options.Invoke(gameEntry.id, *gameOptions.FindOperation("RestartLevel"));
    ASSERT_TRUE(RunToShown("sort"));

    // The shown level number follows the progress within a frame, with one notification per change.
    const std::size_t levelNumber = *gameOptions.FindProperty("LevelNumber");
    EXPECT_EQ(std::get<int>(options.EntriesIn("Game").front()->values[levelNumber]), 1);
    Strings changes;
    // The subscription must stay alive for the notifications to arrive. The list it writes to is
    // declared before it and therefore outlives it.
    Engine::Subscription watch =
        debugGame.PropertyChanged().Subscribe([&](std::string_view property) { changes.emplace_back(property); });
    debugGame.CompleteLevel();
    ASSERT_TRUE(RunTo(Game::GameState::LevelCompleteState));
    // More frames than one change needs, so a repeated notification would show up in the list.
    Frames(3);
    EXPECT_EQ(changes, Strings{"LevelNumber"});
    EXPECT_EQ(std::get<int>(options.EntriesIn("Game").front()->values[levelNumber]), 2);
}

TEST_F(DebugToolsTest, ATestCrashReachesTheErrorLogOnTheNextFrameAndTheGameGoesOn) {
    ASSERT_NO_FATAL_FAILURE(Start({}));
    Engine::DebugOptions options;
    Game::DebugTools tools;
    tools.AddTo(options);
    // Not added to the registry here, which is why Tools is the only category; its TestCrash is
    // called directly.
    GameCore::DebugGame debugGame;
    game->Inject(debugGame);

    ASSERT_EQ(options.categories(), Strings{"Tools"});
    const Engine::DebugOptions::Entry& entry = *options.EntriesIn("Tools").front();
    // Two crashes are requested, one through the registry and one directly. Neither may throw into
    // its caller; both are logged in the following frame, taking the count from 0 to 2.
    EXPECT_NO_THROW(options.Invoke(entry.id, *entry.object->FindOperation("TestCrash")));
    EXPECT_NO_THROW(debugGame.TestCrash());
    EXPECT_EQ(ErrorsWith("Test crash"), 0u) << "raised outside the caller's call";
    Frames(1);
    EXPECT_EQ(ErrorsWith("Test crash"), 2u);

    ASSERT_TRUE(RunToShown("wash")) << "the flow goes on";
    Win();
    ASSERT_TRUE(RunToShown("sort"));
    // Still two after many more frames, so a crash is raised once and not repeated.
    EXPECT_EQ(ErrorsWith("Test crash"), 2u);
}

TEST_F(DebugToolsTest, TheOptionsLeaveTheRegistryWithTheirObjects) {
    ASSERT_NO_FATAL_FAILURE(Start({}));
    Engine::DebugOptions options;
    {
        GameCore::DebugGame debugGame;
        game->Inject(debugGame);
        debugGame.AddTo(options);
        Game::DebugTools tools;
        tools.AddTo(options);
        // DebugGame adds two entries, one under Game and one under Tools, and DebugTools adds the
        // third.
        EXPECT_EQ(options.size(), 3u);
    }
    EXPECT_EQ(options.size(), 0u);
    EXPECT_TRUE(options.categories().empty());
    Frames(3);  // the level-number watch of the gone object is stopped
}

#ifdef DEV_MARKETING
TEST_F(DebugToolsTest, DeveloperBuildsAddTheGameOptionsWhenTheGameCoreModuleStarts) {
    ASSERT_NO_FATAL_FAILURE(Start({}));
    Engine::DebugOptions options;
    // Bound before the object is injected, so the module can find the registry when it is set up.
    game->BindInstance<Engine::DebugOptions>(options);
    Engine::GameObject& object = Create("GameCore");
    auto& module = object.AddComponent<GameCore::GameCoreModule>();
    game->InjectGameObject(object);
    ASSERT_NE(module.Debug(), nullptr);
    ASSERT_EQ(options.EntriesIn("Game").size(), 1u);
    EXPECT_TRUE(options.EntriesIn("Game").front()->object->FindOperation("CompleteLevel"));
    EXPECT_EQ(options.EntriesIn("Tools").size(), 1u);
}
#endif

}  // namespace
}  // namespace GameFlowTests
