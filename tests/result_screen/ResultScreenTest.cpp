/*
 * Checks the data behind the result screen: which profit multiplier a level offers, how amounts
 * are shortened, how the try index is stored, and how attempts become stars and accuracy. The
 * rules are tested on plain objects without a scene, two of them as tables of named cases. Configs
 * are filled directly or through SetJsonToConfig, the path remote values take, and a LogCapture
 * counts the warnings that refused or empty entries must leave. The storage test alone needs a
 * container, with preferences kept in memory.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"
#include "engine/di/DiContainer.h"
#include "engine/prefs/MemoryPrefs.h"
#include "game_flow/LevelResultTracker.h"
#include "game_flow/LevelsConfig.h"
#include "meta/model/IStorage.h"
#include "meta/model/LoadDataCommand.h"
#include "meta/model/SaveDataCommand.h"
#include "meta/model/Storage.h"
#include "result_screen/GameStrings.h"
#include "result_screen/LevelMultipliersConfig.h"
#include "result_screen/ResultScreenData.h"
#include "result_screen/ResultScreenModule.h"

namespace {

using Engine::LogCapture;
using Engine::LogLevel;
using Zarvo::Meta::ResultScreen::GameStrings;
using Zarvo::Meta::ResultScreen::LevelMultipliersConfig;
using Zarvo::Meta::ResultScreen::LevelMultipliersItem;
using Zarvo::Meta::ResultScreen::ResultScreenData;
using Zarvo::Meta::ResultScreen::ResultScreenModule;

// The default of 1 offers a multiplier on each level past the list, so a test that leaves it out
// is not affected by skipped levels.
LevelMultipliersConfig Multipliers(std::vector<LevelMultipliersItem> items, int eachLevel = 1) {
    LevelMultipliersConfig config;
    config.m_levelMultipliersItems = std::move(items);
    config.m_showMultiplierEachLevel = eachLevel;
    return config;
}

struct MultiplierCase {
    const char* name;
    int eachLevel;
    int level;
    // Counts from 0; an index past the end of the list keeps its last multiplier.
    int tryIndex;
    // 1 stands for no offer, since multiplying by it changes nothing.
    int expected;
};

// Named in test listings by the case, not by its bytes.
void PrintTo(const MultiplierCase& c, std::ostream* os) { *os << c.name; }

class LevelMultiplierTest : public ::testing::TestWithParam<MultiplierCase> {};

// One listed entry, [{"level": 2, "multipliers": [3, 2]}]: the level itself by try, levels inside the
// listed range without an entry, and levels past it by the every-N-th rule (where the only entry is
// the one picked).
TEST_P(LevelMultiplierTest, PicksTheOfferForTheLevelAndTry) {
    const MultiplierCase& c = GetParam();
    const LevelMultipliersConfig config = Multipliers({{2, {3, 2}}}, c.eachLevel);
    EXPECT_EQ(config.GetLevelMultiplier(c.level, c.tryIndex), c.expected);
}

// The list ends at level 2. With a step of 2 the offer comes at levels 3 and 5 but not 4, so the
// step is counted from the first level past the list, not from level 0. A step of 0 turns the rule
// off however far the level is.
INSTANTIATE_TEST_SUITE_P(
    Offers, LevelMultiplierTest,
    ::testing::Values(MultiplierCase{"ListedLevelFirstTry", 1, 2, 0, 3}, MultiplierCase{"ListedLevelSecondTry", 1, 2, 1, 2},
                      MultiplierCase{"ListedLevelPastTheListKeepsTheLast", 1, 2, 5, 2},
                      MultiplierCase{"UnlistedLevelInsideTheRange", 1, 1, 0, 1},
                      MultiplierCase{"NextLevelPastTheList", 1, 3, 0, 3}, MultiplierCase{"NextLevelSecondTry", 1, 3, 1, 2},
                      MultiplierCase{"EverySecondLevelFirstPast", 2, 3, 0, 3},
                      MultiplierCase{"EverySecondLevelSkipsOne", 2, 4, 0, 1},
                      MultiplierCase{"EverySecondLevelOffersAgain", 2, 5, 0, 3},
                      MultiplierCase{"NeverPastTheListWithZero", 0, 3, 0, 1},
                      MultiplierCase{"NeverPastTheListWithZeroFurther", 0, 9, 0, 1}),
    [](const ::testing::TestParamInfo<MultiplierCase>& info) { return std::string(info.param.name); });

TEST(LevelMultipliers, AnEmptyListOffersNothing) {
    const LevelMultipliersConfig config = Multipliers({});
    for (int level = 0; level < 5; ++level) EXPECT_EQ(config.GetLevelMultiplier(level, 0), 1);
}

TEST(LevelMultipliers, AnEntryWithoutMultipliersOffersNothingAndSaysSo) {
    const LevelMultipliersConfig config = Multipliers({{1, {}}});
    LogCapture log;
    EXPECT_EQ(config.GetLevelMultiplier(1, 0), 1);
    EXPECT_EQ(config.GetLevelMultiplier(4, 2), 1) << "past the list the only entry is picked, and it is empty";
    // One warning for each query, whether the empty entry was found by its level or picked past
    // the list.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

TEST(LevelMultipliers, PastTheListTheEntryIsPickedAtRandomFromAll) {
    const LevelMultipliersConfig config = Multipliers({{0, {2}}, {1, {5}}});
    // The generator is shared, so a fixed seed keeps the draws the same on each run whatever used
    // it before. 64 draws are plenty for both entries to turn up.
    Engine::Random::Shared().Seed(7);
    bool sawTwo = false;
    bool sawFive = false;
    for (int i = 0; i < 64; ++i) {
        const int offer = config.GetLevelMultiplier(10, 0);
        ASSERT_TRUE(offer == 2 || offer == 5) << offer;
        sawTwo = sawTwo || offer == 2;
        sawFive = sawFive || offer == 5;
    }
    EXPECT_TRUE(sawTwo && sawFive);
}

// The multipliers and the level catalogue share the remote key "levels_config_list": each refuses the
// other's shape with a warning and keeps what it had.
TEST(LevelMultipliers, TheSharedRemoteKeyTakesOnlyValuesOfItsOwnShape) {
    LevelMultipliersConfig multipliers = Multipliers({{1, {3, 2}}});
    Game::LevelsConfig catalogue;
    // A non-empty starting value on both sides, so that "kept what it had" can be told apart from
    // "was cleared".
    catalogue.Levels = {{"kitchen", false, {{"kitchen_floor", false}}, 0}};
    const std::string multipliersValue = R"([{"level": 2, "multipliers": [4]}])";
    const std::string catalogueValue =
        R"([{"level_id": "attic", "repeat_level": true, "sublevel_ids": [{"sublevel_id": "dusty_box", "use_fade": false}]}])";

    LogCapture log;
    multipliers.SetJsonToConfig("levels_config_list", catalogueValue);
    catalogue.SetJsonToConfig("levels_config_list", multipliersValue);
    EXPECT_EQ(multipliers.m_levelMultipliersItems, (std::vector<LevelMultipliersItem>{{1, {3, 2}}}));
    ASSERT_EQ(catalogue.Levels.size(), 1u);
    EXPECT_EQ(catalogue.Levels[0].LevelId, "kitchen");
    // One warning from each config. The count is still 2 after the matching values below, so
    // accepting a value logs nothing.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);

    multipliers.SetJsonToConfig("levels_config_list", multipliersValue);
    catalogue.SetJsonToConfig("levels_config_list", catalogueValue);
    EXPECT_EQ(multipliers.m_levelMultipliersItems, (std::vector<LevelMultipliersItem>{{2, {4}}}));
    ASSERT_EQ(catalogue.Levels.size(), 1u);
    EXPECT_EQ(catalogue.Levels[0].LevelId, "attic");
    EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
}

TEST(LevelMultipliers, ARemoteEntryWithoutMultipliersIsRefused) {
    LevelMultipliersConfig multipliers = Multipliers({{1, {3}}});
    LogCapture log;
    multipliers.SetJsonToConfig("levels_config_list", R"([{"level": 2, "multipliers": []}])");
    // One bad entry must not wipe the list: the refused value leaves the earlier entry as it was.
    EXPECT_EQ(multipliers.m_levelMultipliersItems, (std::vector<LevelMultipliersItem>{{1, {3}}}));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    multipliers.SetJsonToConfig("show_multiplier_each_level", "3");
    EXPECT_EQ(multipliers.m_showMultiplierEachLevel, 3);
}

struct MoneyCase {
    const char* name;
    int amount;
    const char* expected;
};

// Named in test listings by the case, not by its bytes.
void PrintTo(const MoneyCase& c, std::ostream* os) { *os << c.name; }

class MoneyShortFormTest : public ::testing::TestWithParam<MoneyCase> {};

TEST_P(MoneyShortFormTest, WritesTheAmountInShortForm) {
    EXPECT_EQ(GameStrings::GetMoneyShortVariant(GetParam().amount, "0"), GetParam().expected);
}

// Amounts from a thousand up keep three significant digits: 1500 gives 1.50, 25300 gives 25.3,
// 123456 gives 123. The name is chosen before rounding, which is why 999999 reads "1000 k" and not
// "1.00 m". Names longer than three letters are cut, as "billion" to "bil", and negative amounts
// are not shortened at all.
INSTANTIATE_TEST_SUITE_P(
    Amounts, MoneyShortFormTest,
    ::testing::Values(MoneyCase{"Zero", 0, "0"}, MoneyCase{"Small", 50, "50"}, MoneyCase{"JustUnderAThousand", 999, "999"},
                      MoneyCase{"AThousand", 1000, "1.00 k"}, MoneyCase{"ThousandsWithDecimals", 1500, "1.50 k"},
                      MoneyCase{"TensOfThousands", 25300, "25.3 k"}, MoneyCase{"HundredsOfThousands", 123456, "123 k"},
                      MoneyCase{"RoundsUpToAThousandK", 999999, "1000 k"}, MoneyCase{"Millions", 2500000, "2.50 m"},
                      MoneyCase{"BillionsCutToThreeLetters", 1500000000, "1.50 bil"},
                      MoneyCase{"NegativeInFull", -25000, "-25000"}),
    [](const ::testing::TestParamInfo<MoneyCase>& info) { return std::string(info.param.name); });

TEST(MoneyShortForm, TheNamesRunFromThousandsToCentillion) {
    EXPECT_EQ(GameStrings::NUMBERS_NAMES.front(), "k");
    // The index is the power of a thousand less one: 1000^3 is a billion, at index 2.
    EXPECT_EQ(GameStrings::NUMBERS_NAMES[2], "billion");
    EXPECT_EQ(GameStrings::NUMBERS_NAMES.back(), "centillion");
}

TEST(ResultScreenModule, ShowArgsHaveTheirTextForm) {
    ResultScreenModule::ShowArgs args;
    args.MinAccuracy = 0;
    args.MaxAccuracy = 100;
    args.CurrentAccuracy = 87.5f;
    args.AllStarsCount = 3;
    args.AtarsCount = 2;
    args.SoftMoneyProfit = 60;
    args.CompletedLevelIndex = 4;
    // Field names appear in the text exactly as they are spelled in the struct, and whole floats
    // are written without decimals.
    EXPECT_EQ(args.ToString(),
              "[ResultScreenModule.ShowArgs MinAccuracy=0 MaxAccuracy=100 CurrentAccuracy=87.5 AllStarsCount=3 "
              "AtarsCount=2 SoftMoneyProfit=60 CompletedLevelIndex=4]");
}

// The try index is saved as it changes, so a declined offer is remembered over a restart.
TEST(ResultScreenData, TheTryIndexIsStoredWheneverItChanges) {
    Engine::MemoryPrefs prefs;
    Engine::DiContainer container{"result data test"};
    container.BindInstance<Engine::IPrefs>(prefs);
    container.Bind<Zarvo::Meta::Core::IStorage>().To<Zarvo::Meta::Core::Storage>().AsSingle();
    container.BindFactory<Zarvo::Meta::Core::SaveDataCommand, Zarvo::Meta::Core::SaveDataCommand::Factory>();
    container.BindFactory<Zarvo::Meta::Core::LoadDataCommand, Zarvo::Meta::Core::LoadDataCommand::Factory>();
    // Makes a new object on each call, so the value it reports has come through storage and not
    // from the object that was changed.
    const auto load = [&] {
        auto data = std::make_shared<ResultScreenData>();
        container.Inject(*data);
        data->Load();
        return data;
    };

    auto data = load();
    // Loading with nothing stored writes the default straight away, under the type's full name as
    // key.
    EXPECT_EQ(prefs.GetString(ResultScreenData::kFullTypeName), "{\n  \"ProfitMultiplierTryIndex\": 0\n}");
    data->SetProfitMultiplierTryIndex(1);
    data->SetProfitMultiplierTryIndex(2);
    EXPECT_EQ(load()->ProfitMultiplierTryIndex(), 2);
    // Going back to the default must be stored too, or the earlier 2 would return at the next
    // load.
    data->SetProfitMultiplierTryIndex(0);
    EXPECT_EQ(load()->ProfitMultiplierTryIndex(), 0);
}

// Stars by failed attempts in the level; accuracy as the mean grade of its won sub-levels.
TEST(LevelResultTracker, StarsAndAccuracyFollowTheAttempts) {
    Game::LevelResultTracker tracker;
    tracker.OnSubLevelWon();
    tracker.OnSubLevelWon();
    // No failures: three stars, and both wins are graded 100, so the mean is 100.
    Game::LevelResultSummary clean = tracker.TakeSummary(0, 50);
    EXPECT_EQ(clean.StarsCount, 3);
    EXPECT_EQ(clean.AllStarsCount, 3);
    EXPECT_FLOAT_EQ(clean.Accuracy, 100.0f);
    EXPECT_EQ(clean.CoinReward, 50);

    tracker.OnSubLevelFailed();
    tracker.OnSubLevelWon();  // 100 / 2
    // A reported score takes the place of the attempt-based grade for the win that follows it, so
    // it has to come before OnSubLevelWon.
    tracker.ReportScore(80);
    tracker.OnSubLevelWon();  // 80
    Game::LevelResultSummary slip = tracker.TakeSummary(1, 60);
    EXPECT_EQ(slip.StarsCount, 2);
    // (50 + 80) / 2 = 65. The single failure costs one star and halves only the sub-level it
    // happened in.
    EXPECT_FLOAT_EQ(slip.Accuracy, 65.0f);
    EXPECT_EQ(slip.CompletedLevelIndex, 1);

    tracker.OnSubLevelFailed();
    tracker.OnSubLevelFailed();
    tracker.OnSubLevelWon();
    // Two failures leave one star.
    EXPECT_EQ(tracker.TakeSummary(2, -5).StarsCount, 1);
    EXPECT_EQ(tracker.TakeSummary(3, -5).StarsCount, 3) << "taking the summary starts the next level's count";
    // A negative reward is raised to 0 in the summary.
    EXPECT_EQ(tracker.TakeSummary(3, -5).CoinReward, 0);
}

}  // namespace
