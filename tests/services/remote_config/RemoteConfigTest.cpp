/*
 * Checks how remotely supplied text values reach the fields of config objects. Small config
 * classes declare a RemoteFieldTable that ties a key to a member and a parser;
 * RemoteConfigExtensions::SetJson and GetRemappedData use these keys to write and read the
 * members. RemoteConfigValues is the layer above: it holds key and text pairs read from a file or
 * set by hand, and applies them to a config directly or through a container. Throughout, a value
 * that does not parse must leave the field as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/di/DiContainer.h"
#include "services/remote_config/RemoteConfig.h"
#include "services/remote_config/RemoteConfigExtensions.h"
#include "services/remote_config/RemoteConfigValues.h"
#include "services/remote_config/RemoteFieldTable.h"
#include "services/remote_config/RemoteIntField.h"
#include "services/remote_config/RemoteIntListField.h"
#include "services/remote_config/RemoteJsonError.h"
#include "services/remote_config/RemoteStringField.h"

namespace Tests::RemoteConfig {
namespace {

using Game::RemoteConfigExtensions;
using Game::RemoteFieldTable;

// The defaults matter: a member missing from the remote JSON keeps them, so {"level": 8} becomes
// level 8 with multiplier 1.0.
struct MultiplierItem {
    int Level = 0;
    float Multiplier = 1.0f;
    friend bool operator==(const MultiplierItem&, const MultiplierItem&) = default;
};

// ReadMember leaves a member alone when its key is absent and accepts a number written as text,
// such as "1.5". Text that is no number, such as "x" for the level, makes the whole list be
// refused, not just this item. The path is passed along to ReadMember with each member.
void FromRemoteJson(const nlohmann::json& json, MultiplierItem& item, const std::string& path) {
    Game::RemoteJson::ReadMember(json, "level", item.Level, path);
    Game::RemoteJson::ReadMember(json, "multiplier", item.Multiplier, path);
}
// The multiplier goes through Write because a plain float would be widened to double: 0.1f would
// then come out as 0.10000000149011612 instead of the 0.1 that the tests expect.
nlohmann::json ToRemoteJson(const MultiplierItem& item) {
    return nlohmann::json{{"level", item.Level}, {"multiplier", Game::RemoteJson::Write(item.Multiplier)}};
}

// Shaped like the result screen's multiplier settings: a JSON list and an integer, a private field among them.
class MultipliersConfig : public Game::RemoteConfig {
public:
    const RemoteFieldTable& RemoteFields() const override {
        // Built on the first call and shared by all instances. That works because the table holds
        // pointers to members rather than addresses within one object. The order of the entries is
        // also the order in which GetConfigJson lists them.
        static const RemoteFieldTable table =
            RemoteFieldTable()
                .JsonField("m_levelMultipliersItems", &MultipliersConfig::m_levelMultipliersItems, "levels_config_list")
                .Field("m_showMultiplierEachLevel", &MultipliersConfig::m_showMultiplierEachLevel,
                       Game::RemoteIntField("show_multiplier_each_level"));
        return table;
    }
    int ShowMultiplierEachLevel() const { return m_showMultiplierEachLevel; }

    std::vector<MultiplierItem> m_levelMultipliersItems{{1, 2.0f}};
    // Left out of the table on purpose, so no remote key can reach it.
    int untagged = 9;

private:
    int m_showMultiplierEachLevel = 2;
};

// An integer tag on a boolean field.
class AccuracyConfig : public Game::RemoteConfig {
public:
    // The integer parser feeds a bool: 0 gives false and any other tested number, such as 2, gives
    // true. When listed, the field is written as true or false, not as a number.
    const RemoteFieldTable& RemoteFields() const override {
        static const RemoteFieldTable table = RemoteFieldTable().Field(
            "ShowAccuracyStage", &AccuracyConfig::ShowAccuracyStage, Game::RemoteIntField("show_accuracy_stage"));
        return table;
    }
    bool ShowAccuracyStage = true;
};

// Two fields under one key.
class TwinConfig : public Game::RemoteConfig {
public:
    // Both count and label answer to "shared", so one value is offered to an integer parser and a
    // string parser, and each decides for itself.
    const RemoteFieldTable& RemoteFields() const override {
        static const RemoteFieldTable table = RemoteFieldTable()
                                                  .Field("count", &TwinConfig::count, Game::RemoteIntField("shared"))
                                                  .Field("label", &TwinConfig::label, Game::RemoteStringField("shared"))
                                                  .Field("ids", &TwinConfig::ids, Game::RemoteIntListField("ids"));
        return table;
    }
    int count = 0;
    std::string label = "none";
    std::vector<std::int32_t> ids;
};

// Declares no table, so it covers the base class's behaviour: an empty listing and an empty map.
class PlainConfig : public Game::RemoteConfig {};

TEST(RemoteConfig, SetJsonAssignsWhatParsesAndLeavesTheRestAsAuthored) {
    MultipliersConfig config;
    // The return value is the number of fields that took the value: 1 for "3", then 0 for "three",
    // which leaves the earlier 3 in place.
    EXPECT_EQ(RemoteConfigExtensions::SetJson(config, "show_multiplier_each_level", "3"), 1u);
    EXPECT_EQ(config.ShowMultiplierEachLevel(), 3);
    EXPECT_EQ(RemoteConfigExtensions::SetJson(config, "show_multiplier_each_level", "three"), 0u);
    EXPECT_EQ(config.ShowMultiplierEachLevel(), 3);

    config.SetJsonToConfig("levels_config_list", R"([{"level": 4, "multiplier": "1.5"}, {"level": 8}])");
    // The new list replaces the authored {1, 2.0} instead of being added to it. The second item
    // has no multiplier in the JSON and so gets the default 1.0.
    EXPECT_EQ(config.m_levelMultipliersItems, (std::vector<MultiplierItem>{{4, 1.5f}, {8, 1.0f}}));
    // Blank text, JSON null, a wrongly typed member and cut-off JSON are each refused without an
    // exception, and the two items read above survive. Null in particular does not clear the list.
    for (const char* unreadable : {"   ", "", "null", "[{\"level\": \"x\"}]", "[{"}) {
        config.SetJsonToConfig("levels_config_list", unreadable);
        EXPECT_EQ(config.m_levelMultipliersItems.size(), 2u) << unreadable;
    }

    // Keys compare exactly; an unknown key changes nothing.
    EXPECT_EQ(RemoteConfigExtensions::SetJson(config, "Show_multiplier_each_level", "5"), 0u);
    // This is the C++ member's name, not a key in the table, so it matches nothing.
    EXPECT_EQ(RemoteConfigExtensions::SetJson(config, "untagged", "5"), 0u);
    EXPECT_EQ(config.ShowMultiplierEachLevel(), 3);
    EXPECT_EQ(config.untagged, 9);
}

TEST(RemoteConfig, EveryFieldUnderAKeyTakesTheValueItsOwnParserAccepts) {
    TwinConfig config;
    EXPECT_EQ(RemoteConfigExtensions::SetJson(config, "shared", "5"), 2u);
    EXPECT_EQ(config.count, 5);
    EXPECT_EQ(config.label, "5");
    // The value is a quoted JSON string. The integer parser refuses it, so count stays 5, while
    // the string parser strips the quotes; hence 1 field instead of 2.
    EXPECT_EQ(RemoteConfigExtensions::SetJson(config, "shared", "\"five\""), 1u);
    EXPECT_EQ(config.count, 5);
    EXPECT_EQ(config.label, "five");

    // Only the integer list lets a malformed value through to the caller.
    EXPECT_THROW(RemoteConfigExtensions::SetJson(config, "ids", "[1,"), Game::RemoteJsonError);
    // The exception leaves the list untouched: the 1 before the cut-off was not stored.
    EXPECT_TRUE(config.ids.empty());
}

TEST(RemoteConfig, ConfigJsonListsEachTaggedFieldWithItsCurrentValue) {
    AccuracyConfig accuracy;
    // Each line is the key, " - ", the value as JSON, then a space before the newline. The
    // trailing space is part of the expected text.
    EXPECT_EQ(accuracy.GetConfigJson(), "show_accuracy_stage - true \n");
    accuracy.SetJsonToConfig("show_accuracy_stage", "0");
    EXPECT_FALSE(accuracy.ShowAccuracyStage);
    EXPECT_EQ(accuracy.GetConfigJson(), "show_accuracy_stage - false \n");
    accuracy.SetJsonToConfig("show_accuracy_stage", "2");
    EXPECT_TRUE(accuracy.ShowAccuracyStage);

    MultipliersConfig multipliers;
    EXPECT_EQ(multipliers.GetConfigJson(),
              "levels_config_list - [{\"level\":1,\"multiplier\":2.0}] \nshow_multiplier_each_level - 2 \n");
    EXPECT_EQ(PlainConfig().GetConfigJson(), "");
}

TEST(RemoteConfig, RemappedDataMapsKeysToJsonAndRefusesASharedKey) {
    MultipliersConfig multipliers;
    // 0.1 has no exact float value, so this checks that the shortest readable form is written.
    multipliers.m_levelMultipliersItems = {{2, 0.1f}};
    const std::map<std::string, std::string> expected = {
        {"levels_config_list", "[{\"level\":2,\"multiplier\":0.1}]"}, {"show_multiplier_each_level", "2"}};
    EXPECT_EQ(RemoteConfigExtensions::GetRemappedData(multipliers), expected);
    EXPECT_TRUE(RemoteConfigExtensions::GetRemappedData(PlainConfig()).empty());

    try {
        // A map has room for one value per key, so two fields under "shared" must raise an error
        // instead of one silently replacing the other. The message has to name the key and both
        // fields, so that the clash can be found.
        RemoteConfigExtensions::GetRemappedData(TwinConfig());
        ADD_FAILURE() << "two fields under 'shared' gave one answer";
    } catch (const std::invalid_argument& error) {
        const std::string text = error.what();
        EXPECT_NE(text.find("'shared'"), std::string::npos) << text;
        EXPECT_NE(text.find("'count'"), std::string::npos) << text;
        EXPECT_NE(text.find("'label'"), std::string::npos) << text;
    }
}

TEST(RemoteConfigValues, ReadsAnObjectTakingNonStringValuesAsTheirJsonText) {
    const auto values = Game::RemoteConfigValues::FromJsonText(
        R"({"show_multiplier_each_level": 4, "title": "\"x\"", "levels_config_list": [{"level": 3}], "b": true})",
        "try.json");
    EXPECT_EQ(values.Find("show_multiplier_each_level"), "4");
    // A string value is stored without its JSON quoting, so the escaped text becomes "x" with its
    // own quotes kept. Other values are stored as compact JSON text, which is why the list loses
    // its spaces.
    EXPECT_EQ(values.Find("title"), "\"x\"");
    EXPECT_EQ(values.Find("levels_config_list"), "[{\"level\":3}]");
    EXPECT_EQ(values.Find("b"), "true");
    EXPECT_FALSE(values.Find("missing"));
    ASSERT_EQ(values.Values().size(), 4u);
    // The order is worth checking because nlohmann::json sorts object keys by default, which would
    // put "b" first.
    EXPECT_EQ(values.Values()[0].first, "show_multiplier_each_level") << "file order kept";

    // An array, a cut-off object and a bare string: valid JSON is not enough, the top level must
    // be an object. The rfind call with position 0 tests that the message starts with the source
    // name.
    for (const char* bad : {"[1]", "{", "\"text\""}) {
        try {
            Game::RemoteConfigValues::FromJsonText(bad, "try.json");
            ADD_FAILURE() << bad;
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()).rfind("try.json: ", 0), 0u) << error.what();
        }
    }
}

TEST(RemoteConfigValues, AKeyNoSettingCarriesIsNamedOnceAndTheOthersAreNot) {
    // Must exist before the text is parsed, because the warning is logged during FromJsonText and
    // not when the values are applied.
    Engine::LogCapture log;
    const auto values = Game::RemoteConfigValues::FromJsonText(
        R"({"levels_config_list": "[]", "show_multipler_each_level": "3", "repeat_levels_config": "[]"})", "try.json");
    EXPECT_EQ(log.Lines(Engine::LogLevel::Warning),
              std::vector<std::string>{"remote key 'show_multipler_each_level' from try.json is not the key of any "
                                       "remotely tunable setting; it is ignored"});
    // The unrecognised key is warned about but still stored; it is ignored only in the sense that
    // no setting reads it.
    EXPECT_EQ(values.Values().size(), 3u);
    const std::set<std::string> known = Game::RemoteConfigValues::KnownKeys();
    EXPECT_TRUE(known.contains("levels_config_list"));
    EXPECT_TRUE(known.contains("repeat_levels_config"));
}

TEST(RemoteConfigValues, AValueNestedTooDeepIsRefusedNamingTheSourceEvenUnderAnUnknownKey) {
    // The brackets are balanced, so the document is well-formed and its depth is the only reason
    // to refuse it. The refusal must arrive as an ordinary exception carrying the source name and
    // the limit of 128.
    const std::string deep = R"({"nobody_reads_this": )" + std::string(100000, '[') + std::string(100000, ']') + "}";
    try {
        Game::RemoteConfigValues::FromJsonText(deep, "deep.json");
        ADD_FAILURE() << "a document 100000 levels deep was taken";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find("deep.json: not JSON: "), std::string::npos) << error.what();
        EXPECT_NE(std::string(error.what()).find("nest deeper than 128 levels"), std::string::npos) << error.what();
    }
}

TEST(RemoteConfigValues, FromFileNamesTheFileItCannotUse) {
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "remote_config_values";
    std::filesystem::create_directories(dir);
    const std::string good = (dir / "good.json").string();
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // FromFile opens the file.
    std::ofstream(good) << R"({"show_multiplier_each_level": "6"})";
    EXPECT_EQ(Game::RemoteConfigValues::FromFile(good).Find("show_multiplier_each_level"), "6");

    const std::string missing = (dir / "missing.json").string();
    try {
        Game::RemoteConfigValues::FromFile(missing);
        ADD_FAILURE() << "a missing file was read";
    } catch (const std::invalid_argument& error) {
        EXPECT_NE(std::string(error.what()).find(missing), std::string::npos) << error.what();
    }
}

TEST(RemoteConfigValues, ApplyingReportsRefusedValuesAndCarriesOnPastAMalformedList) {
    Game::RemoteConfigValues values;
    // Set first, so that the error it causes comes before the valid value and the test can show
    // that applying carries on.
    values.Set("ids", "[1,");
    values.Set("shared", "x");  // the string field takes it, the integer field does not
    values.Set("unknown", "1");
    TwinConfig config;
    // Opened after the Set calls, so that only what ApplyTo logs is counted.
    Engine::LogCapture log;
    // Of the three values only "shared" lands, and only in label, giving 1. The malformed list
    // throws inside the config and is turned into a logged error, the integer field's refusal
    // becomes a warning, and "unknown" is passed over in silence.
    EXPECT_EQ(values.ApplyTo(config), 1u);
    EXPECT_EQ(config.label, "x");
    EXPECT_EQ(config.count, 0);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "remote value 'ids' not applied"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "remote value 'shared' does not parse"));
    EXPECT_FALSE(log.Contains("unknown")) << "keys the asset does not carry are none of its business";
}

TEST(RemoteConfigValues, AssetsPickUpTheValuesBoundInTheirContainer) {
    MultipliersConfig config;
    Engine::DiContainer empty{"empty"};
    // With no RemoteConfigValues bound, the call must do nothing and the authored 2 stays.
    config.ApplyRemoteValues(empty);
    EXPECT_EQ(config.ShowMultiplierEachLevel(), 2);

    Engine::DiContainer container{"project"};
    auto values = std::make_shared<Game::RemoteConfigValues>();
    values->Set("show_multiplier_each_level", "7");
    container.BindInstance<Game::RemoteConfigValues>(values);
    // The values are bound in the parent alone, so reading 7 below proves that the lookup climbs
    // from the scene to the project container. The child keeps a pointer to its parent and is
    // therefore declared after it, so that it is destroyed first.
    Engine::DiContainer child{"scene", &container};
    config.ApplyRemoteValues(child);
    EXPECT_EQ(config.ShowMultiplierEachLevel(), 7);
}

}  // namespace
}  // namespace Tests::RemoteConfig
