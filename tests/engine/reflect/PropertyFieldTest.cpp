/*
 * Sends a small component through JSON reads and writes to check properties that are reached by
 * getter and setter next to a plain field. PtDial declares its members in Reflect, Read runs a
 * JsonFieldReader over a JSON text, and the tests compare the getters, the log of setter calls and
 * the collected errors. The fixture's error list is shared by the reads of one test, so entries of
 * a failed read are still there when the next one runs. The write test feeds the writer's output
 * to a second dial.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/reflect/ContentError.h"
#include "engine/reflect/JsonFieldReader.h"
#include "engine/reflect/JsonFieldWriter.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeRegistry.h"
#include "tests/support/EngineFixture.h"

namespace PropertyTest {

// A component whose authored state is only reachable through accessors, and which notes every setter call.
class PtDial : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<PtDial>& b) {
        b.Property("level", &PtDial::level, &PtDial::SetLevel)
            .Property(
                "label", [](const PtDial& dial) { return dial.m_label; },
                [](PtDial& dial, const std::string& label) {
                    // The entry holds the property name only; the brackets mean that storing is
                    // not idempotent: "hot" becomes "[hot]", and setting that again would give
                    // "[[hot]]".
                    dial.calls.push_back("label");
                    dial.m_label = "[" + label + "]";
                })
            .Property("stops", &PtDial::stops, &PtDial::SetStops)
            .Field("m_plain", &PtDial::m_plain);
    }

    float level() const { return m_level; }
    void SetLevel(float level) {
        // The check comes before the log entry and the assignment, so a refused value leaves both
        // calls and m_level as they were. Zero is accepted.
        if (level < 0.0f) throw std::invalid_argument("PtDial: level " + std::to_string(level) + " is below 0");
        calls.push_back("level");
        m_level = level;
    }
    const std::string& label() const { return m_label; }
    const std::vector<int>& stops() const { return m_stops; }
    void SetStops(std::vector<int> stops) {
        calls.push_back("stops");
        m_stops = std::move(stops);
    }

    // m_plain never shows up here, because it is registered as a field and has no setter to log
    // it.
    std::vector<std::string> calls;
    int m_plain = 0;

private:
    float m_level = 1.0f;
    std::string m_label = "[none]";
    std::vector<int> m_stops{1, 2};
};

}  // namespace PropertyTest

ENGINE_COMPONENT(PropertyTest::PtDial)

namespace {

using Json = nlohmann::ordered_json;
using PropertyTest::PtDial;

class PropertyFieldTest : public Tests::EngineFixture {
protected:
    // The result of Find is dereferenced at once, so PtDial must be registered before a fixture is
    // built.
    PropertyFieldTest() : dial(Create("Dial").AddComponent<PtDial>()), type(*Engine::TypeRegistry::Find<PtDial>()) {}

    // The "type" key is passed as one that is not a field, which lets a text carry it without an
    // error. The base path "/components/0" is put before the key in reported errors, and
    // ordered_json keeps the keys in the order they were written, which the setter order test
    // relies on.
    bool Read(const std::string& json, PtDial& target) {
        Engine::FieldReadContext context;
        context.file = "content/dial.json";
        context.errors = &errors;
        Engine::JsonFieldReader reader(context);
        return reader.ReadFields(Json::parse(json), type, type.Cast(target), "/components/0", {"type"});
    }

    PtDial& dial;
    const Engine::TypeInfo& type;
    Engine::ContentErrors errors;
};

TEST_F(PropertyFieldTest, ReadingCallsEachSetterOnceInTheFilesOrder) {
    // The keys are in another order than in Reflect, where level comes first and stops third, so
    // the expected calls can only come from following the text.
    ASSERT_TRUE(Read(R"({"type": "PtDial", "stops": [5], "m_plain": 3, "label": "hot", "level": 2.5})", dial))
        << errors.ToString();
    EXPECT_EQ(dial.calls, (std::vector<std::string>{"stops", "label", "level"}));
    EXPECT_EQ(dial.stops(), std::vector<int>{5});
    EXPECT_EQ(dial.label(), "[hot]");  // the setter's own treatment, not a raw copy
    EXPECT_FLOAT_EQ(dial.level(), 2.5f);
    EXPECT_EQ(dial.m_plain, 3);
    EXPECT_TRUE(type.FindField("level")->isProperty());
    EXPECT_FALSE(type.FindField("m_plain")->isProperty());
}

TEST_F(PropertyFieldTest, ASetterThatRefusesTheValueIsAContentErrorAtItsKey) {
    // The exception from SetLevel becomes an error entry and reading goes on, so the label after
    // it is still set although the result is false.
    EXPECT_FALSE(Read(R"({"level": -1, "label": "still read"})", dial));
    ASSERT_EQ(errors.size(), 1u) << errors.ToString();
    EXPECT_EQ(errors.entries()[0],
              (Engine::ContentError{"content/dial.json", "/components/0/level", "PtDial: level -1.000000 is below 0"}));
    EXPECT_FLOAT_EQ(dial.level(), 1.0f);
    EXPECT_EQ(dial.label(), "[still read]");
}

TEST_F(PropertyFieldTest, AValueThatDoesNotReadLeavesThePropertyAndItsSetterAlone) {
    // The 7 reads well and "eight" fails at index 1, hence the path ending in /stops/1. The bad
    // level is reported as well, so one failed key does not hide the next.
    EXPECT_FALSE(Read(R"({"stops": [7, "eight"], "level": "high"})", dial));
    EXPECT_TRUE(errors.Contains("content/dial.json: /components/0/stops/1: expected an integer")) << errors.ToString();
    EXPECT_TRUE(errors.Contains("content/dial.json: /components/0/level: expected a number")) << errors.ToString();
    EXPECT_TRUE(dial.calls.empty());
    EXPECT_EQ(dial.stops(), (std::vector<int>{1, 2}));  // the half-read copy never reached the object
}

TEST_F(PropertyFieldTest, CheckingWithoutAnObjectReportsShapesOnly) {
    Engine::FieldReadContext context;
    context.file = "content/dial.json";
    context.errors = &errors;
    Engine::JsonFieldReader reader(context);
    // With a null object there is no setter to call, so -1 passes as a number although SetLevel
    // would throw on it. The empty base path makes the error start at "/level".
    EXPECT_TRUE(reader.ReadFields(Json::parse(R"({"level": -1})"), type, nullptr, ""));
    EXPECT_FALSE(reader.ReadFields(Json::parse(R"({"level": true})"), type, nullptr, ""));
    EXPECT_EQ(errors.ToString(), "content/dial.json: /level: expected a number, got true");
}

TEST_F(PropertyFieldTest, WritingGoesThroughTheGettersAndReadsBackEqual) {
    ASSERT_TRUE(Read(R"({"level": 0.25, "label": "x", "stops": [3, 4, 5]})", dial)) << errors.ToString();
    const Json written = Engine::JsonFieldWriter::WriteFields(type, type.Cast(dial));
    // Equality of ordered_json objects depends on key order, so this also fixes the output order
    // as that of Reflect. 0.25 is exact in binary and survives the float without rounding.
    EXPECT_EQ(written, Json::parse(R"({"level": 0.25, "label": "[x]", "stops": [3, 4, 5], "m_plain": 0})"));

    // The label setter decorates what it is given, so only the faithful properties go back in.
    Json back = written;
    back.erase("label");
    PtDial& copy = Create("Copy").AddComponent<PtDial>();
    ASSERT_TRUE(Read(back.dump(), copy)) << errors.ToString();
    EXPECT_FLOAT_EQ(copy.level(), dial.level());
    EXPECT_EQ(copy.stops(), dial.stops());
}

}  // namespace
