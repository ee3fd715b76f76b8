/*
 * Checks how a level catalogue answers for an index: listed levels come first, and past the end a
 * repeat strategy picks, with the whole catalogue in order as the last resort. The tests build
 * small catalogues with the two helpers, attach a strategy through a shared pointer, and read back
 * level ids over a range of indexes. Later tests feed remote JSON in directly or through container
 * injection, where the values must be bound before the injection runs. The remaining ones cover
 * reading authored content and the asset table, whose two lists are matched by position.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/di/DiContainer.h"
#include "engine/reflect/ConfigAsset.h"
#include "game_flow/GameCoreConfig.h"
#include "game_flow/LevelsConfig.h"
#include "game_flow/LevelsConfigAddressable.h"
#include "game_flow/RepeatLevelNotFoundError.h"
#include "game_flow/RepeatQueueLevelsConfig.h"
#include "game_flow/RepeatRandomLevelsConfig.h"
#include "meta/modules/ConfigsInstaller.h"
#include "services/remote_config/RemoteConfigValues.h"

namespace Tests::GameFlow {
namespace {

using Game::LevelsConfig;
using Ids = std::vector<std::string>;

// Levels "L0", "L1", ...; `repeat` lists the indexes marked for repetition.
LevelsConfig Catalogue(int count, const std::vector<int>& repeat) {
    LevelsConfig config;
    for (int i = 0; i < count; ++i) {
        LevelsConfig::LevelConfig level;
        level.LevelId = "L" + std::to_string(i);
        level.RepeatLevel = std::find(repeat.begin(), repeat.end(), i) != repeat.end();
        // One sub-level per level, because a level without any is refused when it comes from a
        // remote list, and tests compare whole records.
        level.SubLevels = {{"sub" + std::to_string(i), false}};
        config.Levels.push_back(level);
    }
    return config;
}

// Marks each level for repetition and derives its single sub-level from the id, so "a" gets "a_1".
// Tests that need an unmarked level clear the flag afterwards.
LevelsConfig Catalogue(const Ids& ids) {
    LevelsConfig config;
    for (const std::string& id : ids) config.Levels.push_back({id, true, {{id + "_1", false}}});
    return config;
}

// Both ends are included, so 5 to 8 asks four questions. They are asked in ascending order, which
// matters for strategies that deal levels on demand.
Ids IdsFor(const LevelsConfig& config, int first, int last) {
    Ids ids;
    for (int i = first; i <= last; ++i) ids.push_back(config.GetLevelConfig(i).LevelId);
    return ids;
}

TEST(LevelsConfig, TheAuthoredListAnswersFirstThenRepeatMarkedLevelsCycleInOrder) {
    const LevelsConfig config = Catalogue(5, {1, 3});
    EXPECT_EQ(IdsFor(config, 0, 4), (Ids{"L0", "L1", "L2", "L3", "L4"}));
    // With five listed levels, index 5 is repeat step 0 and takes the first marked level, L1.
    // Index 6 is step 1 and takes L3, then the pair starts over.
    EXPECT_EQ(IdsFor(config, 5, 8), (Ids{"L1", "L3", "L1", "L3"}));
    // Index 1005 is step 1000, and 1000 % 2 = 0 gives L1; step 1001 leaves 1 and gives L3.
    EXPECT_EQ(config.GetLevelConfig(1005).LevelId, "L1");
    EXPECT_EQ(config.GetLevelConfig(1006).LevelId, "L3");
    // Comparing addresses shows that a repeated level is a reference into Levels, not a copy.
    EXPECT_EQ(&config.GetLevelConfig(5), &config.Levels[1]) << "the catalogue's own record";

    ASSERT_NE(config.TryGetLevelConfig(4), nullptr);
    EXPECT_EQ(config.TryGetLevelConfig(4)->LevelId, "L4");
    // The Try form covers the listed range alone: index 5 is null here although GetLevelConfig
    // answers it with L1.
    EXPECT_EQ(config.TryGetLevelConfig(5), nullptr);
    EXPECT_EQ(config.TryGetLevelConfig(-1), nullptr);
    EXPECT_THROW(config.GetLevelConfig(-1), std::out_of_range);
    // An empty catalogue has nothing to cycle, so even index 0 throws instead of falling back.
    EXPECT_THROW(LevelsConfig().GetLevelConfig(0), std::out_of_range);
}

TEST(LevelsConfig, AQueueDecidesTheOrderAloneAndCycles) {
    LevelsConfig config = Catalogue(Ids{"a", "b", "c"});
    config.Levels[1].RepeatLevel = false;  // not consulted by the queue
    auto queue = std::make_shared<Game::RepeatQueueLevelsConfig>();
    queue->RepeatLevelIDs = {"b", "a"};
    config.m_repeatLevelsConfig = queue;
    // Three levels are listed, so index 3 is queue position 0 ("b") and index 5 wraps round to it,
    // since 2 % 2 = 0. "b" is still returned although its repeat flag was cleared.
    EXPECT_EQ(IdsFor(config, 3, 6), (Ids{"b", "a", "b", "a"}));

    // The config shares this queue object, so the edit shows at the next question. Duplicates
    // count as separate positions: "c" comes twice in each round of three.
    queue->RepeatLevelIDs = {"c", "c", "a"};
    EXPECT_EQ(IdsFor(config, 3, 8), (Ids{"c", "c", "a", "c", "c", "a"}));
}

TEST(LevelsConfig, RandomRoundsArePermutationsOfTheRepeatMarkedLevelsAndStayPut) {
    LevelsConfig config = Catalogue(4, {0, 2, 3});
    auto random = std::make_shared<Game::RepeatRandomLevelsConfig>();
    config.m_repeatLevelsConfig = random;
    const std::set<std::string> marked = {"L0", "L2", "L3"};

    // Three levels are marked, so a round is three long: indexes 4 to 6 are the first round and 7
    // to 9 the second. The order inside a round is random, hence the comparison as sets.
    const Ids first = IdsFor(config, 4, 6);
    const Ids second = IdsFor(config, 7, 9);
    EXPECT_EQ(std::set<std::string>(first.begin(), first.end()), marked);
    EXPECT_EQ(std::set<std::string>(second.begin(), second.end()), marked);
    // The lambda joins both rounds in the order first seen. The strategy has to remember what it
    // dealt, or a level could change between two questions for the same index.
    EXPECT_EQ(IdsFor(config, 4, 9), [&] {
        Ids all = first;
        all.insert(all.end(), second.begin(), second.end());
        return all;
    }()) << "asking again gives the same levels";

    // A fresh start deals anew; a first question for k = 10 deals four rounds at once.
    Engine::DiContainer container{"test"};
    // Injection is the fresh start: it empties the rounds dealt so far, as the next check
    // confirms.
    container.Inject(*random);
    EXPECT_TRUE(random->RandomLevels().empty());
    const LevelsConfig::LevelConfig& tenth = config.GetLevelConfig(4 + 10);
    // Step 10 lies in round 10 / 3 = 3, counted from 0, so four rounds of three are needed, 12
    // records in all. ASSERT stops the test here, before the indexing below could run past the
    // end.
    ASSERT_EQ(random->RandomLevels().size(), 12u);
    // The step is also the position in RandomLevels, and the answer refers to that stored record.
    EXPECT_EQ(&tenth, &random->RandomLevels()[10]);
    for (std::size_t round = 0; round < 4; ++round) {
        std::set<std::string> ids;
        // Round r occupies positions r * 3 to r * 3 + 2, so the last round checked covers 9 to 11.
        // Each must hold all the marked levels without a duplicate.
        for (std::size_t i = 0; i < 3; ++i) ids.insert(random->RandomLevels()[round * 3 + i].LevelId);
        EXPECT_EQ(ids, marked) << "round " << round;
    }
    // Records handed out earlier stay valid while later rounds are dealt.
    const LevelsConfig::LevelConfig& early = config.GetLevelConfig(4);
    // The id is copied because early is a reference into the dealt records. Step 300 then needs
    // 101 rounds, so the store grows a lot; storage that moved its elements while growing would
    // leave early dangling.
    const std::string earlyId = early.LevelId;
    config.GetLevelConfig(4 + 300);
    EXPECT_EQ(early.LevelId, earlyId);
}

// Calls the repeat rules directly, below the fallback of GetLevelConfig. They have to throw
// RepeatLevelNotFoundError themselves, since that is how a miss differs from a level found.
TEST(LevelsConfig, StrategiesRaiseWhenTheirRulesFindNoLevel) {
    const LevelsConfig unmarked = Catalogue(3, {});
    EXPECT_THROW(unmarked.GetRepeatLevel(3), Game::RepeatLevelNotFoundError);
    Game::RepeatQueueLevelsConfig queue;
    // An empty queue and a queue naming an id outside the catalogue raise the same error type.
    EXPECT_THROW(queue.GetRepeatLevel(3, unmarked.Levels), Game::RepeatLevelNotFoundError);
    queue.RepeatLevelIDs = {"nope"};
    EXPECT_THROW(queue.GetRepeatLevel(3, unmarked.Levels), Game::RepeatLevelNotFoundError);
    Game::RepeatRandomLevelsConfig random;
    EXPECT_THROW(random.GetRepeatLevel(3, unmarked.Levels), Game::RepeatLevelNotFoundError);
}

// When nothing can be found past the catalogue, the game goes on with the whole catalogue in order
// and says so once.
TEST(LevelsConfig, WithNoLevelPastTheCatalogueItLogsOnceAndCyclesTheWholeCatalogue) {
    // One way of finding no repeat level. The reason is a fragment expected inside the logged
    // error, and a null strategy means the catalogue's own cycling of marked levels.
    struct Setup {
        const char* name;
        std::shared_ptr<Game::RepeatLevelsConfig> strategy;
        const char* reason;
    };
    auto emptyQueue = std::make_shared<Game::RepeatQueueLevelsConfig>();
    auto strayQueue = std::make_shared<Game::RepeatQueueLevelsConfig>();
    strayQueue->RepeatLevelIDs = {"L1", "ghost"};
    const std::vector<Setup> setups = {
        {"no strategy", nullptr, "marked RepeatLevel"},
        {"random", std::make_shared<Game::RepeatRandomLevelsConfig>(), "marked RepeatLevel"},
        {"empty queue", emptyQueue, "RepeatLevelIDs is empty"},
        {"queue with an unknown id", strayQueue, "'ghost'"},
    };
    for (const Setup& setup : setups) {
        SCOPED_TRACE(setup.name);
        // Catalogue and log capture are built anew for each setup, so "once" is counted per
        // catalogue and not over the whole test.
        LevelsConfig config = Catalogue(3, {});
        config.m_repeatLevelsConfig = setup.strategy;
        Engine::LogCapture log;
        if (setup.strategy == strayQueue) {
            // The queue's first id exists; only its second misses.
            EXPECT_EQ(config.GetLevelConfig(3).LevelId, "L1");
            EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
            // Even indexes land on "ghost" and fall back to index % 3: 4 gives L1, 6 gives L0, 8
            // gives L2 and 10 gives L1. Odd indexes still get L1 from the queue, so one miss does
            // not switch the strategy off.
            EXPECT_EQ(IdsFor(config, 4, 10), (Ids{"L1", "L1", "L0", "L1", "L2", "L1", "L1"}))
                << "misses fall back by their own index";
        } else {
            EXPECT_EQ(IdsFor(config, 3, 9), (Ids{"L0", "L1", "L2", "L0", "L1", "L2", "L0"}));
        }
        // Listed indexes do not go through the fallback and read the same after it has been used.
        EXPECT_EQ(IdsFor(config, 0, 2), (Ids{"L0", "L1", "L2"}));
        // Several indexes missed above, yet a single error is expected. The assertion also guards
        // the access to element 0 below.
        ASSERT_EQ(log.Count(Engine::LogLevel::Error), 1u);
        const std::string error = log.Lines(Engine::LogLevel::Error)[0];
        EXPECT_NE(error.find(setup.reason), std::string::npos) << error;
        EXPECT_NE(error.find("cycle the whole catalogue"), std::string::npos) << error;
    }
}

TEST(LevelsConfig, RemoteCatalogueReplacesTheAuthoredOneOnlyWithARealList) {
    LevelsConfig config = Catalogue(2, {0});
    const std::vector<LevelsConfig::LevelConfig> authored = config.Levels;
    // Inputs that must change nothing: blank text, an empty array, null, cut-off JSON, an object
    // in place of the array, and a record whose repeat_level is not a boolean.
    for (const char* kept : {"", "   ", "[]", "null", "[{\"level_id\": 3,", "{\"level_id\": \"x\"}",
                             "[{\"repeat_level\": \"maybe\"}]"}) {
        config.SetJsonToConfig("levels_config_list", kept);
        EXPECT_EQ(config.Levels, authored) << "[" << kept << "]";
    }

    // Pins the lenient parts of the remote form: a missing repeat_level reads as true, a missing
    // use_fade as false, the string "false" counts as a boolean, and the unknown member "extra" is
    // ignored.
    config.SetJsonToConfig("levels_config_list", R"([
        {"level_id": "r1", "repeat_level": false, "sublevel_ids": [{"sublevel_id": "s1", "use_fade": true}, {"sublevel_id": "s2"}]},
        {"level_id": "r2", "sublevel_ids": [{"sublevel_id": "s3", "use_fade": "false"}], "extra": 1}])");
    const std::vector<LevelsConfig::LevelConfig> remote = {{"r1", false, {{"s1", true}, {"s2", false}}},
                                                          {"r2", true, {{"s3", false}}}};
    EXPECT_EQ(config.Levels, remote);
    // Two levels are listed, so index 2 is the first repeat step. Only r2 is marked, so it is the
    // answer.
    EXPECT_EQ(config.GetLevelConfig(2).LevelId, "r2");

    // The editor's export is the remote form: it reads back into the same catalogue.
    Engine::LogCapture log;
    const std::string exported = config.ToJson();
    // ToJson logs the text it returns at Info level, which is why the capture is created before
    // the call.
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Info, exported));
    LevelsConfig copy;
    copy.SetJsonToConfig("levels_config_list", exported);
    EXPECT_EQ(copy.Levels, remote);
    EXPECT_EQ(config.GetConfigJson(), "levels_config_list - " + exported + " \nlevel_coin_reward - 50 \n");
}

TEST(LevelsConfig, InjectionAppliesBoundRemoteValuesToTheCatalogueAndItsStrategy) {
    LevelsConfig config = Catalogue(Ids{"a", "b", "c"});
    auto queue = std::make_shared<Game::RepeatQueueLevelsConfig>();
    queue->RepeatLevelIDs = {"a"};
    // The strategy is attached before injection, because injecting the catalogue also has to
    // update the queue it holds.
    config.m_repeatLevelsConfig = queue;

    Engine::DiContainer container{"project"};
    auto values = std::make_shared<Game::RemoteConfigValues>(Game::RemoteConfigValues::FromJsonText(
        R"({"repeat_levels_config": ["c", "b"], "levels_config_list": [{"level_id": "a", "sublevel_ids": [{"sublevel_id": "a_1"}]}, {"level_id": "b", "sublevel_ids": [{"sublevel_id": "b_1"}]}, {"level_id": "c", "sublevel_ids": [{"sublevel_id": "c_1"}]}, {"level_id": "d", "sublevel_ids": [{"sublevel_id": "d_1"}]}]})",
        "values"));
    container.BindInstance<Game::RemoteConfigValues>(values);
    container.Inject(config);
    // The remote list replaces the three authored levels with four, which moves the first repeat
    // step from index 3 to index 4.
    EXPECT_EQ(config.Levels.size(), 4u);
    EXPECT_EQ(queue->RepeatLevelIDs, (Ids{"c", "b"}));
    EXPECT_EQ(IdsFor(config, 4, 6), (Ids{"c", "b", "c"}));
}

// A remote catalogue the flow cannot play would stall the game at the first level it reaches (a level
// with no sub-levels, a sub-level the asset table cannot load), so it is refused whole, with a warning
// naming the key and the fault, and the authored catalogue stays.
TEST(LevelsConfig, ARemoteCatalogueTheAssetTableCannotPlayIsRefusedNamingKeyAndFault) {
    auto table = std::make_shared<Game::LevelsConfigAddressable>();
    table->SetName("TestLevelAssets");
    for (const char* id : {"wash", "dry", "pack"}) {
        // Position ties an info to its asset: entry i of LevelInfos belongs to entry i of Levels,
        // so both lists grow together here.
        table->LevelInfos.push_back({id, false});
        table->Levels.emplace_back("0123456789abcdef0123456789abcdef");
    }
    // This is info 3 while Levels has entries 0 to 2, so the id is listed but counts as not in the
    // table.
    table->LevelInfos.push_back({"listed_only", false});  // no asset behind it

    // The fault is the middle part of the expected warning; the text around it is the same for
    // each refusal. Positions in it count from 0, so "level 1" is the second level.
    struct Case {
        const char* name;
        const char* value;
        std::string fault;  // empty: taken
    };
    const Case cases[] = {
        {"a level with no sub-levels", R"([{"level_id": "a", "sublevel_ids": [{"sublevel_id": "wash"}]}, {"level_id": "b", "sublevel_ids": []}])",
         "level 1 (\"b\") has no sub-levels"},
        {"a level without the member", R"([{"level_id": "a"}])", "level 0 (\"a\") has no sub-levels"},
        {"an unknown sub-level", R"([{"level_id": "a", "sublevel_ids": [{"sublevel_id": "wash"}, {"sublevel_id": "mop"}]}])",
         "level 0 (\"a\"), sub-level 1: \"mop\" is not in the level asset table 'TestLevelAssets'"},
        {"an id with no asset", R"([{"level_id": "a", "sublevel_ids": [{"sublevel_id": "listed_only"}]}])",
         "level 0 (\"a\"), sub-level 0: \"listed_only\" is not in the level asset table 'TestLevelAssets'"},
        {"a playable list", R"([{"level_id": "z", "sublevel_ids": [{"sublevel_id": "pack"}, {"sublevel_id": "dry"}]}])", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelsConfig config = Catalogue(Ids{"first"});
        config.SetName("Levels");
        // The table must be set before the JSON arrives, because the check takes place while the
        // value is applied. The name set above appears in the warning.
        config.SetAssetTable(table);
        Engine::LogCapture log;
        config.SetJsonToConfig("levels_config_list", c.value);
        if (c.fault.empty()) {
            EXPECT_EQ(config.Levels.at(0).LevelId, "z");
            EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u);
            continue;
        }
        EXPECT_EQ(config.Levels.size(), 1u);
        EXPECT_EQ(config.Levels.at(0).LevelId, "first");
        // Comparing the whole list of warnings demands exactly one, with exactly this wording.
        EXPECT_EQ(log.Lines(Engine::LogLevel::Warning),
                  Ids{"remote value 'levels_config_list' refused for LevelsConfig 'Levels': " + c.fault +
                      "; the authored catalogue stays"});
    }
}

// Module configs are bound and queued as plain configuration assets, as the loader configuration does:
// the game-core settings must still reach their own injection step, which wires the catalogue and so
// applies the remote values to it, checked against the settings' asset table.
TEST(LevelsConfig, RemoteValuesReachTheCatalogueOfGameCoreSettingsQueuedAsPlainAssets) {
    auto settings = std::make_shared<Zarvo::Meta::GameCore::GameCoreConfig>();
    settings->m_levelsConfig = std::make_shared<LevelsConfig>(Catalogue(Ids{"authored"}));
    settings->m_levelsConfigAddressable = std::make_shared<Game::LevelsConfigAddressable>();
    settings->m_levelsConfigAddressable->LevelInfos.push_back({"remote_1", false});
    // The table has to know "remote_1", or the remote catalogue would be refused and "authored"
    // would stay.
    settings->m_levelsConfigAddressable->Levels.emplace_back("0123456789abcdef0123456789abcdef");

    Engine::DiContainer container{"project"};
    container.BindInstance<Game::RemoteConfigValues>(std::make_shared<Game::RemoteConfigValues>(
        Game::RemoteConfigValues::FromJsonText(R"({"levels_config_list": [{"level_id": "remote", "sublevel_ids": [{"sublevel_id": "remote_1"}]}]})",
                                               "values")));
    Zarvo::Meta::Core::ConfigsInstaller::InstallBindings(container, {settings}, "test module");
    // Flushing runs the queued injections; the remote values were bound earlier so that they can
    // be found at this point.
    container.FlushInjectQueue();
    EXPECT_EQ(settings->LevelsConfig().GetLevelConfig(0).LevelId, "remote");
    EXPECT_EQ(settings->LevelsConfig().GetLevelConfig(0).SubLevels.at(0).SubLevelId, "remote_1");
}

TEST(LevelsConfig, ContentNamesTheFieldsAndTheRecordsDefaults) {
    // Authored content uses the field names themselves, unlike the snake_case remote form, but the
    // defaults agree: RepeatLevel is true and UseFade false when left out.
    const auto asset = Engine::ReadConfigAssetOrThrow(R"({
        "type": "LevelsConfig",
        "Levels": [
            {"LevelId": "first", "SubLevels": [{"SubLevelId": "wash", "UseFade": true}, {"SubLevelId": "dry"}]},
            {"LevelId": "second", "RepeatLevel": false, "SubLevels": [{"SubLevelId": "pack"}]}
        ]})",
                                                      "content/config/levels.json", nullptr);
    const auto* config = dynamic_cast<const LevelsConfig*>(asset.get());
    ASSERT_NE(config, nullptr);
    const std::vector<LevelsConfig::LevelConfig> expected = {{"first", true, {{"wash", true}, {"dry", false}}},
                                                            {"second", false, {{"pack", false}}}};
    EXPECT_EQ(config->Levels, expected);
    // Content that names no strategy leaves the pointer null, which selects cycling of the marked
    // levels.
    EXPECT_EQ(config->m_repeatLevelsConfig, nullptr);
}

TEST(LevelsConfigAddressable, IdsNameTheirParallelEntryExactly) {
    Game::LevelsConfigAddressable table;
    // The names hold a duplicate and a mixed-case id on purpose: the first match wins, and "dry"
    // must not find "Dry". The second "wash" has no partner in Levels, which is harmless because
    // it is not reached.
    table.LevelInfos = {{"wash", false}, {"Dry", true}, {"wash", true}};
    table.Levels = {Game::LevelsConfigAddressable::LevelReference("0000000000000000000000000000000a"),
                    Game::LevelsConfigAddressable::LevelReference("0000000000000000000000000000000b")};

    EXPECT_FALSE(table.GetLevelInfo("wash").NeedInstantiate) << "the first of two entries named alike";
    EXPECT_EQ(table.GetLevel("Dry").guid(), "0000000000000000000000000000000b");
    EXPECT_EQ(&table.GetLevel("wash"), &table.GetLevel("wash")) << "one entry, so one load, per id";
    EXPECT_THROW(table.GetLevelInfo("dry"), std::out_of_range);
    EXPECT_THROW(table.GetLevel("pack"), std::out_of_range);

    // Inserting at the front shifts the infos but not Levels, so "wash" now pairs with the second
    // reference.
    table.LevelInfos.insert(table.LevelInfos.begin(), {"spare", false});
    try {
        table.GetLevel("wash");  // now entry 1 of LevelInfos, but still fine
        table.LevelInfos.push_back({"late", false});
        // "late" is info 4 while Levels has two entries, so the lookup must throw instead of
        // reading past the end. The message check below also proves that this call threw and not
        // the one for "wash".
        table.GetLevel("late");
        ADD_FAILURE() << "an entry past the end of Levels was handed out";
    } catch (const std::out_of_range& error) {
        EXPECT_NE(std::string(error.what()).find("'late'"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace Tests::GameFlow
