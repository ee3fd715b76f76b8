/*
 * Feeds tables of text to the typed remote config fields and checks what each parser answers. Most
 * field types go through ExpectParses, which runs a row through both the typed TryParse and the
 * type-erased one on the base class, so the two forms must agree. The JSON field is read only into
 * a std::any here and has its own loop. Refusal has two forms: false for text that holds no usable
 * value, and an exception for a malformed integer list or an enum type with no registered names.
 */
#include <gtest/gtest.h>

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/TypeBuilder.h"
#include "services/remote_config/RemoteBoolField.h"
#include "services/remote_config/RemoteEnumField.h"
#include "services/remote_config/RemoteFloatField.h"
#include "services/remote_config/RemoteIntField.h"
#include "services/remote_config/RemoteIntListField.h"
#include "services/remote_config/RemoteJSONField.h"
#include "services/remote_config/RemoteJson.h"
#include "services/remote_config/RemoteJsonError.h"
#include "services/remote_config/RemoteStringField.h"

namespace Tests::RemoteConfig {
namespace {

// nullopt: the parser answers false.
template <class V>
struct Case {
    // Handed to the parser exactly as written, so spaces, tabs and quotes in a row are part of
    // what is tested.
    std::string text;
    std::optional<V> expected;
};

// `failureValue` is what the typed output must hold after a refusal. It guards against partial
// results, for example digits read before a bad character.
template <class Tag, class V>
void ExpectParses(const Tag& tag, const std::vector<Case<V>>& cases, const V& failureValue) {
    for (const Case<V>& c : cases) {
        // The EXPECT checks let the loop go on after a mismatch, so the trace tells which row
        // failed; the brackets make blank text visible.
        SCOPED_TRACE("text [" + c.text + "]");
        typename Tag::Value value{};
        const bool parsed = tag.TryParse(c.text, value);
        EXPECT_EQ(parsed, c.expected.has_value());
        EXPECT_EQ(value, c.expected.value_or(failureValue));
        // The type-erased form answers the same and holds the same value.
        std::any erased;
        EXPECT_EQ(static_cast<const Game::RemoteField&>(tag).TryParse(c.text, erased), parsed);
        if (parsed) {
            // any_cast throws unless the stored type is exactly Tag::Value, so this checks the
            // type as well as the value.
            EXPECT_EQ(std::any_cast<typename Tag::Value>(erased), *c.expected);
        }
    }
}

// The whole text must be one of the two words once the outer whitespace is gone: "  TRUE \n"
// passes, "true!" does not.
TEST(RemoteFieldParsers, BoolTakesTrueOrFalseInAnyCaseWithSpaceAround) {
    const Game::RemoteBoolField tag("flag");
    EXPECT_EQ(tag.Name(), "flag");
    ExpectParses<Game::RemoteBoolField, bool>(tag,
                                              {{"true", true},
                                               {"False", false},
                                               {"  TRUE \n", true},
                                               {"\tfalse", false},
                                               {"yes", std::nullopt},
                                               {"1", std::nullopt},
                                               {"", std::nullopt},
                                               {"true!", std::nullopt}},
                                              false);
}

// Out-of-range text is refused, not wrapped or clamped: 2147483647 parses and 2147483648 answers
// false.
TEST(RemoteFieldParsers, IntTakesA32BitDecimalWithSign) {
    const Game::RemoteIntField tag("count");
    // The lowest value is spelled -2147483647 - 1 because C++ reads -2147483648 as a minus applied
    // to 2147483648, which does not fit a 32-bit int.
    ExpectParses<Game::RemoteIntField, std::int32_t>(tag,
                                                     {{"3", 3},
                                                      {" -42 ", -42},
                                                      {"+7", 7},
                                                      {"2147483647", 2147483647},
                                                      {"-2147483648", -2147483647 - 1},
                                                      {"2147483648", std::nullopt},
                                                      {"three", std::nullopt},
                                                      {"3.5", std::nullopt},
                                                      {"3 4", std::nullopt},
                                                      {"0x10", std::nullopt},
                                                      {"+-1", std::nullopt},
                                                      {"", std::nullopt},
                                                      {"   ", std::nullopt}},
                                                     0);
}

// The accepted numbers are all exact in binary floating point, so plain equality works without a
// tolerance.
TEST(RemoteFieldParsers, FloatTakesDecimalAndExponentForms) {
    const Game::RemoteFloatField tag("speed");
    ExpectParses<Game::RemoteFloatField, float>(tag,
                                                {{"1.5", 1.5f},
                                                 {" -2e3 ", -2000.0f},
                                                 {"+0.25", 0.25f},
                                                 {"7", 7.0f},
                                                 {"abc", std::nullopt},
                                                 {"1.5f", std::nullopt},
                                                 {"1,5", std::nullopt},
                                                 {"", std::nullopt}},
                                                0.0f);
}

// Every quote at either end goes, so ""x"" gives x, while a quote inside stays. Two quotes alone
// are a valid empty string, unlike empty text. Spaces are kept, which differs from the bool and
// number fields.
TEST(RemoteFieldParsers, StringDropsSurroundingQuotesAndRefusesOnlyEmptyText) {
    const Game::RemoteStringField tag("title");
    ExpectParses<Game::RemoteStringField, std::string>(tag,
                                                       {{"\"abc\"", "abc"},
                                                        {"abc", "abc"},
                                                        {"\"\"x\"\"", "x"},
                                                        {"a\"b", "a\"b"},
                                                        {"\"\"", ""},
                                                        {"  a  ", "  a  "},
                                                        {"", std::nullopt}},
                                                       "");
}

// There are three outcomes: a list, false for null or blank text, and an exception for other text
// that is not a list of 32-bit integers. A quoted number such as "2" still counts as an integer.
TEST(RemoteFieldParsers, IntListTakesAJsonArrayAndRaisesOnAMalformedOne) {
    const Game::RemoteIntListField tag("levels");
    using List = std::vector<std::int32_t>;
    ExpectParses<Game::RemoteIntListField, List>(tag,
                                                 {{"[1,2,3]", List{1, 2, 3}},
                                                  {" [ ] ", List{}},
                                                  {"[-1, \"2\"]", List{-1, 2}},
                                                  {"null", std::nullopt},
                                                  {"", std::nullopt},
                                                  {"  ", std::nullopt}},
                                                 List{});
    // In turn: a cut-off array, an object, a fraction, a non-numeric string, a bare number and a
    // value one above the 32-bit maximum.
    for (const std::string bad : {"[1,", "{}", "[1.5]", "[\"x\"]", "5", "[2147483648]"}) {
        SCOPED_TRACE(bad);
        List value;
        try {
            tag.TryParse(bad, value);
            // Reached only when TryParse returned, whatever it answered; the failure is recorded
            // and the remaining texts still run.
            ADD_FAILURE() << "no error raised";
        } catch (const Game::RemoteJsonError& error) {
            // The message must name the field, so that a bad value can be traced to its setting.
            EXPECT_NE(std::string(error.what()).find("'levels'"), std::string::npos) << error.what();
        }
    }
}

// Large is second in the list but has the value 5, so a parser that returned the position, 1,
// would fail.
enum class Size { Small = 0, Large = 5 };
ENGINE_ENUM(Size, {"Small", Size::Small}, {"Large", Size::Large})

enum class Unregistered { A };

// Matching neither trims nor ignores case, and the number behind a member is refused too: "Large"
// gives 5, but " Large", "large" and "5" answer false.
TEST(RemoteFieldParsers, EnumTakesOnlyTheExactMemberName) {
    const auto tag = Game::RemoteEnumField::Of<Size>("size");
    EXPECT_EQ(tag.EnumType(), std::type_index(typeid(Size)));
    ExpectParses<Game::RemoteEnumField, std::int64_t>(
        tag, {{"Large", 5}, {"Small", 0}, {"large", std::nullopt}, {" Large", std::nullopt}, {"5", std::nullopt},
              {"Huge", std::nullopt}, {"", std::nullopt}},
        0);
    // Starts with a value so the check below proves the parser clears it; ExpectParses passes an
    // empty std::any and could not show that.
    std::any erased = 1;
    EXPECT_FALSE(static_cast<const Game::RemoteField&>(tag).TryParse("Huge", erased));
    EXPECT_FALSE(erased.has_value()) << "no member: no value";

    const auto unregistered = Game::RemoteEnumField::Of<Unregistered>("other");
    std::int64_t value = 0;
    // "A" is a real member, yet without registered names the call throws instead of answering
    // false, which keeps a coding mistake apart from bad text.
    EXPECT_THROW(unregistered.TryParse("A", value), std::logic_error);
}

// Scalars inside the array become strings, 1 as "1" and null as "", but a nested array is refused.
// Malformed JSON answers false here, where the integer list throws.
TEST(RemoteFieldParsers, JsonReadsIntoTheObjectTypeAndAnswersFalseForAnythingUnreadable) {
    using Strings = std::vector<std::string>;
    const Game::RemoteJSONField tag("ids", Game::RemoteJsonTypeOf<Strings>());
    EXPECT_EQ(tag.ObjectType().type, std::type_index(typeid(Strings)));
    const std::vector<Case<Strings>> cases = {
        {"[\"a\", \"b\"]", Strings{"a", "b"}},
        {"[1,2]", Strings{"1", "2"}},
        {"[true, 1.5, null]", Strings{"true", "1.5", ""}},
        {"[]", Strings{}},
        {"   ", std::nullopt},
        {"", std::nullopt},
        {"null", std::nullopt},
        {"[1,", std::nullopt},
        {"{}", std::nullopt},
        {"[[1]]", std::nullopt},
        {"\"a\"", std::nullopt},
    };
    for (const Case<Strings>& c : cases) {
        SCOPED_TRACE("text [" + c.text + "]");
        // Preset so that an output left untouched by a refusal would be noticed.
        std::any value = 7;
        const bool parsed = tag.TryParse(c.text, value);
        // Stops the test on a mismatch, because the branch below reads `expected`, which is empty
        // for a refused row.
        ASSERT_EQ(parsed, c.expected.has_value());
        if (parsed) {
            EXPECT_EQ(std::any_cast<Strings>(value), *c.expected);
        } else {
            EXPECT_FALSE(value.has_value()) << "a refused value leaves nothing to assign";
        }
    }
}

}  // namespace
}  // namespace Tests::RemoteConfig
