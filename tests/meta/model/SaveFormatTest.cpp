/*
 * Pins down the exact text records are saved as and the errors that bad text or unsupported
 * classes raise. Most tests fill a record, write it with RecordSerializer and compare the text, or
 * read text into a record that already exists and check its fields. Reading works in place, so a
 * member the text does not mention keeps the value it had. Failures are thrown as SaveFormatError,
 * where what() gives the problem and details() the place. The last two tests cover the date text
 * used by fields such as Since.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "meta/model/RecordSerializer.h"
#include "meta/model/SaveFormatError.h"
#include "tests/meta/model/SaveTestRecords.h"

namespace {

using namespace SaveTests;
using Zarvo::Meta::Core::RecordSerializer;
using Zarvo::Meta::Core::SaveFormatError;
using Zarvo::Meta::Core::UtcDateTime;
using Zarvo::Meta::Core::UtcDateTimeText;

// The values have a gap, so a written 5 can only be the enumerator's number and not its position
// in the list.
enum class Mode { Idle = 0, Busy = 5 };

// Narrow integers, an enum, and an observable seen only through a read-only getter.
class Counter {
public:
    std::int16_t Small = 0;
    unsigned Level = 0;
    Mode State = Mode::Busy;

    const Engine::ReadOnlyObservable<int>& Index() const { return m_index; }
    void SetIndex(int index) { m_index.SetValue(index); }

    // The order of these calls is the order of the members in the written text. Index is
    // registered through its getter, so it is written, but a value for it in the text is passed
    // over.
    static void DescribeFields(RecordFields<Counter>& fields) {
        fields.Field("Small", &Counter::Small)
            .Field("Level", &Counter::Level)
            .Field("State", &Counter::State)
            .ReadOnly("Index", &Counter::Index);
    }

private:
    Engine::Observable<int> m_index{3};
};

// The error a read of `text` into a default pouch raises; fails the test when there is none.
SaveFormatError ReadError(const std::string& text) {
    // Each call uses a new pouch, so a read that fails halfway cannot affect the next case. Only
    // SaveFormatError is caught; any other exception goes on to the test.
    Pouch pouch;
    try {
        RecordSerializer::ReadInto(text, pouch);
    } catch (const SaveFormatError& error) {
        return error;
    }
    ADD_FAILURE() << "no error reading " << text;
    // ADD_FAILURE marks the test as failed but does not leave the function, so a value must still
    // be returned.
    return SaveFormatError("", "");
}

TEST(SaveFormat, ADefaultRecordIsIndentedWithTwoSpacesAndLeavesNullsOut) {
    EXPECT_EQ(RecordSerializer::Write(Pouch{}), kDefaultPouchText);
}

TEST(SaveFormat, ElementsOfAnotherClassThanDeclaredCarryTheirTypeTagFirst) {
    Pouch pouch;
    auto coin = std::make_shared<Coin>();
    // SetValue shows up in two places of the text, ReactiveValue and Value, both 12.5. The hat
    // below gets no value, so both of its places read 0.0.
    coin->SetValue(12.5);
    auto hat = std::make_shared<Hat>();
    hat->Id = "Hat";
    hat->Size = 3;
    // The list is declared for the base class Piece while its elements are a Coin and a Hat, which
    // is why each one gets a "$type" member.
    pouch.Pieces = {coin, hat};
    pouch.Owner = "Ann";
    // Must come out as 0.3, the shortest digits that give the same float again. Printed as a
    // double it would be 0.30000001192092896.
    pouch.Weight = 0.3f;

    const std::string text = RecordSerializer::Write(pouch);
    EXPECT_EQ(text,
              "{\n"
              "  \"Pieces\": [\n"
              "    {\n"
              "      \"$type\": \"Tests.Pieces.Coin, oddjobs-tests\",\n"
              "      \"IsEquipable\": false,\n"
              "      \"Id\": \"Coins\",\n"
              "      \"ReactiveValue\": {\n"
              "        \"Value\": 12.5,\n"
              "        \"HasValue\": true\n"
              "      },\n"
              "      \"Value\": 12.5\n"
              "    },\n"
              "    {\n"
              "      \"$type\": \"Tests.Pieces.Hat, oddjobs-tests\",\n"
              "      \"IsEquipable\": true,\n"
              "      \"Id\": \"Hat\",\n"
              "      \"ReactiveValue\": {\n"
              "        \"Value\": 0.0,\n"
              "        \"HasValue\": true\n"
              "      },\n"
              "      \"Value\": 0.0,\n"
              "      \"Size\": 3\n"
              "    }\n"
              "  ],\n"
              "  \"Count\": 0,\n"
              "  \"CurrentBonus\": {\n"
              "    \"AddPercentes\": 0.0,\n"
              "    \"EndTime\": 0\n"
              "  },\n"
              "  \"Weight\": 0.3,\n"
              "  \"Open\": {\n"
              "    \"Value\": false,\n"
              "    \"HasValue\": true\n"
              "  },\n"
              "  \"Owner\": \"Ann\",\n"
              "  \"Since\": \"0001-01-01T00:00:00Z\",\n"
              "  \"Sealed\": true\n"
              "}");

    Pouch back;
    RecordSerializer::ReadInto(text, back);
    ASSERT_EQ(back.Pieces.size(), 2u);
    const auto* readCoin = dynamic_cast<const Coin*>(back.Pieces[0].get());
    const auto* readHat = dynamic_cast<const Hat*>(back.Pieces[1].get());
    ASSERT_NE(readCoin, nullptr);
    ASSERT_NE(readHat, nullptr);
    EXPECT_EQ(readCoin->Value(), 12.5);
    EXPECT_EQ(readCoin->ReactiveValue.Value(), 12.5);
    EXPECT_EQ(readHat->Id, "Hat");
    EXPECT_EQ(readHat->Size, 3);
    EXPECT_EQ(back.Owner, "Ann");
    EXPECT_EQ(back.Weight, 0.3f);
    // Writing the record that was read must give the same text again, which also covers the
    // members not checked one by one above.
    EXPECT_EQ(RecordSerializer::Write(back), text);
}

TEST(SaveFormat, ReadingIgnoresUnknownMembersAndOrderAndKeepsDefaultsForAbsentOnes) {
    Pouch pouch;
    // The members come in another order than the writer uses, and "$type" is third in its element,
    // so the reader has to find the tag before it can create the piece.
    RecordSerializer::ReadInto(R"({
        "Sealed": false, "Nonsense": {"deep": [1, 2]},
        "Pieces": [{"Value": 4.0, "HasValue": 3, "$type": "Tests.Pieces.Coin, oddjobs-tests", "IsEquipable": true}],
        "Open": {"HasValue": false, "Value": true},
        "CurrentBonus": {"EndTime": 99}
    })",
                               pouch);
    EXPECT_FALSE(pouch.Sealed);
    ASSERT_EQ(pouch.Pieces.size(), 1u);
    EXPECT_NE(dynamic_cast<const Coin*>(pouch.Pieces[0].get()), nullptr);
    EXPECT_EQ(pouch.Pieces[0]->Id, "Coins") << "the constructor's id stays when the text has none";
    EXPECT_EQ(pouch.Pieces[0]->Value(), 4.0);
    EXPECT_FALSE(pouch.Pieces[0]->IsEquipable()) << "read-only members are not assigned";
    // Only "Value" counts when an observable is read. The false given for "HasValue" has no
    // effect.
    EXPECT_TRUE(pouch.Open.Value());
    EXPECT_EQ(pouch.CurrentBonus().EndTime, 99);
    // The nested object is filled in place too: EndTime is taken from the text while AddPercentes,
    // which is absent, stays at 0.
    EXPECT_EQ(pouch.CurrentBonus().AddPercentes, 0.0f);
    EXPECT_EQ(pouch.Count, 0);
    EXPECT_EQ(pouch.Since, UtcDateTimeText::MinValue());
    EXPECT_FALSE(pouch.Owner.has_value());
}

TEST(SaveFormat, ObservablesAreFilledInPlaceSoTheirSubscribersHearTheStoredValue) {
    Pouch pouch;
    std::vector<bool> heard;
    Engine::Subscription subscription = pouch.Open.Subscribe([&](bool open) { heard.push_back(open); });
    RecordSerializer::ReadInto(R"({"Open": {"Value": true}})", pouch);
    // The first entry is the current value, delivered on subscription, and the second comes from
    // the read. Had the read put a new observable in place of the old one, only false would have
    // been heard.
    EXPECT_EQ(heard, (std::vector<bool>{false, true}));
}

TEST(SaveFormat, BadValuesFailTheReadNamingWhere) {
    struct Case {
        const char* text;
        const char* message;
        const char* details;
    };
    // Integers pass two checks: 1.5 is not a 64-bit integer at all, while 3000000000 is one but
    // exceeds the 32-bit limit of 2147483647. Places are paths with indexes from 0, so
    // /Pieces/1/$type is the tag of the second piece. A tag can be known and still be refused, as
    // with Tests.Bonus, when its class is not a Piece.
    const Case cases[] = {
        {R"({"Count": "5"})", "expected an integer, found \"5\"", "at /Count"},
        {R"({"Count": 1.5})", "expected a 64-bit integer, found 1.5", "at /Count"},
        {R"({"Count": 3000000000})", "expected a 32-bit integer, found 3000000000", "at /Count"},
        {R"({"Weight": true})", "expected a number, found true", "at /Weight"},
        {R"({"Sealed": null})", "expected true or false, found null", "at /Sealed"},
        {R"({"Pieces": {}})", "expected an array, found an object", "at /Pieces"},
        {R"({"CurrentBonus": [1]})", "expected an object, found an array", "at /CurrentBonus"},
        {R"({"Since": "yesterday"})", "expected an ISO 8601 date and time, found \"yesterday\"", "at /Since"},
        {R"({"Pieces": [{"$type": "Tests.Pieces.Coin, oddjobs-tests"}, {"$type": "Tests.Pieces.Crown, x"}]})",
         "unknown type 'Tests.Pieces.Crown, x'", "at /Pieces/1/$type"},
        {R"({"Pieces": [{"$type": "Tests.Bonus, oddjobs-tests"}]})",
         "type 'Tests.Bonus, oddjobs-tests' cannot stand for SaveTests::Piece", "at /Pieces/0/$type"},
        {R"({"Pieces": [{"$type": 7}]})", "expected a type name, found 7", "at /Pieces/0/$type"},
        {R"({"Pieces": [{"Id": "Coins"}]})", "cannot create SaveTests::Piece without a \"$type\" naming its class",
         "at /Pieces/0"},
        {R"({"Pieces": [{"$type": "Tests.Pieces.Hat, oddjobs-tests", "Size": false}]})",
         "expected an integer, found false", "at /Pieces/0/Size"},
        {R"([1, 2])", "expected an object, found an array", "at the top of the record"},
        {"{\"Count\": 1,", "malformed JSON: syntax error while parsing object key - unexpected end of input; expected string literal",
         "at line 1, column 13"},
        {"  \n", "the stored text is empty and holds no record", "at the top of the record"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const SaveFormatError error = ReadError(c.text);
        // Wrapped in std::string so that the characters are compared; two plain char pointers
        // would be compared by address.
        EXPECT_EQ(std::string(error.what()), c.message);
        EXPECT_EQ(error.details(), c.details);
    }
}

TEST(SaveFormat, WritingAnElementWhoseClassHasNoTagFails) {
    Pouch pouch;
    // A piece that can be written comes first, so the error has to name index 1 and not just the
    // list.
    pouch.Pieces.push_back(std::make_shared<Coin>());
    pouch.Pieces.push_back(std::make_shared<Untagged>());
    try {
        RecordSerializer::Write(pouch);
        // FAIL ends the test here. Without it, a write that raised no error would let the test
        // pass unnoticed.
        FAIL() << "an untagged class was written";
    } catch (const SaveFormatError& error) {
        EXPECT_EQ(std::string(error.what()), "SaveTests::Untagged has no save type tag as a SaveTests::Piece");
        EXPECT_EQ(error.details(), "at /Pieces/1");
    }
}

TEST(SaveFormat, NumbersKeepTheirShortestFormAndNonFiniteOnesRoundTrip) {
    Pouch pouch;
    // Written as a subtraction because 2147483648 does not fit an int, so the smallest int cannot
    // be spelled as one negated int literal.
    pouch.Count = -2147483647 - 1;
    pouch.CurrentBonus().EndTime = std::numeric_limits<std::int64_t>::max();
    // JSON has no number for infinity or NaN, so these are written as the strings "Infinity" and
    // "NaN" and must be accepted again where a float is expected.
    pouch.CurrentBonus().AddPercentes = std::numeric_limits<float>::infinity();
    pouch.Weight = std::numeric_limits<float>::quiet_NaN();
    const std::string text = RecordSerializer::Write(pouch);
    // The comma after the number is part of the search, so a longer number starting with the same
    // digits would not match. EndTime is the last member of its object and is followed by a line
    // break instead.
    EXPECT_NE(text.find("\"Count\": -2147483648,"), std::string::npos) << text;
    EXPECT_NE(text.find("\"EndTime\": 9223372036854775807\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\"AddPercentes\": \"Infinity\","), std::string::npos) << text;
    EXPECT_NE(text.find("\"Weight\": \"NaN\","), std::string::npos) << text;

    Pouch back;
    RecordSerializer::ReadInto(text, back);
    EXPECT_EQ(back.Count, pouch.Count);
    EXPECT_EQ(back.CurrentBonus().EndTime, pouch.CurrentBonus().EndTime);
    EXPECT_EQ(back.CurrentBonus().AddPercentes, std::numeric_limits<float>::infinity());
    // NaN is not equal to itself, so comparing it with pouch.Weight would fail even after a
    // correct read.
    EXPECT_TRUE(std::isnan(back.Weight));
}

TEST(SaveFormat, NarrowIntegersAndEnumsAreNumbersAndReadOnlyValuesAreWrittenButNotRead) {
    Counter counter;
    counter.Small = -300;
    // Above the largest int, 2147483647, but within a 32-bit unsigned, so it must not pass through
    // a signed int on the way out or back.
    counter.Level = 4000000000u;
    EXPECT_EQ(RecordSerializer::Write(counter),
              "{\n"
              "  \"Small\": -300,\n"
              "  \"Level\": 4000000000,\n"
              "  \"State\": 5,\n"
              "  \"Index\": {\n"
              "    \"Value\": 3,\n"
              "    \"HasValue\": true\n"
              "  }\n"
              "}");

    Counter back;
    // State 0 becomes Idle, while the 9 given for the read-only Index is ignored and the counter
    // keeps its initial 3.
    RecordSerializer::ReadInto(R"({"Small": 7, "Level": 4000000000, "State": 0, "Index": {"Value": 9}})", back);
    EXPECT_EQ(back.Small, 7);
    EXPECT_EQ(back.Level, 4000000000u);
    EXPECT_EQ(back.State, Mode::Idle);
    EXPECT_EQ(back.Index().Value(), 3);

    try {
        // 40000 is above the 16-bit maximum of 32767. It has to be refused, as a plain conversion
        // would wrap it to -25536.
        RecordSerializer::ReadInto(R"({"Small": 40000})", back);
        FAIL() << "a value out of range was read";
    } catch (const SaveFormatError& error) {
        EXPECT_EQ(std::string(error.what()), "expected an integer from -32768 to 32767, found 40000");
        EXPECT_EQ(error.details(), "at /Small");
    }
    // A negative number for an unsigned field is an error as well, and is not wrapped to a large
    // positive one.
    EXPECT_THROW(RecordSerializer::ReadInto(R"({"Level": -1})", back), SaveFormatError);
}

TEST(UtcDateTimeText, FormatsTheRoundTripFormWithTrailingFractionZerosDropped) {
    using namespace std::chrono;
    const UtcDateTime base(sys_days(year(2026) / March / 1).time_since_epoch() + hours(8) + minutes(15) +
                           seconds(30));
    struct Case {
        UtcDateTime instant;
        const char* text;
    };
    // A tick is the seventh decimal of a second, so one tick prints as .0000001, while 250
    // milliseconds print as .25 with the trailing zeros dropped. The last case lies half a second
    // before 1970, where the count is negative: it must be rounded down to 23:59:59 plus .5, since
    // rounding towards zero would land on the next day.
    const Case cases[] = {
        {base, "2026-03-01T08:15:30Z"},
        {base + milliseconds(250), "2026-03-01T08:15:30.25Z"},
        {base + Zarvo::Meta::Core::DateTimeTicks(1), "2026-03-01T08:15:30.0000001Z"},
        {base + Zarvo::Meta::Core::DateTimeTicks(1234567), "2026-03-01T08:15:30.1234567Z"},
        {UtcDateTimeText::MinValue(), "0001-01-01T00:00:00Z"},
        {UtcDateTime(sys_days(year(1969) / December / 31).time_since_epoch() + hours(23) + minutes(59) + seconds(59) +
                     milliseconds(500)),
         "1969-12-31T23:59:59.5Z"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UtcDateTimeText::Format(c.instant), c.text);
        // Parse returns an optional, and an empty one is unequal to any instant, so a refused text
        // fails here too.
        EXPECT_EQ(UtcDateTimeText::Parse(c.text), c.instant) << c.text;
    }
}

TEST(UtcDateTimeText, ParsesZonesAndRefusesWhatIsNotADate) {
    using namespace std::chrono;
    // All four texts below mean this instant. 08:00 at +02:00 is 06:00 UTC, and 05:30 at -00:30 is
    // 06:00 UTC as well. A text without a zone is taken as UTC. The last one adds a single
    // nanosecond, which is less than one tick of 100 nanoseconds and is dropped.
    const UtcDateTime sixUtc(sys_days(year(2026) / March / 1).time_since_epoch() + hours(6));
    EXPECT_EQ(UtcDateTimeText::Parse("2026-03-01T08:00:00+02:00"), sixUtc);
    EXPECT_EQ(UtcDateTimeText::Parse("2026-03-01T05:30:00-00:30"), sixUtc);
    EXPECT_EQ(UtcDateTimeText::Parse("2026-03-01T06:00:00"), sixUtc);
    EXPECT_EQ(UtcDateTimeText::Parse("2026-03-01T06:00:00.000000001Z"), sixUtc);
    // Among the refused forms are a day that February does not have, a space in place of the T,
    // hour 24, a decimal point without digits, text after the Z, a year before 0001 and fields
    // without leading zeros.
    for (const char* bad : {"", "2026-02-30T00:00:00Z", "2026-03-01 06:00:00Z", "2026-03-01T24:00:00Z",
                            "2026-03-01T06:00:00.Z", "2026-03-01T06:00:00Zjunk", "0000-01-01T00:00:00Z", "2026-3-1T6:00:00Z"}) {
        EXPECT_FALSE(UtcDateTimeText::Parse(bad).has_value()) << bad;
    }
}

}  // namespace
