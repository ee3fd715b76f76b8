#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/GameServices.h"
#include "engine/anim/Animator.h"
#include "engine/core/LogCapture.h"
#include "engine/di/DiContainer.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SceneContextRegistry.h"
#include "engine/input/InputEvent.h"
#include "engine/runtime/EngineSystems.h"
#include "engine/prefs/IPrefs.h"
#include "engine/reflect/ContentError.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/prefab/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game_flow/DataModel.h"
#include "game_flow/DebugController.h"
#include "game_flow/DebugGame.h"
#include "game_flow/GameCoreConfig.h"
#include "game_flow/GameCoreModule.h"
#include "game_flow/LevelLoader.h"
#include "game_flow/LevelsConfig.h"
#include "game_flow/MenuPanel.h"
#include "meta/modules/ModulesController.h"
#include "meta/ui/UIManager.h"
#include "meta/ui/UIPanels.h"
#include "support/ShippedGameFixture.h"
#include "support/ShippedCatalogue.h"
#include "tests/boot/BootTestParts.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace Tests::GameFlowScenario {
namespace {

namespace GameCore = Zarvo::Meta::GameCore;
namespace Core = Zarvo::Meta::Core;
using Boot::RecordingAnalytics;
using Strings = std::vector<std::string>;

// The level ids of the catalogue's first eleven levels: the authored list, then the levels marked for
// repetition in catalogue order, again and again.
Strings LevelIds() {
    Strings ids = Tests::ShippedLevelIds();
    const Strings repeated = Tests::ShippedRepeatedLevelIds();
    for (std::size_t i = 0; ids.size() < 11; ++i) ids.push_back(repeated.at(i % repeated.size()));
    ids.resize(11);
    return ids;
}

// Past its end the catalogue plays its chores again, but not the first level, which teaches the game.
TEST(ShippedCatalogueTest, PastItsEndTheChoresComeRoundAgainButNotTheFirstLevel) {
    const Strings ids = Tests::ShippedLevelIds();
    const Strings repeated = Tests::ShippedRepeatedLevelIds();
    ASSERT_FALSE(ids.empty());
    EXPECT_GE(repeated.size(), 2u) << "more than one level comes round";
    EXPECT_EQ(std::find(repeated.begin(), repeated.end(), ids.front()), repeated.end()) << ids.front() << " repeats";
}

// The progress record as the preferences hold it.
struct Stored {
    int index = -1;
    int number = -1;
    int subLevel = -1;
    int attempts = -1;
    bool operator==(const Stored&) const = default;
};

void PrintTo(const Stored& s, std::ostream* os) {
    *os << "{index " << s.index << ", number " << s.number << ", sub " << s.subLevel << ", attempts " << s.attempts
        << "}";
}

// The game as the executable runs it, over the repository's content and a data folder that outlives a
// run: the real boot, the game scene with its flow, the debug options registry, and an analytics
// recorder in place of the proxy.
class GameFlowScenarioTest : public ShippedGameFixture {
protected:
    // The tests continue through the debug overlay's buttons.
    bool GameSceneReady() const override { return graph && loader && overlay; }

    // Starts the program; `beforeBoot` runs once the project container is filled, before any frame.
    void StartGame(Game::BootSettings settings = {}, const std::function<void()>& beforeBoot = {}) {
        settings.showDebugControls = true;  // the tests continue through the overlay's buttons
        StartServices(settings, ODDJOBS_CONTENT_DIR, [&](Game::GameServices& game) {
            game.AddInstaller(std::make_shared<Boot::RecordingAnalyticsInstaller>(analytics));
        });
        if (HasFatalFailure()) return;
        if (beforeBoot) beforeBoot();
        WaitForGameScene();
    }

    // Ends the program and starts it again over the same data folder.
    void RestartProgram(Game::BootSettings settings = {}) {
        RestartEngine();
        analytics = std::make_shared<RecordingAnalytics>();
        StartGame(settings);
    }

    const GameCore::Data& Progress() const { return progress->Data(); }

    Stored StoredProgress() const {
        const std::string text = services->prefs().GetString(GameCore::DataModel::kFullTypeName, "");
        if (text.empty()) return {};
        const nlohmann::json record = nlohmann::json::parse(text);
        return {record["CurrentLevelIndex"]["Value"].get<int>(), record["CurrentLevelNumber"].get<int>(),
                record["CurrentSubLevel"]["Value"].get<int>(), record["AttemptsCount"].get<int>()};
    }

    // The events sent since `from`, as "name" for plain game events and "name type params" otherwise.
    Strings EventsFrom(std::size_t from) const {
        Strings names;
        for (std::size_t i = from; i < analytics->sent.size(); ++i) {
            const RecordingAnalytics::Sent& sent = analytics->sent[i];
            const bool plain = sent.type == Zarvo::CoreProxy::AnalyticsType::Default && !sent.hadParameters;
            names.push_back(plain ? sent.name
                                  : sent.name + " " + std::to_string(static_cast<int>(sent.type)) +
                                        (sent.hadParameters ? " with parameters" : ""));
        }
        return names;
    }

    // A finger tap at the centre of a UI object, through the input queue: down and up within one frame.
    void QuickTap(const Engine::GameObject& target) {
        const auto corners = target.GetComponent<Engine::RectTransform>()->GetWorldCorners();
        const Engine::Vector2 centre((corners[0].x + corners[2].x) / 2.0f, (corners[0].y + corners[2].y) / 2.0f);
        headless->Enqueue(Engine::InputEvent::PointerDown(centre));
        headless->Enqueue(Engine::InputEvent::PointerUp(centre));
        app->Frame();
    }

    // Frames until sub-level `subLevel` of the level at `index` is on screen and being played.
    bool RunUntilSubLevelShows(int index, int subLevel) {
        const std::string id = config->LevelsConfig().GetLevelConfig(index).SubLevels.at(subLevel).SubLevelId;
        return FramesUntil([&] {
            return State() == "SubLevelStart" && loader->IsLevelShowed() && loader->HasLevel(id) &&
                   Progress().CurrentSubLevel.Value() == subLevel && Progress().CurrentLevelIndex.Value() == index;
        });
    }

    std::string OverlayText(const Engine::Ref<Engine::Text>& label) const {
        return label.Get() ? label.Get()->text() : "<no label>";
    }

    // Plays the level at `index` from its first sub-level shown to its complete panel, winning each
    // sub-level with the debug options' win, and checks the progress and events at every step.
    void PlayLevel(GameCore::DebugGame& debug, int index) {
        SCOPED_TRACE("level number " + std::to_string(index + 1));
        const Game::LevelsConfig::LevelConfig& level = config->LevelsConfig().GetLevelConfig(index);
        EXPECT_EQ(level.LevelId, LevelIds().at(static_cast<std::size_t>(index)));
        const int subLevels = static_cast<int>(level.SubLevels.size());
        const Stored started{index, index + 1, 0, 0};
        const Stored won{index + 1, index + 1, subLevels, 0};
        for (int subLevel = 0; subLevel < subLevels; ++subLevel) {
            ASSERT_TRUE(RunUntilSubLevelShows(index, subLevel)) << "state " << State() << "\n" << LogText();
            app->Frame();  // the overlay refreshes
            EXPECT_EQ(OverlayText(overlay->m_levelNumber), "Level number: " + std::to_string(index + 1));
            EXPECT_EQ(OverlayText(overlay->m_levelId), "Level ID: " + level.LevelId);
            // The level start saved its number and sub-level 0; a win is saved on its own only when it is
            // the level's last, and a last sub-level that completes by itself may be there already.
            if (subLevel + 1 != subLevels || StoredProgress() != won) {
                EXPECT_EQ(StoredProgress(), started);
            }
            EXPECT_EQ(EventsFrom(levelEvents), Strings{"game_start_level"});
            EXPECT_EQ(graph->GetInteger("sublevels"), subLevels - subLevel);
            debug.CompleteLevel();
            EXPECT_EQ(Progress().CurrentSubLevel.Value(), subLevel + 1) << "the win is heard at once";
        }
        ASSERT_TRUE(FramesUntil([&] { return State() == "LevelComplete" && ui->IsShow(Core::UIPanels::CompletePanel); }))
            << "state " << State();
        EXPECT_EQ(StoredProgress(), won);
        EXPECT_EQ(EventsFrom(levelEvents), (Strings{"game_start_level", "game_complete_level"}));
        EXPECT_EQ(graph->GetInteger("sublevels"), 0);
        EXPECT_EQ(graph->GetInteger("restarts"), 1) << "the authored restarts, untouched without a failure";
        levelEvents = analytics->sent.size();
    }

    // The debug overlay's next-level button, tapped while the complete panel waits.
    void ContinueWithTheOverlay() {
        app->Frame();  // the overlay shows its next button
        Engine::GameObject* next = overlay->m_nextLevelButton.Get();
        ASSERT_NE(next, nullptr);
        ASSERT_TRUE(next->activeInHierarchy());
        app->Frame();  // and lays it out
        QuickTap(*next);
        // The complete panel never goes on by itself, so leaving is the tap's doing; the flow moves once
        // the panel's hide clip has played.
        EXPECT_TRUE(FramesUntil([&] { return State() != "LevelComplete"; }, 120)) << "the tap continued the flow";
    }

#ifdef DEV_MARKETING
    GameCore::DebugGame& Debug() {
        auto* module = dynamic_cast<GameCore::GameCoreModule*>(
            services->project().container().Resolve<Core::ModulesController>()->TryGetModule("GameCoreModule"));
        EXPECT_NE(module, nullptr);
        EXPECT_NE(module->Debug(), nullptr) << "the debug options were added";
        return *module->Debug();
    }
#endif

    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::size_t levelEvents = 0;  // where the current level's events start
};

TEST_F(GameFlowScenarioTest, TenLevelsFromTheMenuThenARestartResumesWhereThePlayerLeft) {
#ifndef DEV_MARKETING
    GTEST_SKIP() << "the debug options are built only with DEV_MARKETING";
#else
    // First run, with the start menu switched on.
    StartGame({}, [&] { config->ShowMenu = true; });
    ASSERT_TRUE(FramesUntil([&] { return State() == "Menu" && ui->IsShow(Core::UIPanels::MenuPanel); }));
    for (int i = 0; i < 30; ++i) app->Frame();
    EXPECT_EQ(State(), "Menu") << "the flow waits for the start button";
    EXPECT_EQ(StoredProgress(), (Stored{0, 0, 0, 0})) << "a first run stores the defaults";
    EXPECT_EQ(EventsFrom(0), Strings{"game_complete_load"});
    levelEvents = analytics->sent.size();

    auto* menu = ui->TryGetPanel<Game::MenuPanel>(Core::UIPanels::MenuPanel);
    ASSERT_NE(menu, nullptr);
    Engine::Transform* start = menu->gameObject().transform().Find("StartButton");
    ASSERT_NE(start, nullptr);
    QuickTap(start->gameObject());
    ASSERT_TRUE(FramesUntil([&] { return State() == "SubLevelStart"; }, 10));
    EXPECT_TRUE(FramesUntil([&] { return !ui->IsShow(Core::UIPanels::MenuPanel); }, 120)) << "the menu closes";

    GameCore::DebugGame& debug = Debug();
    for (int index = 0; index < 10; ++index) {
        PlayLevel(debug, index);
        if (HasFatalFailure()) return;
        ContinueWithTheOverlay();
    }
    // The eleventh level has started: one sub-level won, then the player quits.
    ASSERT_TRUE(RunUntilSubLevelShows(10, 0));
    EXPECT_EQ(StoredProgress(), (Stored{10, 11, 0, 0}));
    debug.CompleteLevel();
    ASSERT_TRUE(RunUntilSubLevelShows(10, 1));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u) << LogText();
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u) << LogText();

    // Second run: the shipped settings (no menu); the half-played level starts again from its first
    // sub-level with its number unchanged.
    RestartProgram();
    ASSERT_TRUE(RunUntilSubLevelShows(10, 0)) << "state " << State() << "\n" << LogText();
    EXPECT_EQ(StoredProgress(), (Stored{10, 11, 0, 0}));
    // The flow may start the level before the loading screen has finished closing.
    const auto load = std::find_if(analytics->sent.begin(), analytics->sent.end(),
                                   [](const RecordingAnalytics::Sent& sent) { return sent.name == "game_complete_load"; });
    ASSERT_NE(load, analytics->sent.end());
    analytics->sent.erase(load);  // the level's own events from here on
    levelEvents = 0;
    PlayLevel(Debug(), 10);
#endif
}

TEST_F(GameFlowScenarioTest, TheStartLevelSettingReplacesTheSavedLevelBeforeTheFlowStarts) {
    StartGame();
    ASSERT_TRUE(RunUntilSubLevelShows(0, 0));
    EXPECT_EQ(StoredProgress(), (Stored{0, 1, 0, 0}));

    // The second repeated level, in the rotation past the catalogue's end.
    const int index = static_cast<int>(Tests::ShippedLevelIds().size()) + 1;
    Game::BootSettings settings;
    settings.startLevel = index + 1;
    RestartProgram(settings);
    ASSERT_TRUE(RunUntilSubLevelShows(index, 0)) << "state " << State() << "\n" << LogText();
    EXPECT_EQ(StoredProgress(), (Stored{index, index + 1, 0, 0}));
    EXPECT_EQ(config->LevelsConfig().GetLevelConfig(index).LevelId, Tests::ShippedRepeatedLevelIds().at(1));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, "Starting at level " + std::to_string(index + 1)));
}

}  // namespace
}  // namespace Tests::GameFlowScenario
