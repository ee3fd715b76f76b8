/*
 * Parses a layer list from JSON text and checks the lookups built from it: name to number, number
 * to name, and names to a bit mask. A second test feeds malformed lists to the same parser and
 * compares the full error text, which names the source path and the place inside the JSON. Failed
 * parses return no value and put their message in the error collector passed in.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Layers.h"

namespace {

using Engine::ContentErrors;
using Engine::LayerMask;
using Engine::Layers;

// The position in the array is the layer number. The empty string at index 3 holds a place, so
// "Water" stays at 4 and "UI" at 5.
const char* kProjectLayers =
    R"({"layers": ["Default", "TransparentFX", "IgnoreRaycast", "", "Water", "UI", "UI3D", "Bomb", "FlyItem", )"
    R"("Hourglass", "HourglassBall"]})";

TEST(LayersTest, NamesAndNumbersBothWays) {
    ContentErrors errors;
    auto layers = Layers::Parse(kProjectLayers, "content/layers.json", errors);
    ASSERT_TRUE(layers.has_value()) << errors.ToString();
    EXPECT_EQ(layers->NameToLayer("Default"), 0);
    EXPECT_EQ(layers->NameToLayer("UI"), 5);
    EXPECT_EQ(layers->NameToLayer("HourglassBall"), 10);
    // Lookup is case-sensitive, and -1 means that no layer has the name.
    EXPECT_EQ(layers->NameToLayer("ui"), -1);
    EXPECT_EQ(layers->NameToLayer(""), -1);  // layer 3 is unnamed, not named ""
    EXPECT_EQ(layers->LayerToName(7), "Bomb");
    EXPECT_EQ(layers->LayerToName(3), "");
    // Index 11 is one past the last entry; numbers out of range give an empty name instead of an
    // error.
    EXPECT_EQ(layers->LayerToName(11), "");
    EXPECT_EQ(layers->LayerToName(-1), "");

    EXPECT_EQ(layers->GetMask({"Bomb", "FlyItem"}).value, (1u << 7) | (1u << 8));
    // An unknown name adds no bit and does not spoil the rest of the mask.
    EXPECT_EQ(layers->GetMask({"Bomb", "Nope"}).value, 1u << 7);
    EXPECT_EQ(layers->GetMask(std::vector<std::string>{"Default"}), LayerMask::Of(0));
    EXPECT_TRUE(layers->GetMask({"UI", "UI3D"}).Contains(6));
    EXPECT_FALSE(layers->GetMask({"UI", "UI3D"}).Contains(7));
    // Bits run from 0 to 31. Shifting a 32-bit value by 32 is undefined in C++, so both the
    // constructor helper and the query need a range check.
    EXPECT_EQ(LayerMask::Of(32), LayerMask::Nothing());
    EXPECT_FALSE(LayerMask::Everything().Contains(32));

    // Even without any parsed content, layer 0 is named "Default".
    EXPECT_EQ(Layers().NameToLayer("Default"), 0);
    EXPECT_EQ(Layers().NameToLayer("UI"), -1);
}

TEST(LayersTest, ProblemsNameTheEntry) {
    struct Case {
        std::string text;
        std::string expected;
    };
    // "Default" plus L1 to L32 makes 33 names, one more than a 32-bit mask can hold.
    std::string tooMany = R"({"layers": ["Default")";
    for (int i = 1; i < 33; ++i) tooMany += ", \"L" + std::to_string(i) + "\"";
    tooMany += "]}";
    const std::vector<Case> cases = {
        {R"({"layers": ["Default", "UI", "UI"]})",
         R"(content/layers.json: /layers/2: duplicate layer name "UI" (also layer 1))"},
        {R"({"layers": ["Base"]})", R"(content/layers.json: /layers/0: layer 0 must be "Default")"},
        {R"({"layers": ["Default", 4]})", "content/layers.json: /layers/1: expected a layer name (a string), got 4"},
        {R"({"names": []})", R"(content/layers.json: /: expected an object with a "layers" array)"},
        {tooMany, "content/layers.json: /layers: has 33 layers; at most 32 fit in a LayerMask"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ContentErrors errors;
        EXPECT_FALSE(Layers::Parse(c.text, "content/layers.json", errors).has_value());
        // The whole text is compared, so a second problem reported for the same input would fail
        // the case as well.
        EXPECT_EQ(errors.ToString(), c.expected);
    }
}

}  // namespace
