#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/core_proxy/IAnalyticsProxy.h"
#include "engine/anim/Animator.h"
#include "engine/di/DiContainer.h"
#include "engine/prefs/MemoryPrefs.h"
#include "game_flow/DataModel.h"
#include "game_flow/GameCoreConfig.h"
#include "game_flow/LevelInfo.h"
#include "game_flow/LevelLoader.h"
#include "game_flow/LevelsConfig.h"
#include "game_flow/StateManagerProxy.h"
#include "tests/meta/ui/UiFixture.h"

namespace GameFlowTests {

using Strings = std::vector<std::string>;

// Where the flow's collaborators note what the flow made them do, in one order.
Strings*& Journal();

// A sub-level that notes when the loader shows and unloads it.
class FlowSubLevel : public Game::LevelInfo<> {
public:
    static void Reflect(Engine::TypeBuilder<FlowSubLevel>& builder);
    void Initialize(std::shared_ptr<Game::LevelConfig> config) override;
    void DeInitialize() override;
};

// Notes every save of the level progress as "save index=.. number=.. sub=.. attempts=..", read back
// from the stored text.
class RecordingPrefs : public Engine::MemoryPrefs {
public:
    bool Store(std::string_view key, const Engine::PrefValue& value) override;
};

// Notes every event as "event <name> <destinations>"; the flow sends no parameters of its own.
class RecordingAnalytics : public Zarvo::CoreProxy::IAnalyticsProxy {
public:
    Zarvo::CoreProxy::ParametersFillerList& ParametersFiller() override { return m_fillers; }
    void SetParametersFiller(Zarvo::CoreProxy::ParametersFillerList fillers) override {
        m_fillers = std::move(fillers);
    }
    void CustomEvent(const std::string& eventName, std::optional<Zarvo::CoreProxy::AnalyticsParameters> parameters,
                     Zarvo::CoreProxy::AnalyticsType analyticsType) override;

private:
    Zarvo::CoreProxy::ParametersFillerList m_fillers;
};

// The game scene's flow over test content: the shipped state graph, the level loader over a table of
// test sub-levels, the UI manager with plain panels under the HUD, fade and complete keys, the
// progress data model over recording preferences, the event hub and recording analytics. The module
// binding pass registers and injects the graph's states, as it does for a loaded module scene.
class GameFlowFixture : public Tests::UiFixture {
protected:
    struct Settings {
        bool levelPreLoads = true;
        bool showMenu = false;
        bool unloadLevelBeforeResult = false;
        int restarts = 0;
        // Ids from the test table: wash, sort, pack, throw; a '*' after an id marks UseFade.
        std::vector<Strings> levels{{"wash", "sort"}, {"pack"}, {"throw", "wash"}};
    };

    void SetUp() override;
    void TearDown() override;

    // Builds the scene and lets it run its first frame (the graph enters its loading state).
    void Start(const Settings& settings);
    // Stores a progress record as an earlier run would have left it.
    void StoreProgress(int levelIndex, int levelNumber, int subLevel, int attempts);

    std::string State() const { return graph->GetCurrentStateName(); }
    int Parameter(const char* name) const { return graph->GetInteger(name); }
    const Zarvo::Meta::GameCore::Data& Progress() const { return data->Data(); }
    // Frames until the graph is in `state`; false when it never gets there.
    bool RunTo(const std::string& state, int limit = 240);
    // Frames until the graph is in "SubLevelStart" with `subLevel` shown.
    bool RunToShown(const std::string& subLevel, int limit = 240);
    // The name of the sub-level on screen, "" when none.
    std::string Shown() const;
    // The journal's entries starting with one of `prefixes`, in order.
    Strings Entries(const Strings& prefixes) const;
    // Saves, analytics events and finished-level reports.
    Strings Bookkeeping() const { return Entries({"save ", "event ", "ua "}); }
    std::size_t LogCount(std::string_view text) const;
    // Wins the sub-level on screen as a playable sub-level (or the debug tools) would.
    void Win() { hub->OnLevelComplete(); }

    RecordingPrefs prefs;
    RecordingAnalytics analytics;
    std::unique_ptr<Engine::DiContainer> game;
    std::shared_ptr<Zarvo::Meta::GameCore::GameCoreConfig> config;
    std::shared_ptr<Zarvo::Meta::GameCore::DataModel> data;
    Game::StateManagerProxy* hub = nullptr;
    Game::LevelLoader* loader = nullptr;
    Engine::Animator* graph = nullptr;
};

}  // namespace GameFlowTests
