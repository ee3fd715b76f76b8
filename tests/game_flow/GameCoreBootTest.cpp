/*
 * Boots the game-core module from authored JSON, so the links between assets are tested along with
 * the code. The fixture's constructor writes the files and their index into temporary content,
 * opens that as the asset database and binds the project services. A test then calls Install,
 * which loads the module's config by GUID, installs its configs and bindings, injects what is
 * queued and loads the data models, in that order. Only after that can settings, progress and the
 * preload hub be resolved from the container.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/core_proxy/IAnalyticsProxy.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/di/ContentInjection.h"
#include "engine/di/DiContainer.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "game_flow/DataModel.h"
#include "game_flow/GameCoreConfig.h"
#include "game_flow/GameCoreModule.h"
#include "game_flow/ILevelPreLoader.h"
#include "game_flow/ILoadingState.h"
#include "game_flow/LevelLoader.h"
#include "game_flow/LevelsConfig.h"
#include "game_flow/LevelsConfigAddressable.h"
#include "game_flow/RepeatRandomLevelsConfig.h"
#include "meta/model/LoadDataCommand.h"
#include "meta/model/SaveDataCommand.h"
#include "meta/model/Storage.h"
#include "meta/modules/LoadingModuleConfig.h"
#include "tests/engine/assets/TempContent.h"
#include "tests/support/EngineFixture.h"
#include "support/CurrentAssets.h"

namespace GameCoreBootTests {

// Stands in for the flow's loading state: preloads the current level's first sub-level and counts as
// left once the preload has been reported.
class PreloadingState : public Game::ILoadingState {
public:
    // Called by the test in place of the flow. The level comes from the stored index and its first
    // sub-level from the catalogue: index 1 gives level "two" and so "brush". A level without
    // sub-levels makes at(0) throw.
    void Enter(Game::LevelLoader& loader, Game::ILevelPreLoader& hub, const Zarvo::Meta::GameCore::GameCoreConfig& config,
               const Zarvo::Meta::GameCore::Data& progress) {
        m_hub = &hub;
        // Subscribed before the preload is asked for, so a report raised during PreLoadLevel
        // itself would still be heard.
        hub.OnPreLoadLevelCompleteEvent().Add(this, &PreloadingState::OnPreloaded);
        loader.PreLoadLevel(config.LevelsConfig().GetLevelConfig(progress.CurrentLevelIndex.Value()).SubLevels.at(0));
    }
    bool IsComplete() const override { return m_complete; }

private:
    // Unsubscribes after the first report, so later preloads do not call it again; m_complete is
    // never set back to false.
    void OnPreloaded() {
        m_complete = true;
        m_hub->OnPreLoadLevelCompleteEvent().Remove(this, &PreloadingState::OnPreloaded);
    }

    // Not owned, and null until Enter. OnPreloaded can use it unchecked because the subscription
    // is made after it is set.
    Game::ILevelPreLoader* m_hub = nullptr;
    bool m_complete = false;
};

// The level component on both prefabs. It adds nothing to its base, and reflecting the base lets
// the prefab loader treat it as a level.
class PlainLevel : public Game::LevelInfo<> {
public:
    static void Reflect(Engine::TypeBuilder<PlainLevel>& builder) { builder.Base<Game::LevelInfo<>>(); }
};

// Keeps the filler list so that the module has somewhere to add its filler, and drops the events
// themselves.
class QuietAnalytics : public Zarvo::CoreProxy::IAnalyticsProxy {
public:
    Zarvo::CoreProxy::ParametersFillerList& ParametersFiller() override { return m_fillers; }
    void SetParametersFiller(Zarvo::CoreProxy::ParametersFillerList fillers) override { m_fillers = std::move(fillers); }
    void CustomEvent(const std::string&, std::optional<Zarvo::CoreProxy::AnalyticsParameters>,
                     Zarvo::CoreProxy::AnalyticsType) override {}

private:
    Zarvo::CoreProxy::ParametersFillerList m_fillers;
};

}  // namespace GameCoreBootTests

// The string is what the prefabs' "type" entries name, so the two must change together.
ENGINE_COMPONENT_AS(GameCoreBootTests::PlainLevel, "GameCoreBootTests.PlainLevel")

namespace GameCoreBootTests {
namespace {

namespace GameCore = Zarvo::Meta::GameCore;
namespace Core = Zarvo::Meta::Core;

// Each GUID appears both in the asset index and where another file refers to that asset. kShuffle,
// for example, is the target of m_repeatLevelsConfig in Levels.json and the index entry of
// Shuffle.json.
constexpr const char* kModuleConfig = "b2000000000000000000000000000001";
constexpr const char* kInstaller = "b2000000000000000000000000000002";
constexpr const char* kGameCoreConfig = "b2000000000000000000000000000003";
constexpr const char* kCatalogue = "b2000000000000000000000000000004";
constexpr const char* kShuffle = "b2000000000000000000000000000005";
constexpr const char* kTable = "b2000000000000000000000000000006";
constexpr const char* kMop = "b2000000000000000000000000000007";
constexpr const char* kBrush = "b2000000000000000000000000000008";

// The game-core module as content authors it: its loading config with the installer and the settings,
// the catalogue with a shuffled repetition and the level asset table.
class GameCoreBootTest : public Tests::EngineFixture {
protected:
    GameCoreBootTest() {
        // The root of the chain: it names the installer and the settings by GUID, and the settings
        // in turn name the catalogue and the level table.
        content.Write("GameCore.json", std::string(R"({"type": "LoadingModuleConfig", "m_name": "GameCoreModule",
            "m_installer": ")") + kInstaller + R"(", "m_configs": [")" + kGameCoreConfig + R"("]})");
        content.Write("Installer.json", R"({"type": "GameCore.Installer"})");
        // Only Restarts and the two links are authored. The other settings are left out so that
        // the first test can check their defaults.
        content.Write("GameCoreConfig.json", std::string(R"({"type": "GameCoreConfig",
            "Restarts": 2, "m_levelsConfig": ")") + kCatalogue + R"(", "m_levelsConfigAddressable": ")" + kTable + "\"}");
        // "mop" belongs to both levels, but level "two" opens with "brush". That makes a preload
        // for index 1 distinguishable from one for index 0.
        content.Write("Levels.json", std::string(R"({"type": "LevelsConfig", "m_repeatLevelsConfig": ")") + kShuffle +
                                         R"(", "Levels": [
            {"LevelId": "one", "SubLevels": [{"SubLevelId": "mop"}]},
            {"LevelId": "two", "SubLevels": [{"SubLevelId": "brush", "UseFade": true}, {"SubLevelId": "mop"}]}]})");
        content.Write("Shuffle.json", R"({"type": "RepeatRandomLevelsConfig"})");
        // Levels and LevelInfos are matched by position: entry 1 pairs the brush GUID with the
        // name "brush", which is why GetLevel("brush") must give Levels[1].
        content.Write("Table.json", std::string(R"({"type": "LevelsConfigAddressable",
            "Levels": [{"m_AssetGUID": ")") + kMop + R"("}, {"m_AssetGUID": ")" + kBrush + R"("}],
            "LevelInfos": [{"Name": "mop"}, {"Name": "brush"}]})");
        content.Write("Mop.prefab.json", R"({"name": "Mop", "components": [{"type": "GameCoreBootTests.PlainLevel"}]})");
        content.Write("Brush.prefab.json", R"({"name": "Brush", "components": [{"type": "GameCoreBootTests.PlainLevel"}]})");
        content.Write("assets.json", Tests::Index({
                                         Tests::AssetLine(kModuleConfig, "GameCore.json", "config", "GameCore"),
                                         Tests::AssetLine(kInstaller, "Installer.json", "config", "GameCoreInstaller"),
                                         Tests::AssetLine(kGameCoreConfig, "GameCoreConfig.json", "config", "GameCoreConfig"),
                                         Tests::AssetLine(kCatalogue, "Levels.json", "config", "Levels"),
                                         Tests::AssetLine(kShuffle, "Shuffle.json", "config", "Shuffle"),
                                         Tests::AssetLine(kTable, "Table.json", "config", "LevelAssets"),
                                         Tests::AssetLine(kMop, "Mop.prefab.json", "prefab", "Mop"),
                                         Tests::AssetLine(kBrush, "Brush.prefab.json", "prefab", "Brush"),
                                     }));
        assets = Tests::OpenAssets(content);
        if (assets) Serve(*assets);

        // These are the services the module's own installer does not bind, so they have to be in
        // place before Install runs.
        container.BindInstance<Engine::IPrefs>(prefs);
        container.Bind<Core::IStorage>().To<Core::Storage>().AsSingle();
        container.BindFactory<Core::SaveDataCommand, Core::SaveDataCommand::Factory>();
        container.BindFactory<Core::LoadDataCommand, Core::LoadDataCommand::Factory>();
        container.BindInstance<Zarvo::CoreProxy::IAnalyticsProxy>(analytics);
        container.BindInstance<Game::ILoadingState>(loadingState);
        Engine::InstallContentFactory(container, *assets, &app->world());
    }
    // The base tears the scene down while the asset database still exists; the database is
    // released afterwards.
    void TearDown() override {
        EngineFixture::TearDown();
        assets.reset();
    }

    // What the loader configuration does for the module, then the boot's data load.
    void Install() {
        moduleConfig = assets->LoadNow<Core::LoadingModuleConfig>(kModuleConfig);
        ASSERT_TRUE(moduleConfig);
        // Configs and bindings are both registered before the queue is flushed, so whatever is
        // injected can find either.
        moduleConfig->InstallConfigs(container);
        moduleConfig->InstallBindings(container);
        container.FlushInjectQueue();
        // Loading comes after the flush because a data model gets its command factories by
        // injection. Resolving by the base type reaches the models without naming them.
        for (const std::shared_ptr<Core::DataModel<>>& model : container.ResolveAll<Core::DataModel<>>()) model->Load();
    }

    Tests::TempContent content;
    std::unique_ptr<Engine::AssetDatabase> assets;
    Engine::MemoryPrefs prefs;
    QuietAnalytics analytics;
    PreloadingState loadingState;
    // Declared after prefs, analytics and loadingState, and so destroyed before these objects that
    // are bound into it.
    Engine::DiContainer container{"project"};
    std::shared_ptr<Core::LoadingModuleConfig> moduleConfig;
};

TEST_F(GameCoreBootTest, TheAuthoredSettingsAreBoundAndWireTheCatalogue) {
    Install();
    auto config = container.Resolve<GameCore::GameCoreConfig>();
    EXPECT_EQ(config->Restarts, 2);
    EXPECT_TRUE(config->LevelPreLoads) << "defaults for what is not authored";
    EXPECT_TRUE(config->ShowMenu);
    EXPECT_FALSE(config->UnloadLevelBeforeResult);
    // Level indexes count from zero, so 1 is the second authored level.
    EXPECT_EQ(config->LevelsConfig().GetLevelConfig(1).LevelId, "two");
    // Compares addresses: the lookup has to return the table's own entry and not a copy.
    EXPECT_EQ(&config->LevelsConfigAddressable().GetLevel("brush"), &config->LevelsConfigAddressable().Levels[1]);

    // Past the catalogue the shuffled rounds are dealt; wiring the settings again (a new run) deals anew.
    config->LevelsConfig().GetLevelConfig(4);
    auto* shuffle = dynamic_cast<Game::RepeatRandomLevelsConfig*>(config->LevelsConfig().m_repeatLevelsConfig.get());
    ASSERT_NE(shuffle, nullptr);
    EXPECT_EQ(shuffle->RandomLevels().size(), 4u);
    // Injecting the settings again wires the catalogue again, which empties the dealt list.
    container.Inject(*config);
    EXPECT_TRUE(shuffle->RandomLevels().empty());
}

TEST_F(GameCoreBootTest, TheLoadingScreenWaitsForTheFirstSubLevelOfTheCurrentLevel) {
    Install();
    auto data = container.Resolve<GameCore::DataModel>();
    data->Data().CurrentLevelIndex.SetValue(1);  // resuming at the second level

    Engine::GameObject& game = Create("GameScene");
    Engine::GameObject& levels = Create("Levels", &game);
    // The loader gets its root before InjectGameObject runs, and one injection call then serves
    // both the loader and the module.
    auto& loader = game.AddComponent<Game::LevelLoader>();
    loader.SetLevelRoot(&levels.transform());
    auto& module = game.AddComponent<GameCore::GameCoreModule>();
    container.InjectGameObject(game);

    loadingState.Enter(loader, *container.Resolve<Game::ILevelPreLoader>(), *container.Resolve<GameCore::GameCoreConfig>(),
                       data->Data());
    Core::ILoadingWaiter& waiter = module;
    int waitedFrames = 0;
    // Limited to 20 frames, so a preload that is never reported fails the expectation below and
    // does not hang the test.
    while (waiter.NeedWaitLoadingScreen() && waitedFrames < 20) {
        Frames(1);
        ++waitedFrames;
    }
    EXPECT_FALSE(waiter.NeedWaitLoadingScreen());
    EXPECT_GE(waitedFrames, 1) << "the preload completes in a later frame";
    // "brush" is loaded but not shown, and "mop", the first sub-level of level "one", is absent. A
    // preload that ignored the stored index would reverse the first two results.
    EXPECT_TRUE(loader.HasLevel("brush"));
    EXPECT_FALSE(loader.HasLevel("mop"));
    EXPECT_FALSE(loader.IsLevelShowed());
    // One reference means that the preload took the prefab once.
    EXPECT_EQ(assets->ReferenceCount(kBrush), 1);
}

}  // namespace
}  // namespace GameCoreBootTests
