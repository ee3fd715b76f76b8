/*
 * Tests the game-core data model, installer and module against real storage over in-memory
 * preferences, with analytics and the loading state replaced by recorders and stubs. Progress goes
 * from the data model into the preferences as JSON text under one key. A later run is imitated by
 * injecting a second data model from the same container and loading it. The fixture does not load
 * the data itself, so a test that depends on stored progress has to call Load first. The module is
 * tested through what it gives others: the filler it adds to analytics and its answer to the
 * loading screen.
 */
#include "game_flow/GameCoreModule.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/core_proxy/IAnalyticsProxy.h"
#include "engine/core/LogCapture.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/GameObject.h"
#include "game_flow/StateManagerProxy.h"
#include "engine/prefs/MemoryPrefs.h"
#include "game_flow/DataModel.h"
#include "game_flow/ILevelExit.h"
#include "game_flow/ILevelPreLoader.h"
#include "game_flow/ILevelResult.h"
#include "game_flow/ILoadingState.h"
#include "game_flow/IStateComplete.h"
#include "game_flow/Installer.h"
#include "meta/model/LoadDataCommand.h"
#include "meta/model/SaveDataCommand.h"
#include "meta/model/Storage.h"
#include "tests/support/EngineFixture.h"

namespace {

namespace CoreProxy = Zarvo::CoreProxy;
namespace GameCore = Zarvo::Meta::GameCore;
namespace Core = Zarvo::Meta::Core;

// Written out as a literal, so a change of the key used by the model fails these tests. Under a
// new key, progress already stored would no longer be found.
constexpr const char* kSaveKey = "Zarvo.Meta.GameCore.DataModel";

// Compared as a whole string, so field order, line breaks and the two-space indent all count.
constexpr const char* kDefaultText =
    "{\n"
    "  \"AttemptsCount\": 0,\n"
    "  \"CurrentLevelNumber\": 0,\n"
    "  \"CurrentLevelIndex\": {\n"
    "    \"Value\": 0,\n"
    "    \"HasValue\": true\n"
    "  },\n"
    "  \"CurrentSubLevel\": {\n"
    "    \"Value\": 0,\n"
    "    \"HasValue\": true\n"
    "  }\n"
    "}";

// Runs the data model's loader as the boot does and gives its result.
bool Load(Core::DataModel<>& model) {
    std::shared_ptr<Core::LoadDataCommand> loader = model.GetLoader();
    // Stays false unless Completed reports success, so a load that never reports counts as failed.
    bool result = false;
    // Subscribed before Execute because the load may finish inside that call. The subscription is
    // declared after result, so it is gone before the variable its callback writes to.
    Engine::Subscription subscription = loader->Completed().Subscribe([&](Core::ICommand&, bool ok) { result = ok; });
    loader->Execute();
    // No frames are run here, so a load still pending when Execute returns gives false.
    return loader->IsCompleted() && result;
}

// Runs the fillers over each event, as the analytics fan-out does, and keeps what they made.
class RecordingAnalytics : public CoreProxy::IAnalyticsProxy {
public:
    // No parameters and an empty dictionary stay distinguishable here, which the filler tests rely
    // on.
    struct Sent {
        std::string name;
        std::optional<CoreProxy::AnalyticsParameters> parameters;
    };

    CoreProxy::ParametersFillerList& ParametersFiller() override { return m_fillers; }
    void SetParametersFiller(CoreProxy::ParametersFillerList fillers) override { m_fillers = std::move(fillers); }
    void CustomEvent(const std::string& eventName, std::optional<CoreProxy::AnalyticsParameters> parameters,
                     CoreProxy::AnalyticsType) override {
        // Each filler gets what the one before it returned, starting with the caller's parameters.
        // With only the module's filler and level 7, an event sent without parameters is recorded
        // as {level_number: 7}.
        for (const CoreProxy::ParametersFillerFunction& filler : m_fillers) parameters = filler(std::move(parameters));
        sent.push_back({eventName, std::move(parameters)});
    }

    // In order of sending; Send reads the last entry.
    std::vector<Sent> sent;

private:
    CoreProxy::ParametersFillerList m_fillers;
};

// Stands in for the flow's loading state.
class LoadingStateStub : public Game::ILoadingState {
public:
    bool IsComplete() const override { return complete; }
    // Set directly by the test to imitate the flow leaving its loading state.
    bool complete = false;
};

// The project services the game-core module meets at boot: preferences and storage, the command
// factories, analytics, the flow's loading state and the module's own installer.
class GameCoreModuleTest : public Tests::EngineFixture {
protected:
    GameCoreModuleTest() {
        container.BindInstance<Engine::IPrefs>(prefs);
        container.Bind<Core::IStorage>().To<Core::Storage>().AsSingle();
        container.BindFactory<Core::SaveDataCommand, Core::SaveDataCommand::Factory>();
        container.BindFactory<Core::LoadDataCommand, Core::LoadDataCommand::Factory>();
        container.BindInstance<CoreProxy::IAnalyticsProxy>(analytics);
        container.BindInstance<Game::ILoadingState>(loadingState);
        // Runs after the services are bound, and the flush after it gives the data model its
        // command factories. Load and Save would not work before that.
        installer.InstallBindings(container);
        container.FlushInjectQueue();
        // The container's single instance, so changes a test makes through it are seen by the
        // module as well.
        data = container.Resolve<GameCore::DataModel>();
    }

    // The module belongs to the new scene object, so the reference is good only until that object
    // is destroyed. Injection comes after AddComponent and leads to the module adding its filler
    // to analytics.
    GameCore::GameCoreModule& MakeModule() {
        Engine::GameObject& object = Create("GameCore");
        auto& module = object.AddComponent<GameCore::GameCoreModule>();
        container.InjectGameObject(object);
        return module;
    }

    // Sends one event through the fillers and returns a copy of what was recorded. The event's
    // name and type are fixed because the tests look only at the parameters.
    std::optional<CoreProxy::AnalyticsParameters> Send(std::optional<CoreProxy::AnalyticsParameters> parameters) {
        analytics.CustomEvent("game_start_level", std::move(parameters), CoreProxy::AnalyticsType::Default);
        return analytics.sent.back().parameters;
    }

    Engine::MemoryPrefs prefs;
    RecordingAnalytics analytics;
    LoadingStateStub loadingState;
    GameCore::Installer installer;
    Engine::DiContainer container{"project"};
    std::shared_ptr<GameCore::DataModel> data;
};

TEST_F(GameCoreModuleTest, TheProgressIsStoredUnderItsKeyInTheSaveFormatAndReadBackOnTheNextRun) {
    // The preferences are empty, so this load creates the record and stores the defaults at once.
    // That is why the text can be checked before any call to Save.
    ASSERT_TRUE(Load(*data));
    EXPECT_TRUE(data->JustCreate());
    EXPECT_EQ(prefs.GetString(kSaveKey), kDefaultText);

    // Quit during sub-level 3 of level 7, after one failed attempt.
    GameCore::Data& progress = data->Data();
    // Index and sub-level count from zero while the level number counts from one: 6 and 7 are the
    // same level, and sub-level 2 is the third.
    progress.CurrentLevelIndex.SetValue(6);
    progress.CurrentLevelNumber = 7;
    progress.CurrentSubLevel.SetValue(2);
    progress.AttemptsCount = 1;
    data->Save();

    // A separate object that shares only the container's services with data, so its values can
    // have come only from the stored text.
    GameCore::DataModel nextRun;
    container.Inject(nextRun);
    ASSERT_TRUE(Load(nextRun));
    EXPECT_FALSE(nextRun.JustCreate());
    EXPECT_EQ(nextRun.Data().CurrentLevelIndex.Value(), 6);
    EXPECT_EQ(nextRun.Data().CurrentLevelNumber, 7);
    EXPECT_EQ(nextRun.Data().CurrentSubLevel.Value(), 2);
    EXPECT_EQ(nextRun.Data().AttemptsCount, 1);
}

// Progress no run can write (hand-edited, or damaged) would hang the boot on a level that does not
// exist (a negative index) or overflow the level number (the largest int): it is brought into range
// with a warning naming the record, and the rest of the record is kept.
TEST_F(GameCoreModuleTest, StoredProgressOutOfRangeIsClampedWithAWarningNamingTheRecord) {
    // One stored text, the values expected after loading it and the exact warnings; an empty list
    // means that none may appear.
    struct Case {
        const char* name;
        const char* stored;
        int index;
        int number;
        int attempts;
        std::vector<std::string> warnings;
    };
    const std::string head = "Zarvo.Meta.GameCore.DataModel: stored ";
    // The index stops at 99999 and the number at 100000, one higher because it counts from one.
    // Attempts stop at 2147483646, which leaves room for one more increment below the largest int.
    // Fields missing from the text load as 0, as AttemptsCount does in the "index -5" case.
    const Case cases[] = {
        {"index -1", R"({"CurrentLevelIndex": {"Value": -1}, "CurrentLevelNumber": 0, "AttemptsCount": 2})", 0, 0, 2,
         {head + "CurrentLevelIndex -1 is out of range (0 to 99999); using 0"}},
        {"index -5", R"({"CurrentLevelIndex": {"Value": -5}, "CurrentLevelNumber": -4})", 0, 0, 0,
         {head + "CurrentLevelIndex -5 is out of range (0 to 99999); using 0",
          head + "CurrentLevelNumber -4 is out of range (0 to 100000); using 0"}},
        {"the largest index", R"({"CurrentLevelIndex": {"Value": 2147483647}, "CurrentLevelNumber": 2147483647})",
         99999, 100000, 0,
         {head + "CurrentLevelIndex 2147483647 is out of range (0 to 99999); using 99999",
          head + "CurrentLevelNumber 2147483647 is out of range (0 to 100000); using 100000"}},
        {"the most attempts", R"({"CurrentLevelIndex": {"Value": 4}, "AttemptsCount": 2147483647})", 4, 0, 2147483646,
         {head + "AttemptsCount 2147483647 is out of range (0 to 2147483646); using 2147483646"}},
        {"in range", R"({"CurrentLevelIndex": {"Value": 99999}, "CurrentLevelNumber": 100000})", 99999, 100000, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Replaces the record of the case before, and each case loads it into a fresh model.
        prefs.SetString(kSaveKey, c.stored);
        GameCore::DataModel run;
        container.Inject(run);
        // Opened after injection, so it captures what the load logs.
        Engine::LogCapture log;
        ASSERT_TRUE(Load(run));
        // Compares the whole list, so the order matters too: the warning on the index comes before
        // the one on the number.
        EXPECT_EQ(log.Lines(Engine::LogLevel::Warning), c.warnings);
        EXPECT_EQ(run.Data().CurrentLevelIndex.Value(), c.index);
        EXPECT_EQ(run.Data().CurrentLevelNumber, c.number);
        EXPECT_EQ(run.Data().AttemptsCount, c.attempts);
    }
}

// A level's last win is stored as soon as it happens: the record then says the next level, while the
// one in memory stays on the level being celebrated until the flow counts it.
TEST_F(GameCoreModuleTest, SavingALevelWonStoresTheNextIndexAndLeavesTheRecordInMemoryAlone) {
    ASSERT_TRUE(Load(*data));
    GameCore::Data& progress = data->Data();
    progress.CurrentLevelIndex.SetValue(6);
    progress.CurrentLevelNumber = 7;
    progress.CurrentSubLevel.SetValue(3);
    progress.AttemptsCount = 2;
    // Subscribing delivers the current value at once, so the single 6 expected below comes from
    // the subscription. A save that changed the live index for a moment would add further entries.
    std::vector<int> heard;
    Engine::Subscription subscription = progress.CurrentLevelIndex.Subscribe([&](int value) { heard.push_back(value); });
    // Memory stays at index 6, number 7, sub-level 3 and 2 attempts, while the stored record gets
    // index 7, number 7, sub-level 4 and 0 attempts.
    data->SaveLevelWon();

    // The record must be the same object as before, since others may hold references to it or be
    // subscribed to its values.
    EXPECT_EQ(&data->Data(), &progress);
    EXPECT_EQ(progress.CurrentLevelIndex.Value(), 6);
    EXPECT_EQ(progress.AttemptsCount, 2);
    EXPECT_EQ(heard, std::vector<int>{6}) << "subscribers hear nothing of the save";
    GameCore::DataModel nextRun;
    container.Inject(nextRun);
    ASSERT_TRUE(Load(nextRun));
    EXPECT_EQ(nextRun.Data().CurrentLevelIndex.Value(), 7);
    EXPECT_EQ(nextRun.Data().CurrentLevelNumber, 7);
    EXPECT_EQ(nextRun.Data().AttemptsCount, 0);
    EXPECT_EQ(nextRun.Data().CurrentSubLevel.Value(), 4) << "past the last sub-level, as the flow leaves it";
}

TEST_F(GameCoreModuleTest, TheInstallerRegistersTheDataModelForTheBootAndOneHubBehindEveryInterface) {
    // Looks the model up by its base type, as the boot does when it loads every model. A second
    // registration would make it load twice.
    const std::vector<std::shared_ptr<Core::DataModel<>>> models = container.ResolveAll<Core::DataModel<>>();
    ASSERT_EQ(models.size(), 1u);
    // Cast to the base first, so that both sides are pointers of the same type to the same part of
    // the object.
    EXPECT_EQ(models[0].get(), static_cast<Core::DataModel<>*>(data.get()));
    EXPECT_EQ(container.Resolve<GameCore::DataModel>(), data) << "a single instance";
    EXPECT_NO_THROW(data->Save()) << "queued for injection, so it has its command factories";

    auto result = container.Resolve<Game::ILevelResult>();
    // Pointers to different interfaces of one object can hold different addresses. Casting each
    // back to the concrete type makes them comparable.
    auto* hub = dynamic_cast<Game::StateManagerProxy*>(result.get());
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(dynamic_cast<Game::StateManagerProxy*>(container.Resolve<Game::IStateComplete>().get()), hub);
    EXPECT_EQ(dynamic_cast<Game::StateManagerProxy*>(container.Resolve<Game::ILevelExit>().get()), hub);
    EXPECT_EQ(dynamic_cast<Game::StateManagerProxy*>(container.Resolve<Game::ILevelPreLoader>().get()), hub);
}

TEST_F(GameCoreModuleTest, EveryEventCarriesTheCurrentLevelNumber) {
    MakeModule();
    ASSERT_EQ(analytics.ParametersFiller().size(), 1u) << "the module adds its filler when it initialises";

    using Parameters = CoreProxy::AnalyticsParameters;
    struct Case {
        const char* what;
        int levelNumber;
        std::optional<Parameters> given;
        Parameters expected;
    };
    // The expected number is an int64: the value's type is part of the comparison, so a plain int
    // would not do.
    const std::vector<Case> cases = {
        {"first run, before any level started", 0, std::nullopt, {{"level_number", std::int64_t{0}}}},
        {"no parameters: a dictionary is started", 7, std::nullopt, {{"level_number", std::int64_t{7}}}},
        {"an empty dictionary", 7, Parameters{}, {{"level_number", std::int64_t{7}}}},
        {"the caller's parameters are kept",
         3,
         Parameters{{"placement", std::string("level_end")}},
         {{"placement", std::string("level_end")}, {"level_number", std::int64_t{3}}}},
        {"a level_number of the caller's is replaced",
         12,
         Parameters{{"level_number", std::string("stale")}},
         {{"level_number", std::int64_t{12}}}},
    };
    // All cases share one module and only the level number changes between them, so the filler has
    // to read the number when an event is sent and not when it was added.
    for (const Case& c : cases) {
        data->Data().CurrentLevelNumber = c.levelNumber;
        EXPECT_EQ(Send(c.given), std::optional<Parameters>(c.expected)) << c.what;
    }
}

TEST_F(GameCoreModuleTest, TheFillerOfAModuleThatIsGoneLeavesEventsAlone) {
    GameCore::GameCoreModule& module = MakeModule();
    data->Data().CurrentLevelNumber = 4;
    // Destroys the object together with the module, while the filler it added stays in the
    // analytics list.
    Engine::DestroyImmediate(module.gameObject());

    ASSERT_EQ(analytics.ParametersFiller().size(), 1u);
    // The filler still runs but must notice that its module is gone: the event keeps having no
    // parameters and does not get level_number 4.
    EXPECT_EQ(Send(std::nullopt), std::nullopt);
    const CoreProxy::AnalyticsParameters given{{"placement", std::string("menu")}};
    EXPECT_EQ(Send(given), std::optional<CoreProxy::AnalyticsParameters>(given));
}

TEST_F(GameCoreModuleTest, TheLoadingScreenWaitsUntilTheFlowHasLeftItsLoadingState) {
    GameCore::GameCoreModule& module = MakeModule();
    // Asked through the interface that the loading screen uses.
    Core::ILoadingWaiter& waiter = module;
    EXPECT_TRUE(waiter.NeedWaitLoadingScreen());
    EXPECT_TRUE(waiter.NeedWaitLoadingScreen()) << "asking does not change the answer";
    loadingState.complete = true;
    EXPECT_FALSE(waiter.NeedWaitLoadingScreen());
}

}  // namespace
