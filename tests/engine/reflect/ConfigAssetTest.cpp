/*
 * Checks the path from JSON text to a config asset and back. The fixture registers three assets
 * under their GUIDs in a fake resolver and owns an error collector, and ReadConfigAsset gets both
 * along with the text. Successful reads are compared field by field or written again with
 * WriteConfigAsset. Failed reads must return null and leave entries in the collector, so the
 * messages, the JSON paths and their order are part of what is tested. The collector is not
 * cleared between reads, which means that errors add up within one test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <ostream>
#include <string>

#include "engine/reflect/ConfigAsset.h"
#include "engine/reflect/ContentError.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/engine/reflect/ReflectTestTypes.h"

namespace {

using namespace ReflectTest;
using Engine::Color;
using Engine::ContentErrors;
using Engine::Keyframe;
using Engine::Vector2;
using Engine::Vector3;
using Engine::Vector4;

// GUIDs must be 32 lower-case hex digits. The MalformedGuid case below shows the same digits in
// upper case being refused.
constexpr const char* kEasyGuid = "0123456789abcdef0123456789abcdef";
constexpr const char* kHardGuid = "fedcba9876543210fedcba9876543210";
constexpr const char* kOtherGuid = "00000000000000000000000000000abc";
// Well formed but not registered in the fixture, so it gets past the format check and fails at the
// lookup.
constexpr const char* kMissingGuid = "11111111111111111111111111111111";

// GoogleTest builds a new fixture for each test, so errors starts empty and assets changed by one
// test do not reach another.
class ConfigAssetTest : public ::testing::Test {
protected:
    ConfigAssetTest() {
        easy = std::make_shared<RtEasy>();
        // The GUID is needed twice. Writing has no resolver and takes it from the asset itself,
        // while reading looks it up under the key given to AddConfig. If the two differed, a
        // written reference would not find its way back.
        easy->SetGuid(kEasyGuid);
        easy->m_label = "easy";
        hard = std::make_shared<RtHard>();
        hard->SetGuid(kHardGuid);
        hard->m_label = "hard";
        other = std::make_shared<RtOther>();
        other->SetGuid(kOtherGuid);
        assets.AddConfig(kEasyGuid, easy);
        assets.AddConfig(kHardGuid, hard);
        assets.AddConfig(kOtherGuid, other);
    }

    // Returns null when reading fails and also when the asset is of another type. Tests that
    // expect success therefore print the collected errors with their assertion.
    std::shared_ptr<RtKitchenSink> Read(const std::string& text) {
        // The text is passed in directly, and the path is the name that errors will carry.
        auto asset = Engine::ReadConfigAsset(text, "cfg/sink.json", &assets, errors);
        return std::dynamic_pointer_cast<RtKitchenSink>(asset);
    }

    FakeAssets assets;
    ContentErrors errors;
    // Tests compare references against these pointers, so a reader that made copies would be
    // noticed.
    std::shared_ptr<RtEasy> easy;
    std::shared_ptr<RtHard> hard;
    std::shared_ptr<RtOther> other;
};

// Uses EXPECT throughout, so a single run lists all differing fields. A field added to
// RtKitchenSink has to be added here too, or the round trip will not notice its loss.
void ExpectSameSink(const RtKitchenSink& a, const RtKitchenSink& b) {
    EXPECT_EQ(a.m_version, b.m_version);
    EXPECT_EQ(a.m_flag, b.m_flag);
    EXPECT_EQ(a.m_count, b.m_count);
    EXPECT_EQ(a.m_big, b.m_big);
    EXPECT_EQ(a.m_small, b.m_small);
    // An exact comparison: the written digits must bring back the very same float, not one close
    // to it.
    EXPECT_EQ(a.m_ratio, b.m_ratio);
    EXPECT_EQ(a.m_precise, b.m_precise);
    EXPECT_EQ(a.m_title, b.m_title);
    EXPECT_EQ(a.m_ease, b.m_ease);
    EXPECT_EQ(a.m_v2, b.m_v2);
    EXPECT_EQ(a.m_v3, b.m_v3);
    EXPECT_EQ(a.m_v4, b.m_v4);
    EXPECT_EQ(a.m_tint, b.m_tint);
    EXPECT_EQ(a.m_exactTint, b.m_exactTint);
    EXPECT_EQ(a.m_curve.keys(), b.m_curve.keys());
    EXPECT_EQ(a.m_delay, b.m_delay);
    EXPECT_EQ(a.m_spawns, b.m_spawns);
    EXPECT_EQ(a.m_ints, b.m_ints);
    EXPECT_EQ(a.m_grid, b.m_grid);
    EXPECT_EQ(a.m_tunings, b.m_tunings);
    EXPECT_EQ(a.m_eases, b.m_eases);
    EXPECT_EQ(a.m_tuning, b.m_tuning);
    // Shared pointers compare by address, so this asks for the same asset object, not an equal
    // one.
    EXPECT_EQ(a.m_difficulty, b.m_difficulty);
    EXPECT_EQ(a.m_difficulties, b.m_difficulties);
    EXPECT_EQ(a.m_other, b.m_other);
}

// The text also uses the looser spellings that a person may write: 3.0 for an integer, a number
// for an enum, curve keys out of order and a colour object without alpha.
TEST_F(ConfigAssetTest, ReadsEveryFieldKindFromAuthoredJson) {
    auto sink = Read(R"({
        "type": "RtKitchenSink",
        "m_version": 4,
        "m_flag": true,
        "m_count": 3.0,
        "m_big": 9000000000,
        "m_small": 255,
        "m_ratio": 0.3,
        "m_precise": 0.1,
        "m_title": "Nail",
        "m_ease": 5,
        "m_v2": [1, 2],
        "m_v3": [1, 2, 3],
        "m_v4": [1, 2, 3, 4],
        "m_tint": "#FF000080",
        "m_exactTint": {"r": 0.25, "g": 0.5, "b": 0.75},
        "m_curve": [{"time": 1, "value": 2, "outTangent": "Infinity"}, {"time": 0, "value": 1}],
        "m_delay": {"min": 0.5, "max": 1.5},
        "m_spawns": {"min": 2, "max": 4},
        "m_ints": [1, 2, 3],
        "m_grid": [[1], [], [2, 3]],
        "m_tunings": [{"m_level": 1}, {"m_speed": 2, "m_ease": "Smooth", "m_tags": ["a", "b"]}],
        "m_eases": ["Step", "Linear"],
        "m_tuning": {"m_level": 7},
        "m_difficulty": "0123456789abcdef0123456789abcdef",
        "m_difficulties": ["fedcba9876543210fedcba9876543210", null, "0123456789abcdef0123456789abcdef"],
        "m_other": "00000000000000000000000000000abc"
    })");
    ASSERT_TRUE(sink) << errors.ToString();
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(sink->m_version, 4);
    EXPECT_TRUE(sink->m_flag);
    // A whole number with a decimal point counts as an integer. The FractionalInt case shows 2.5
    // being refused.
    EXPECT_EQ(sink->m_count, 3);
    // 9,000,000,000 is above the 32-bit limit of 2,147,483,647, so a narrower type on the way
    // would spoil it.
    EXPECT_EQ(sink->m_big, 9000000000LL);
    // The highest value allowed. The IntOutOfRange case fails at 256.
    EXPECT_EQ(sink->m_small, 255);
    EXPECT_EQ(sink->m_ratio, 0.3f);
    EXPECT_EQ(sink->m_precise, 0.1);
    EXPECT_EQ(sink->m_title, "Nail");
    // The number 5 stands for Step, while 3 is refused in the BadEnumValue case, so a number has
    // to match a declared value and not just fall between two.
    EXPECT_EQ(sink->m_ease, RtEase::Step);
    EXPECT_EQ(sink->m_v2, Vector2(1, 2));
    EXPECT_EQ(sink->m_v3, Vector3(1, 2, 3));
    EXPECT_EQ(sink->m_v4, Vector4(1, 2, 3, 4));
    // Hex 80 is 128, which makes alpha 128/255, or about 0.502, not exactly one half.
    EXPECT_EQ(sink->m_tint, Color(1.0f, 0.0f, 0.0f, 128 / 255.0f));
    // Alpha may be left out and becomes 1. The colour channels may not: ColourMissingChannel fails
    // without "b".
    EXPECT_EQ(sink->m_exactTint, Color(0.25f, 0.5f, 0.75f, 1.0f));
    ASSERT_EQ(sink->m_curve.length(), 2);
    // The file lists time 1 before time 0, so the keys were sorted by time. Tangents that are not
    // given become 0.
    EXPECT_EQ(sink->m_curve[0], (Keyframe{0, 1, 0, 0}));
    EXPECT_EQ(sink->m_curve[1].time, 1.0f);
    // JSON has no number for infinity, so the tangent is spelled as the string "Infinity" both in
    // reading and in writing.
    EXPECT_TRUE(std::isinf(sink->m_curve[1].outTangent));
    EXPECT_EQ(sink->m_delay, (Engine::FloatRange{0.5f, 1.5f}));
    EXPECT_EQ(sink->m_spawns, (Engine::IntRange{2, 4}));
    EXPECT_EQ(sink->m_ints, (std::vector<int>{1, 2, 3}));
    // The empty inner list keeps its place. Dropping it would shift [2, 3] from index 2 to index
    // 1.
    EXPECT_EQ(sink->m_grid, (std::vector<std::vector<float>>{{1}, {}, {2, 3}}));
    ASSERT_EQ(sink->m_tunings.size(), 2u);
    // Only m_level was given, so the other members of the record keep their own defaults, such as
    // a speed of 1.
    EXPECT_EQ(sink->m_tunings[0], (RtTuning{1, 1.0f, RtEase::Linear, {}}));
    EXPECT_EQ(sink->m_tunings[1], (RtTuning{0, 2.0f, RtEase::Smooth, {"a", "b"}}));
    EXPECT_EQ(sink->m_eases, (std::vector<RtEase>{RtEase::Step, RtEase::Linear}));
    EXPECT_EQ(sink->m_tuning.m_level, 7);
    // An abstract-typed field holds whichever concrete kind the GUID names.
    EXPECT_EQ(sink->m_difficulty, easy);
    ASSERT_EQ(sink->m_difficulties.size(), 3u);
    EXPECT_EQ(sink->m_difficulties[0], hard);
    EXPECT_EQ(sink->m_difficulties[0]->Level(), 3);
    // A null reference stays in the list as an empty slot, so later entries keep their positions.
    EXPECT_EQ(sink->m_difficulties[1], nullptr);
    EXPECT_EQ(sink->m_difficulties[2], easy);
    EXPECT_EQ(sink->m_other, other);
}

TEST_F(ConfigAssetTest, FieldsMissingFromTheFileKeepTheirDefaults) {
    auto sink = Read(R"({"type": "RtKitchenSink", "m_count": 2})");
    ASSERT_TRUE(sink) << errors.ToString();
    EXPECT_EQ(sink->m_count, 2);
    EXPECT_EQ(sink->m_version, 1);
    // The whole m_tuning record is absent, yet its members hold their defaults and not zeros.
    EXPECT_EQ(sink->m_tuning.m_speed, 1.0f);
}

TEST_F(ConfigAssetTest, WrittenJsonReadsBackIntoAnEqualObject) {
    RtKitchenSink original;
    original.m_version = 9;
    original.m_flag = true;
    original.m_count = -42;
    // Minus 2 to the 40th is -1,099,511,627,776, which needs more than 32 bits and a sign.
    original.m_big = -(1LL << 40);
    original.m_small = 7;
    original.m_ratio = 0.1f;
    // One third has no short decimal form, so the writer has to print enough digits to restore the
    // exact double.
    original.m_precise = 1.0 / 3.0;
    // The quote and the backslash need escaping, and the accented letter takes more than one byte
    // in UTF-8.
    original.m_title = "quote \" and \\ and ünïcode";
    original.m_ease = RtEase::Smooth;
    original.m_v2 = {0.1f, -2.5f};
    // A very small value and one close to the largest float, about 3.4028e38, need the exponent to
    // survive the trip.
    original.m_v3 = {1e-7f, 3.4e38f, -0.0f};
    original.m_v4 = {1, 2, 3, 4};
    original.m_tint = Color(0.3f, 0.1f, 0.7f, 0.9f);  // not a multiple of 1/255: needs the object form
    // Built from bytes, so its channels are exact multiples of 1/255 and the hex form loses
    // nothing: 255, 128, 0, 255 becomes #FF8000FF.
    original.m_exactTint = Color(Engine::Color32(255, 128, 0, 255));
    original.m_curve = Engine::AnimationCurve(
        {Keyframe{0, 0, 0, 1.5f}, Keyframe{0.5f, 1, std::numeric_limits<float>::infinity(), -2}, Keyframe{1, 0, 0, 0}});
    original.m_delay = {0.25f, 0.75f};
    original.m_spawns = {-3, 12};
    original.m_ints = {5, 4, 3};
    original.m_grid = {{0.5f}, {}, {1.25f, 2.5f}};
    original.m_tunings = {RtTuning{2, 0.5f, RtEase::Step, {"x"}}, RtTuning{}};
    original.m_eases = {RtEase::Smooth, RtEase::Step};
    original.m_tuning = RtTuning{3, 4.5f, RtEase::Smooth, {"p", "q"}};
    original.m_difficulty = hard;
    original.m_difficulties = {easy, nullptr, hard};
    original.m_other = other;

    const std::string text = Engine::WriteConfigAsset(original);
    auto back = Read(text);
    ASSERT_TRUE(back) << errors.ToString() << "\n" << text;
    ExpectSameSink(original, *back);
    // And the text is stable: writing what was read gives the same file.
    EXPECT_EQ(Engine::WriteConfigAsset(*back), text);

    // The forms a designer would write by hand: type first, enum names, short floats, hex colours, GUIDs.
    auto has = [&text](const std::string& part) { return text.find(part) != std::string::npos; };
    // Matching at position 0 pins the start of the file: the type comes first, then m_version,
    // indented by two spaces.
    EXPECT_EQ(text.rfind("{\n  \"type\": \"RtKitchenSink\",\n  \"m_version\": 9,", 0), 0u) << text;
    EXPECT_TRUE(has("\"m_ease\": \"Smooth\"")) << text;
    // The comma is part of the match, so the number has to end after 0.1. The float widened to a
    // double would print as 0.10000000149 and fail.
    EXPECT_TRUE(has("\"m_ratio\": 0.1,")) << text;
    EXPECT_TRUE(has("\"m_exactTint\": \"#FF8000FF\"")) << text;
    EXPECT_TRUE(has("\"m_tint\": {")) << text;
    EXPECT_TRUE(has("\"inTangent\": \"Infinity\"")) << text;
    EXPECT_TRUE(has(std::string("\"m_difficulty\": \"") + kHardGuid + "\"")) << text;
}

TEST_F(ConfigAssetTest, ExpectedTypeAcceptsDerivedTypesAndFillsInAMissingTypeKey) {
    auto asset = Engine::ReadConfigAsset(R"({"type": "RtHard", "m_lives": 2})", "cfg/hard.json", &assets, errors,
                                         "RtDifficulty");
    ASSERT_TRUE(asset) << errors.ToString();
    EXPECT_EQ(std::dynamic_pointer_cast<RtHard>(asset)->m_lives, 2);

    // There is no "type" in this text, so the expected type decides what is created. Without one,
    // the same omission is an error, as the MissingType case shows.
    auto untyped = Engine::ReadConfigAsset(R"({"m_x": 5})", "cfg/other.json", &assets, errors, "RtOther");
    ASSERT_TRUE(untyped) << errors.ToString();
    EXPECT_EQ(std::dynamic_pointer_cast<RtOther>(untyped)->m_x, 5);
}

TEST_F(ConfigAssetTest, ThrowingVariantCarriesTheErrors) {
    try {
        Engine::ReadConfigAssetOrThrow(R"({"type": "RtOther", "m_x": "five"})", "cfg/x.json", &assets);
        // Reached only when nothing was thrown. An exception of a different type is not caught
        // here and fails the test through GoogleTest.
        FAIL() << "expected a ContentException";
    } catch (const Engine::ContentException& e) {
        ASSERT_EQ(e.errors().size(), 1u);
        EXPECT_EQ(e.errors().entries()[0].jsonPath, "/m_x");
        EXPECT_NE(std::string(e.what()).find("cfg/x.json: /m_x: expected an integer"), std::string::npos);
    }
}

struct BrokenConfig {
    const char* name;
    std::string text;
    std::string expected;  // a substring of the one error's ToString()
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BrokenConfig. Without it, a failure would show the parameter as raw bytes.
void PrintTo(const BrokenConfig& c, std::ostream* os) { *os << c.name; }

// Joins the fixture, with its assets and collector, to the table of parameters below.
class ConfigAssetErrorTest : public ConfigAssetTest, public ::testing::WithParamInterface<BrokenConfig> {};

TEST_P(ConfigAssetErrorTest, ReportsOneErrorNamingFilePathAndExpectation) {
    const BrokenConfig& c = GetParam();
    auto asset = Engine::ReadConfigAsset(c.text, "cfg/broken.json", &assets, errors);
    EXPECT_EQ(asset, nullptr);
    // Exactly one entry: a single mistake must not bring follow-up errors with it. The null result
    // above shows that no half-filled asset is handed out.
    ASSERT_EQ(errors.size(), 1u) << errors.ToString();
    EXPECT_NE(errors.ToString().find(c.expected), std::string::npos) << errors.ToString();
}

// An unfinished object ending in a comma, so each user has to add at least one field and the
// closing brace.
const std::string kSink = R"({"type": "RtKitchenSink", )";

// Each row gives a name, the text and the expected part of the error. The names become part of the
// test names, so they must be unique and hold only letters, digits or underscores. Paths count
// list positions from 0: in [[1], [2, true]] the bad value is the second element of the second
// list, hence /m_grid/1/1.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ConfigAssetErrorTest,
    ::testing::Values(
        BrokenConfig{"MalformedJson", R"({"type": )", "cfg/broken.json: /: malformed JSON"},
        BrokenConfig{"NotAnObject", R"([1, 2])", "cfg/broken.json: /: expected an object"},
        BrokenConfig{"MissingType", R"({"m_x": 1})", "cfg/broken.json: /: missing \"type\""},
        BrokenConfig{"UnknownType", R"({"type": "RtNope"})", "cfg/broken.json: /type: unknown asset type 'RtNope'"},
        BrokenConfig{"ComponentIsNotAnAsset", R"({"type": "RtDoor"})", "/type: unknown asset type 'RtDoor'"},
        BrokenConfig{"AbstractType", R"({"type": "RtDifficulty"})", "/type: asset type RtDifficulty is abstract"},
        BrokenConfig{"UnknownField", kSink + R"("m_nope": 1})",
                     "cfg/broken.json: /m_nope: asset type RtKitchenSink has no field 'm_nope'"},
        BrokenConfig{"WrongKind", kSink + R"("m_ratio": "deep"})",
                     "cfg/broken.json: /m_ratio: expected a number, got \"deep\""},
        BrokenConfig{"BoolFromNumber", kSink + R"("m_flag": 1})", "/m_flag: expected true or false, got 1"},
        BrokenConfig{"FractionalInt", kSink + R"("m_count": 2.5})", "/m_count: expected an integer in"},
        BrokenConfig{"IntOutOfRange", kSink + R"("m_small": 256})", "/m_small: expected an integer in 0..255, got 256"},
        BrokenConfig{"BadEnumName", kSink + R"("m_ease": "Fast"})",
                     "/m_ease: expected one of Linear, Smooth, Step (RtEase), got \"Fast\""},
        BrokenConfig{"BadEnumValue", kSink + R"("m_ease": 3})", "/m_ease: expected one of Linear, Smooth, Step"},
        BrokenConfig{"ShortVector", kSink + R"("m_v3": [1, 2]})", "/m_v3: expected an array of 3 numbers, got [1,2]"},
        BrokenConfig{"BadColour", kSink + R"("m_tint": "#GG0000"})", "/m_tint: expected a colour"},
        BrokenConfig{"ColourMissingChannel", kSink + R"("m_tint": {"r": 1, "g": 1}})",
                     "/m_tint: colour is missing \"b\""},
        BrokenConfig{"DuplicateKeyTime", kSink + R"("m_curve": [{"time": 1, "value": 0}, {"time": 1, "value": 2}]})",
                     "/m_curve/1/time: two keys at time 1"},
        BrokenConfig{"KeyWithoutValue", kSink + R"("m_curve": [{"time": 1}]})",
                     "/m_curve/0: a keyframe needs \"time\" and \"value\""},
        BrokenConfig{"RangeExtraKey", kSink + R"("m_delay": {"min": 1, "mid": 2}})",
                     "/m_delay/mid: a range has only \"min\" and \"max\""},
        BrokenConfig{"NestedRecordField", kSink + R"("m_tunings": [{"m_level": 1}, {"m_speed": "x"}]})",
                     "/m_tunings/1/m_speed: expected a number, got \"x\""},
        BrokenConfig{"NestedListElement", kSink + R"("m_grid": [[1], [2, true]]})",
                     "/m_grid/1/1: expected a number, got true"},
        BrokenConfig{"RecordUnknownField", kSink + R"("m_tuning": {"m_levle": 1}})",
                     "/m_tuning/m_levle: record type RtTuning has no field 'm_levle'"},
        BrokenConfig{"MalformedGuid", kSink + R"("m_difficulty": "0123456789ABCDEF0123456789ABCDEF"})",
                     "/m_difficulty: expected the GUID of a RtDifficulty (32 lower-case hex digits), got "
                     "\"0123456789ABCDEF0123456789ABCDEF\""},
        BrokenConfig{"MissingAsset", kSink + R"("m_difficulty": "11111111111111111111111111111111"})",
                     "/m_difficulty: no asset with GUID 11111111111111111111111111111111"},
        BrokenConfig{"WrongAssetType", kSink + R"("m_difficulty": "00000000000000000000000000000abc"})",
                     "/m_difficulty: asset 00000000000000000000000000000abc is a RtOther, expected a RtDifficulty"},
        BrokenConfig{"WrongAssetTypeInList", kSink + R"("m_difficulties": [null, "00000000000000000000000000000abc"]})",
                     "/m_difficulties/1: asset 00000000000000000000000000000abc is a RtOther"}),
    [](const ::testing::TestParamInfo<BrokenConfig>& info) { return std::string(info.param.name); });

// Four different mistakes sit in one text: a wrong kind, an unknown field, a bad value inside a
// nested record and an unknown GUID. Reading goes on after each of them.
TEST_F(ConfigAssetTest, ReportsEveryErrorOfAFileNotJustTheFirst) {
    auto sink = Read(kSink + R"("m_ratio": "deep", "m_nope": 1, "m_tunings": [{"m_speed": "x"}],
                                "m_difficulty": ")" +
                     kMissingGuid + R"("})");
    EXPECT_EQ(sink, nullptr);
    ASSERT_EQ(errors.size(), 4u) << errors.ToString();
    // The errors follow the order of the keys in the text, with the unknown field in its place and
    // not collected at the end.
    EXPECT_EQ(errors.entries()[0].jsonPath, "/m_ratio");
    EXPECT_EQ(errors.entries()[1].jsonPath, "/m_nope");
    EXPECT_EQ(errors.entries()[2].jsonPath, "/m_tunings/0/m_speed");
    EXPECT_EQ(errors.entries()[3].jsonPath, "/m_difficulty");
    for (const auto& e : errors.entries()) EXPECT_EQ(e.file, "cfg/sink.json");
}

// A null resolver is a legal argument. A reference that then cannot be looked up becomes an
// ordinary content error on its field.
TEST_F(ConfigAssetTest, AssetReferencesNeedAResolver) {
    auto asset =
        Engine::ReadConfigAsset(kSink + R"("m_other": ")" + kOtherGuid + R"("})", "cfg/a.json", nullptr, errors);
    EXPECT_EQ(asset, nullptr);
    EXPECT_TRUE(errors.Contains("cfg/a.json: /m_other: cannot resolve asset")) << errors.ToString();
}

// The text is valid in itself and RtOther is a known type. It fails only because the caller asked
// for an RtDifficulty, and the error points at /type.
TEST_F(ConfigAssetTest, ExpectedTypeMismatchIsAContentError) {
    auto asset = Engine::ReadConfigAsset(R"({"type": "RtOther"})", "cfg/o.json", &assets, errors, "RtDifficulty");
    EXPECT_EQ(asset, nullptr);
    EXPECT_TRUE(errors.Contains("cfg/o.json: /type: asset type RtOther is not a RtDifficulty")) << errors.ToString();
}

TEST(ContentErrorTest, ToStringNamesFilePathAndMessage) {
    Engine::ContentError e{"content/prefabs/Nail.prefab.json", "/children/0/components/1/m_depth",
                           "expected a number, got \"deep\""};
    EXPECT_EQ(e.ToString(),
              "content/prefabs/Nail.prefab.json: /children/0/components/1/m_depth: expected a number, got \"deep\"");
    ContentErrors all;
    all.Add(e);
    // The path here is empty, meaning the whole document, and is printed as "/". Entries are
    // joined by a line break with none after the last.
    all.Add("a.json", "", "malformed JSON");
    EXPECT_EQ(all.ToString(), e.ToString() + "\na.json: /: malformed JSON");
}

}  // namespace
