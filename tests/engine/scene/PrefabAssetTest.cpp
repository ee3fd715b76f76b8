/*
 * Parses prefab and scene text and checks either the node tree that comes out or the errors that
 * are reported. Parse returns null when it finds a fault and adds entries to ContentErrors, each
 * with the file, a JSON path and a message. No objects are built and no asset source is given, so
 * a GUID only has to be well formed here and a reference path is not looked up. Component types,
 * fields and methods are checked already at this stage, against the types in ReflectTestTypes.h.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/reflect/ContentError.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/prefab/PrefabAsset.h"
#include "tests/engine/reflect/ReflectTestTypes.h"

namespace {

using Engine::ContentErrors;
using Engine::PrefabAsset;

TEST(PrefabAssetTest, ParsesObjectsComponentsChildrenAndInstances) {
    ContentErrors errors;
    // The three children cover a plain object, an instance with a new name and overrides, and a
    // bare instance of the same prefab.
    auto prefab = PrefabAsset::Parse(R"({
        "name": "Robot", "active": false, "layer": 3, "tag": "Player",
        "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0]},
        "components": [{"type": "RtBody", "enabled": false, "m_mass": 2}],
        "children": [
            {"name": "Head"},
            {"prefab": "0123456789abcdef0123456789abcdef", "name": "ArmL",
             "overrides": {"Hand": {"active": false, "components": {"RtHand": {"m_arm": null}}}}},
            {"prefab": "0123456789abcdef0123456789abcdef"}
        ]
    })",
                                     "prefabs/Robot.prefab.json", errors);
    // This has to be an ASSERT, as the lines below dereference the prefab; the streamed errors
    // then say why parsing failed.
    ASSERT_TRUE(prefab) << errors.ToString();
    EXPECT_FALSE(prefab->isScene());
    EXPECT_EQ(prefab->file(), "prefabs/Robot.prefab.json");
    ASSERT_EQ(prefab->roots().size(), 1u);
    const Engine::PrefabNodeData& root = prefab->roots()[0];
    EXPECT_EQ(root.patch.name, "Robot");
    EXPECT_EQ(root.patch.active, false);
    EXPECT_EQ(root.patch.layer, 3);
    EXPECT_EQ(root.patch.tag, "Player");
    EXPECT_EQ(root.patch.position, Engine::Vector3(1, 2, 3));
    // The transform gave no scale, so the patch leaves it unset and does not fill in a default.
    // That keeps "not written" apart from "written as 1", which matters when a patch is laid over
    // an instance.
    EXPECT_FALSE(root.patch.scale.has_value());
    ASSERT_EQ(root.components.size(), 1u);
    // The type name has already become the registry's own entry, so the comparison is between
    // entries and not between strings.
    EXPECT_EQ(root.components[0].type, Engine::TypeRegistry::Find("RtBody"));
    EXPECT_EQ(root.components[0].enabled, false);
    // Nodes and components remember their place in the file, which lets a later stage name the
    // exact spot in its errors.
    EXPECT_EQ(root.components[0].jsonPath, "/components/0");
    ASSERT_EQ(root.children.size(), 3u);
    const Engine::PrefabNodeData& arm = root.children[1];
    EXPECT_TRUE(arm.isInstance());
    EXPECT_EQ(arm.jsonPath, "/children/1");
    ASSERT_EQ(arm.overrides.size(), 1u);
    EXPECT_EQ(arm.overrides[0].path, "Hand");
    EXPECT_EQ(arm.overrides[0].jsonPath, "/children/1/overrides/Hand");
    EXPECT_EQ(arm.overrides[0].patch.active, false);
    ASSERT_EQ(arm.overrides[0].components.size(), 1u);
    // Override components are keyed by type name, not held in a list, so the path ends in RtHand
    // where an ordinary component has an index.
    EXPECT_EQ(arm.overrides[0].components[0].jsonPath, "/children/1/overrides/Hand/components/RtHand");
    // Two children use the same prefab, but the GUID is listed once.
    EXPECT_EQ(prefab->PrefabDependencies(), std::vector<std::string>{"0123456789abcdef0123456789abcdef"});
}

// The "roots" key is what sets a scene file apart from a prefab, whose top level is itself the one
// root object.
TEST(PrefabAssetTest, SceneFileKeepsRootsInstallersAndSettings) {
    ContentErrors errors;
    auto scene = PrefabAsset::Parse(R"({"roots": [{"name": "A"}, {"name": "B"}],
                                        "installers": ["GameInstaller"], "settings": {"gravity": -9.8}})",
                                    "scenes/Boot.scene.json", errors);
    ASSERT_TRUE(scene) << errors.ToString();
    EXPECT_TRUE(scene->isScene());
    EXPECT_EQ(scene->roots().size(), 2u);
    EXPECT_EQ(scene->installers(), std::vector<std::string>{"GameInstaller"});
    // Settings are kept as JSON text and written out afresh: the space after the colon in the
    // source is gone.
    EXPECT_EQ(scene->settingsJson(), R"({"gravity":-9.8})");
}

// One faulty file. The name becomes part of the test's name, so Google Test requires it to be
// unique within the suite and free of spaces and punctuation.
struct BrokenPrefab {
    const char* name;
    const char* text;
    const char* expected;  // a substring of the one error's ToString()
};

// Google Test finds this by argument-dependent lookup and uses it when it prints a parameter;
// without it a failure would show the struct's raw bytes.
void PrintTo(const BrokenPrefab& c, std::ostream* os) { *os << c.name; }

class PrefabAssetErrorTest : public ::testing::TestWithParam<BrokenPrefab> {};

// Each text holds a single fault and must give a single entry, so a fault that sets off follow-on
// errors fails here as well.
TEST_P(PrefabAssetErrorTest, ReportsOneErrorNamingFilePathAndExpectation) {
    ContentErrors errors;
    auto prefab = PrefabAsset::Parse(GetParam().text, "content/prefabs/Nail.prefab.json", errors);
    EXPECT_EQ(prefab, nullptr);
    ASSERT_EQ(errors.size(), 1u) << errors.ToString();
    // A substring is enough, so most rows leave out the file name and begin at the JSON path.
    EXPECT_NE(errors.ToString().find(GetParam().expected), std::string::npos) << errors.ToString();
}

// Paths follow JSON Pointer: list items appear by index, and a slash inside a key is written ~1,
// so the override key "Body/Arm" shows up as /overrides/Body~1Arm. "/" stands for the whole
// document, as with malformed JSON. RtEasy is a known type but not a component, and gets the same
// message as an unknown name. The closing lambda names each test after its row.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PrefabAssetErrorTest,
    ::testing::Values(
        BrokenPrefab{"MalformedJson", R"({"name": "A",)", "content/prefabs/Nail.prefab.json: /: malformed JSON"},
        BrokenPrefab{
            "WrongFieldKind",
            R"({"name": "Nail", "children": [{"components": [{"type": "RtArm"}, {"type": "RtBody", "m_mass": "deep"}]}]})",
            "content/prefabs/Nail.prefab.json: /children/0/components/1/m_mass: expected a number, got \"deep\""},
        BrokenPrefab{"UnknownComponentType", R"({"components": [{"type": "RtNail"}]})",
                     "/components/0/type: unknown component type 'RtNail'"},
        BrokenPrefab{"AssetTypeIsNotAComponent", R"({"components": [{"type": "RtEasy"}]})",
                     "/components/0/type: unknown component type 'RtEasy'"},
        BrokenPrefab{"TransformComponent", R"({"components": [{"type": "Transform"}]})",
                     "/components/0/type: every object has a Transform"},
        BrokenPrefab{"ComponentWithoutType", R"({"components": [{"m_mass": 1}]})",
                     "/components/0: expected a component {\"type\""},
        BrokenPrefab{"UnknownField", R"({"components": [{"type": "RtBody", "m_mas": 1}]})",
                     "/components/0/m_mas: component type RtBody has no field 'm_mas'"},
        BrokenPrefab{"BadEnumName", R"({"components": [{"type": "RtBody", "m_ease": "Quick"}]})",
                     "/components/0/m_ease: expected one of Linear, Smooth, Step (RtEase), got \"Quick\""},
        BrokenPrefab{"MalformedAssetGuid", R"({"components": [{"type": "RtBody", "m_difficulty": "not-a-guid"}]})",
                     "/components/0/m_difficulty: expected the GUID of a RtDifficulty (32 lower-case hex digits)"},
        BrokenPrefab{"MalformedPrefabGuid", R"({"children": [{"prefab": "0123"}]})",
                     "/children/0/prefab: expected the GUID of a prefab (32 lower-case hex digits), got \"0123\""},
        BrokenPrefab{"RefWithoutPath", R"({"components": [{"type": "RtBody", "m_leftArm": "Body/ArmL"}]})",
                     "/components/0/m_leftArm: expected a reference {\"ref\": \"path\""},
        BrokenPrefab{"RefToUnknownComponentType",
                     R"({"components": [{"type": "RtBody", "m_leftArm": {"ref": "", "component": "RtLeg"}}]})",
                     "/components/0/m_leftArm/component: unknown component type 'RtLeg'"},
        BrokenPrefab{
            "UnknownMethod",
            R"({"components": [{"type": "RtBody", "m_onHit": [{"target": {"ref": "", "component": "RtDoor"}, "method": "Opn"}]}]})",
            "/components/0/m_onHit/0/method: RtDoor has no method 'Opn'"},
        BrokenPrefab{
            "BadMethodArgument",
            R"({"components": [{"type": "RtBody", "m_onHit": [{"target": {"ref": "", "component": "RtDoor"}, "method": "Open", "arg": "x"}]}]})",
            "/components/0/m_onHit/0/arg: method 'Open' of RtDoor takes an integer, got \"x\""},
        BrokenPrefab{
            "ArgumentForMethodWithoutOne",
            R"({"components": [{"type": "RtBody", "m_onHit": [{"target": {"ref": "", "component": "RtDoor"}, "method": "Close", "arg": 1}]}]})",
            "/components/0/m_onHit/0/arg: method 'Close' of RtDoor takes no argument, got 1"},
        BrokenPrefab{"UnknownObjectKey", R"({"name": "A", "children": [{"colour": "red"}]})",
                     "/children/0/colour: unknown key 'colour' in an object"},
        BrokenPrefab{"UnknownTransformKey", R"({"transform": {"pos": [0, 0, 0]}})",
                     "/transform/pos: unknown key 'pos' in a transform"},
        BrokenPrefab{"ShortPosition", R"({"transform": {"position": [0, 0]}})",
                     "/transform/position: expected an array of 3 numbers, got [0,0]"},
        BrokenPrefab{"LayerOutOfRange", R"({"layer": 32})", "/layer: expected a layer number in 0..31, got 32"},
        BrokenPrefab{"ActiveNotBool", R"({"active": "yes"})", "/active: expected true or false, got \"yes\""},
        BrokenPrefab{
            "UnknownOverrideKey",
            R"({"children": [{"prefab": "0123456789abcdef0123456789abcdef", "overrides": {"Hand": {"visible": false}}}]})",
            "/children/0/overrides/Hand/visible: unknown key 'visible' in an override"},
        BrokenPrefab{
            "OverrideFieldKind",
            R"({"prefab": "0123456789abcdef0123456789abcdef", "overrides": {"Body/Arm": {"components": {"RtArm": {"m_length": "long"}}}}})",
            "/overrides/Body~1Arm/components/RtArm/m_length: expected an integer, got \"long\""},
        BrokenPrefab{"UnknownSceneKey", R"({"roots": [], "lights": []})", "/lights: unknown key 'lights' in a scene"},
        BrokenPrefab{"SceneRootsNotAList", R"({"roots": {"name": "A"}})", "/roots: expected a list of objects"}),
    [](const ::testing::TestParamInfo<BrokenPrefab>& info) { return std::string(info.param.name); });

// A fault does not stop the parser: it goes on to sibling fields, further components and children,
// so an author sees the whole list in one run.
TEST(PrefabAssetTest, ReportsEveryErrorOfAFile) {
    ContentErrors errors;
    auto prefab = PrefabAsset::Parse(R"({
        "name": 5,
        "components": [{"type": "RtNope"}, {"type": "RtBody", "m_mass": "heavy", "m_nope": 1}],
        "children": [{"name": "Child", "layer": -1}]
    })",
                                     "p.json", errors);
    EXPECT_EQ(prefab, nullptr);
    // The five are a number as the name, the unknown type RtNope, text for m_mass, the unknown
    // field m_nope, and layer -1, which lies outside 0..31.
    ASSERT_EQ(errors.size(), 5u) << errors.ToString();
    // Entries come in the order in which the faults stand in the file.
    EXPECT_EQ(errors.entries()[0].jsonPath, "/name");
    EXPECT_EQ(errors.entries()[1].jsonPath, "/components/0/type");
    EXPECT_EQ(errors.entries()[2].jsonPath, "/components/1/m_mass");
    EXPECT_EQ(errors.entries()[3].jsonPath, "/components/1/m_nope");
    EXPECT_EQ(errors.entries()[4].jsonPath, "/children/0/layer");
}

}  // namespace
