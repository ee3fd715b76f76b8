/*
 * Sets up a small playable game for the flow tests and records what happens in it as lines of
 * text. Start writes panel and sub-level prefabs, builds the catalogue and settings, fills a
 * container, loads the progress and finally attaches the shipped state graph to a manager object.
 * From then on the tests advance frames with RunTo and RunToShown and read the journal through
 * Entries. Sub-levels, preferences and analytics all write to that one journal, so the order of
 * shows, saves and events can be compared. StoreProgress has to come before Start, which reads the
 * record.
 */
#include "tests/game_flow/GameFlowFixture.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/anim/AnimatorController.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game_flow/Installer.h"
#include "game_flow/LevelsConfigAddressable.h"
#include "meta/model/LoadDataCommand.h"
#include "meta/model/SaveDataCommand.h"
#include "meta/model/Storage.h"
#include "meta/modules/ModuleBindings.h"
#include "meta/ui/UIPanels.h"

namespace GameFlowTests {

namespace {

namespace Core = Zarvo::Meta::Core;
namespace GameCore = Zarvo::Meta::GameCore;

// The id is the name used by the catalogue and the level table and also the prefab's object name,
// so Shown can be compared with it directly.
struct SubLevelAsset {
    const char* id;
    const char* guid;
};
// Settings may use only these ids, since only they get a prefab and a table entry.
const std::vector<SubLevelAsset> kSubLevels = {
    {"wash", "e1000000000000000000000000000001"},
    {"sort", "e1000000000000000000000000000002"},
    {"pack", "e1000000000000000000000000000003"},
    {"throw", "e1000000000000000000000000000004"},
};

// Does nothing while no journal is set, so an object that outlives the test's journal can still
// call it.
void Note(std::string entry) {
    if (Journal()) Journal()->push_back(std::move(entry));
}

}  // namespace

// Returns the pointer itself by reference, so SetUp can aim it at the fixture's list and TearDown
// can clear it. It is global because sub-levels are created from prefabs by type name and have no
// link to the fixture.
Strings*& Journal() {
    static Strings* journal = nullptr;
    return journal;
}

void FlowSubLevel::Reflect(Engine::TypeBuilder<FlowSubLevel>& builder) { builder.Base<Game::LevelInfo<>>(); }

// Noted after the base has taken the config, so a "show" entry means that initialisation went
// through.
void FlowSubLevel::Initialize(std::shared_ptr<Game::LevelConfig> config) {
    LevelInfo<>::Initialize(std::move(config));
    Note("show " + gameObject().name());
}

// Noted before the base lets go of the level, the reverse of Initialize.
void FlowSubLevel::DeInitialize() {
    Note("unload " + gameObject().name());
    LevelInfo<>::DeInitialize();
}

// The base stores first because the entry is built from the text read back. Only the progress
// record is noted, for example as "save index=6 number=7 sub=2 attempts=1", and it must hold all
// four fields.
bool RecordingPrefs::Store(std::string_view key, const Engine::PrefValue& value) {
    const bool stored = MemoryPrefs::Store(key, value);
    if (key == GameCore::DataModel::kFullTypeName) {
        const nlohmann::json record = nlohmann::json::parse(GetString(key));
        Note("save index=" + std::to_string(record["CurrentLevelIndex"]["Value"].get<int>()) +
             " number=" + std::to_string(record["CurrentLevelNumber"].get<int>()) +
             " sub=" + std::to_string(record["CurrentSubLevel"]["Value"].get<int>()) +
             " attempts=" + std::to_string(record["AttemptsCount"].get<int>()));
    }
    return stored;
}

// Notes the name, the type as its enum number and whether there were parameters, but not what they
// hold. Fillers are not run here.
void RecordingAnalytics::CustomEvent(const std::string& eventName,
                                     std::optional<Zarvo::CoreProxy::AnalyticsParameters> parameters,
                                     Zarvo::CoreProxy::AnalyticsType analyticsType) {
    Note("event " + eventName + " " + std::to_string(static_cast<int>(analyticsType)) +
         (parameters ? " with parameters" : ""));
}

void GameFlowFixture::SetUp() {
    UiFixture::SetUp();
    Journal() = &journal;
}

void GameFlowFixture::TearDown() {
    // The scene goes first: its states and loader hold what the game container hands out.
    systems.reset();
    // The served assets are released before the app, and the app before the game container.
    servedAssets.reset();
    app.reset();
    game.reset();
    UiFixture::TearDown();
    // Cleared last, so sub-levels unloaded while the app goes down still have a journal to write
    // to.
    Journal() = nullptr;
}

// Puts a record in the saved format into the preferences, as if an earlier run had left it there.
// The index and sub-level count from zero.
void GameFlowFixture::StoreProgress(int levelIndex, int levelNumber, int subLevel, int attempts) {
    const nlohmann::json record = {{"AttemptsCount", attempts},
                                   {"CurrentLevelNumber", levelNumber},
                                   {"CurrentLevelIndex", {{"Value", levelIndex}, {"HasValue", true}}},
                                   {"CurrentSubLevel", {{"Value", subLevel}, {"HasValue", true}}}};
    prefs.SetString(GameCore::DataModel::kFullTypeName, record.dump(2));
    journal.clear();  // an earlier run's save, not this one's
}

void GameFlowFixture::Start(const Settings& settings) {
    // Content: the shipped graph and panel animations, plain panels under the flow's keys, sub-levels.
    Strings lines = ShippedEntries("anim/ui/");
    for (const std::string& line : ShippedEntries("anim/GameFlow")) lines.push_back(line);
    // Writes the file and adds its index line together; the path also serves as the asset's name
    // in the index.
    auto addPrefab = [&](const std::string& guid, const std::string& path, const std::string& text) {
        content.Write(path, text);
        lines.push_back(Tests::AssetLine(guid, path, "prefab", path));
    };
    // The panels are indexed under the UIPanels keys, which is how the flow asks for them.
    addPrefab(Core::UIPanels::GamePanel, "panels/GamePanel.prefab.json", PanelPrefab("GamePanel"));
    addPrefab(Core::UIPanels::FadePanel, "panels/FadePanel.prefab.json", PanelPrefab("FadePanel"));
    addPrefab(Core::UIPanels::CompletePanel, "panels/CompletePanel.prefab.json", PanelPrefab("CompletePanel"));
    auto table = std::make_shared<Game::LevelsConfigAddressable>();
    for (const SubLevelAsset& subLevel : kSubLevels) {
        const std::string id = subLevel.id;
        addPrefab(subLevel.guid, "levels/" + id + ".prefab.json",
                  R"({"name": ")" + id + R"(", "components": [{"type": "GameFlowTests.FlowSubLevel"}]})");
        // Levels and LevelInfos are filled in step, because an entry's position links the asset to
        // its name.
        table->Levels.emplace_back(subLevel.guid);
        table->LevelInfos.push_back({subLevel.id, true});
    }
    // Opened once every prefab has its index line; the UI manager is made after that.
    OpenIndex(lines);
    Core::UIManager& ui = MakeManager();

    // The catalogue and the settings.
    auto catalogue = std::make_shared<Game::LevelsConfig>();
    int number = 0;
    for (const Strings& ids : settings.levels) {
        Game::LevelsConfig::LevelConfig level;
        level.LevelId = "level" + std::to_string(++number);
        for (std::string id : ids) {
            // A trailing '*' asks for a fade and is cut from the id: "wash*" becomes {"wash",
            // true} and "wash" becomes {"wash", false}. The loop takes each id by value so that
            // the settings are not changed.
            const bool fade = !id.empty() && id.back() == '*';
            if (fade) id.pop_back();
            level.SubLevels.push_back({id, fade});
        }
        catalogue->Levels.push_back(std::move(level));
    }
    config = std::make_shared<GameCore::GameCoreConfig>();
    config->LevelPreLoads = settings.levelPreLoads;
    config->ShowMenu = settings.showMenu;
    config->UnloadLevelBeforeResult = settings.unloadLevelBeforeResult;
    config->Restarts = settings.restarts;
    config->m_levelsConfig = catalogue;
    config->m_levelsConfigAddressable = table;

    // The game scene's container.
    game = std::make_unique<Engine::DiContainer>("game", &project->container());
    game->BindInstance<Engine::IPrefs>(prefs);
    game->Bind<Core::IStorage>().To<Core::Storage>().AsSingle();
    game->BindFactory<Core::SaveDataCommand, Core::SaveDataCommand::Factory>();
    game->BindFactory<Core::LoadDataCommand, Core::LoadDataCommand::Factory>();
    game->BindInstance<Zarvo::CoreProxy::IAnalyticsProxy>(analytics);
    game->BindInstance<GameCore::GameCoreConfig>(config);
    game->BindInstance<Core::UIManager>(ui);
    GameCore::Installer installer;
    installer.InstallBindings(*game);
    game->FlushInjectQueue();
    // Wires the catalogue into the settings by injection; the config was made by hand, so this is
    // done explicitly.
    game->Inject(*config);
    data = game->Resolve<GameCore::DataModel>();
    ASSERT_TRUE(data->Load()->IsCompleted());
    journal.clear();  // a first run stores the defaults while loading
    // Points at an object the game container holds, so it must not be used after TearDown has
    // reset game.
    hub = dynamic_cast<Game::StateManagerProxy*>(game->Resolve<Game::ILevelResult>().get());
    ASSERT_NE(hub, nullptr);
    // Puts the reports to this receiver into the same journal, for example as "ua 3".
    hub->SetLevelSetCompleteReceiver([](int level) { Note("ua " + std::to_string(level)); });

    Engine::GameObject& levels = Create("Levels");
    Engine::GameObject& levelRoot = Create("LevelRoot", &levels);
    auto& levelLoader = levels.AddComponent<Game::LevelLoader>();
    levelLoader.SetLevelRoot(&levelRoot.transform());
    game->Inject(levelLoader);
    // Bound only after it has its root and its own dependencies, and before the graph's states are
    // injected.
    game->BindInstance<Game::LevelLoader>(levelLoader);
    loader = &levelLoader;

    Engine::GameObject& manager = Create("GameManager");
    graph = &manager.AddComponent<Engine::Animator>();
    // Loaded by its name in the shipped entries added at the top of Start, so the tests run the
    // real state graph.
    auto controller = assets->LoadNow<Engine::AnimatorController>("Animators/GameFlow");
    ASSERT_NE(controller, nullptr);
    graph->SetController(controller);
    // The controller is set before this call, so the graph's states exist when the manager's
    // bindings and injections are made.
    Core::ModuleBindings::ExtraBindingsFromObjects(*game, {&manager});
    game->FlushInjectQueue();
    // The first frame comes only now, with everything bound and injected.
    Frames(1);
}

// Gives false when the state is not reached within the frame limit. The name must match exactly.
bool GameFlowFixture::RunTo(const std::string& state, int limit) {
    return FramesUntil([&] { return State() == state; }, limit);
}

// Checks the name as well, because the state alone could still belong to the sub-level before.
bool GameFlowFixture::RunToShown(const std::string& subLevel, int limit) {
    return FramesUntil([&] { return State() == "SubLevelStart" && Shown() == subLevel; }, limit);
}

// Empty when nothing is on screen, which includes a sub-level that is loaded but not yet shown.
std::string GameFlowFixture::Shown() const {
    if (!loader->IsLevelShowed() || !loader->CurrentLevel()) return "";
    return loader->CurrentLevel()->gameObject().name();
}

// Keeps the journal's order, so entries of different kinds can be compared as one sequence. The
// break lists an entry once even if several prefixes fit it.
Strings GameFlowFixture::Entries(const Strings& prefixes) const {
    Strings out;
    for (const std::string& entry : journal) {
        for (const std::string& prefix : prefixes) {
            if (entry.rfind(prefix, 0) == 0) {
                out.push_back(entry);
                break;
            }
        }
    }
    return out;
}

std::size_t GameFlowFixture::LogCount(std::string_view text) const {
    // Routine steps are logged at debug level, milestones at info: either counts.
    return static_cast<std::size_t>(std::count_if(log.entries().begin(), log.entries().end(), [&](const Engine::LogEntry& e) {
        // The whole text has to match, and warnings and errors are not counted.
        return (e.level == Engine::LogLevel::Debug || e.level == Engine::LogLevel::Info) && e.text == text;
    }));
}

}  // namespace GameFlowTests

// Must stay the same as the "type" that Start writes into the sub-level prefabs.
ENGINE_COMPONENT_AS(GameFlowTests::FlowSubLevel, "GameFlowTests.FlowSubLevel")
