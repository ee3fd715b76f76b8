/*
 * Builds live objects from parsed prefabs and scenes and checks the hierarchy, field values,
 * references, nested instances, events and failures. Text goes through Parse to a PrefabAsset, and
 * PrefabInstantiator then builds the tree inactive, sets fields, resolves references, calls
 * beforeAwake and finally activates the root so that Awake runs. FakeAssets answers the GUID
 * lookups. A content error gives null and entries in errors, and the world must be left as it was.
 * Journal() is a log outside the fixture, so tests clear it before they rely on its contents.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/reflect/ContentError.h"
#include "engine/prefab/PrefabAsset.h"
#include "engine/prefab/PrefabInstantiator.h"
#include "engine/scene/World.h"
#include "tests/engine/reflect/ReflectTestTypes.h"
#include "tests/support/EngineFixture.h"

namespace {

using namespace ReflectTest;
using Engine::ContentErrors;
using Engine::GameObject;
using Engine::InstantiateOptions;
using Engine::PrefabAsset;
using Engine::PrefabInstantiator;
using Engine::Vector3;

// GUIDs are 32 lower-case hex digits. The JSON literals below spell them out again, so a changed
// constant must be changed there too.
const std::string kArmGuid = "a0000000000000000000000000000001";
const std::string kEasyGuid = "e0000000000000000000000000000001";
const std::string kOtherGuid = "c0000000000000000000000000000001";
// Registered only by the error suite, for a prefab whose child is an instance of that same prefab.
const std::string kLoopGuid = "10000000000000000000000000000001";
// Well formed but never registered, so it passes the parser and fails at lookup.
const std::string kMissingGuid = "99999999999999999999999999999999";

// The arm refers to itself with "", so its references only work if they are taken from the instance's root.
const char* kArmPrefab = R"({
    "name": "Arm",
    "components": [{"type": "RtArm", "m_length": 2}],
    "children": [{"name": "Hand", "components": [{"type": "RtHand", "m_arm": {"ref": ""}, "m_self": {"ref": "Hand"}}]}]
})";

// ArmL and ArmR are instances of the same file, which shows that an override touches one instance
// only. In the overrides "" is the arm's root. "Hand/" and "Hand" name the same object: a JSON
// object cannot hold one key twice with a clear meaning, and the trailing slash gives two distinct
// keys for one target.
const std::string kRobotPrefab = R"({
    "name": "Robot",
    "transform": {"position": [1, 2, 3], "rotation": [0, 90, 0], "scale": [2, 2, 2]},
    "components": [{"type": "RtBody", "m_mass": 2.5, "m_ease": "Smooth",
        "m_leftArm": {"ref": "Torso/ArmL", "component": "RtArm"},
        "m_head": {"ref": "Head"},
        "m_pivot": {"ref": "Head", "component": "Transform"},
        "m_self": {"ref": ""},
        "m_arms": [{"ref": "Torso/ArmL"}, {"ref": "Torso/ArmR"}],
        "m_difficulty": "e0000000000000000000000000000001",
        "m_tuning": {"m_level": 4}}],
    "children": [
        {"name": "Head", "layer": 5, "tag": "Face", "active": false},
        {"name": "Torso", "children": [
            {"prefab": "a0000000000000000000000000000001", "name": "ArmL", "transform": {"position": [-1, 0, 0]}},
            {"prefab": "a0000000000000000000000000000001", "name": "ArmR", "overrides": {
                "": {"components": {"RtArm": {"m_length": 7}}},
                "Hand/": {"components": {"RtHand": {"m_side": "Right"}}},
                "Hand": {"active": false, "transform": {"scale": [3, 3, 3]}}}}
        ]}
    ]
})";

class PrefabInstantiatorTest : public Tests::EngineFixture {
protected:
    // The journal outlives a test, so entries from an earlier one are dropped first. The arm
    // prefab and the two configs are registered for all tests; RtOther is there to be an asset of
    // an unsuitable type.
    PrefabInstantiatorTest() {
        Journal().clear();
        easy = std::make_shared<RtEasy>();
        easy->SetGuid(kEasyGuid);
        assets.AddConfig(kEasyGuid, easy);
        assets.AddConfig(kOtherGuid, std::make_shared<RtOther>());
        assets.Add(kArmGuid, Parse(kArmPrefab, "prefabs/Arm.prefab.json"));
    }

    // Uses its own error list, so the errors member holds nothing but instantiation errors. A
    // failed parse marks the test as failed and returns null, which callers have to check before
    // they dereference.
    std::shared_ptr<PrefabAsset> Parse(const std::string& text, const std::string& file) {
        ContentErrors parseErrors;
        auto prefab = PrefabAsset::Parse(text, file, parseErrors);
        EXPECT_TRUE(prefab) << parseErrors.ToString();
        return prefab;
    }

    // Leaves parent and beforeAwake at their defaults for a test to fill in. The options hold a
    // plain pointer to the assets member, so they must not outlive the fixture.
    InstantiateOptions Options() {
        InstantiateOptions options;
        options.scene = scene;
        options.assets = &assets;
        return options;
    }

    // Null can mean either that the text did not parse or that building failed; only the second
    // leaves its reasons in errors.
    GameObject* Instantiate(const std::string& text, const std::string& file = "prefabs/Test.prefab.json") {
        auto prefab = Parse(text, file);
        if (!prefab) return nullptr;
        return PrefabInstantiator::Instantiate(*prefab, Options(), errors);
    }

    // Throws because a reference cannot stand for "not found". Google Test reports the exception
    // as a failure of the running test, and the message names the path.
    static GameObject& At(GameObject& root, const char* path) {
        GameObject* found = root.FindChild(path);
        if (!found) throw std::runtime_error(std::string("no child ") + path);
        return *found;
    }

    FakeAssets assets;
    // Not cleared between two calls in the same test, so a test that counts entries after several
    // attempts has to reset it.
    ContentErrors errors;
    // Kept so that a test can check that a field holds this very object and not a copy.
    std::shared_ptr<RtEasy> easy;
};

// Compares each axis on its own within 1e-4, so that rounding passes and a failure shows which
// axis is off.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

TEST_F(PrefabInstantiatorTest, BuildsHierarchyTransformsAndObjectSettings) {
    GameObject* robot = Instantiate(kRobotPrefab);
    ASSERT_TRUE(robot) << errors.ToString();
    EXPECT_EQ(robot->name(), "Robot");
    EXPECT_EQ(robot->parent(), nullptr);
    // Without a parent the new object is appended after the scene's existing roots.
    EXPECT_EQ(&scene->root(scene->rootCount() - 1), robot);
    ASSERT_EQ(robot->childCount(), 2u);
    EXPECT_EQ(robot->child(0).name(), "Head");
    EXPECT_EQ(robot->child(1).name(), "Torso");
    ASSERT_EQ(robot->child(1).childCount(), 2u);
    // The names written on the instances replace "Arm", the name inside the nested file.
    EXPECT_EQ(robot->child(1).child(0).name(), "ArmL");
    EXPECT_EQ(robot->child(1).child(1).name(), "ArmR");
    // Objects from the nested file are reached by an ordinary path through the instance.
    EXPECT_EQ(At(*robot, "Torso/ArmL/Hand").name(), "Hand");

    ExpectNear(robot->transform().localPosition(), {1, 2, 3});
    ExpectNear(robot->transform().localEulerAngles(), {0, 90, 0});
    ExpectNear(robot->transform().localScale(), {2, 2, 2});
    ExpectNear(At(*robot, "Torso/ArmL").transform().localPosition(), {-1, 0, 0});
    ExpectNear(At(*robot, "Torso/ArmR/Hand").transform().localScale(), {3, 3, 3});

    GameObject& head = At(*robot, "Head");
    EXPECT_EQ(head.layer(), 5);
    EXPECT_EQ(head.tag(), "Face");
    EXPECT_FALSE(head.activeSelf());
    // Turning a child off leaves the root active; ArmR's hand is off through an override, while
    // ArmL's hand keeps the nested prefab's own setting.
    EXPECT_TRUE(robot->activeInHierarchy());
    EXPECT_FALSE(At(*robot, "Torso/ArmR/Hand").activeSelf());
    EXPECT_TRUE(At(*robot, "Torso/ArmL/Hand").activeSelf());
}

TEST_F(PrefabInstantiatorTest, SetsComponentFieldsAndResolvesInFileReferences) {
    GameObject* robot = Instantiate(kRobotPrefab);
    ASSERT_TRUE(robot) << errors.ToString();
    auto* body = robot->GetComponent<RtBody>();
    ASSERT_TRUE(body);
    EXPECT_EQ(body->m_mass, 2.5f);
    EXPECT_EQ(body->m_ease, RtEase::Smooth);
    EXPECT_EQ(body->m_tuning.m_level, 4);
    // Compares shared pointers: the GUID in the file has become the registered object itself.
    EXPECT_EQ(body->m_difficulty, easy);

    auto* armL = At(*robot, "Torso/ArmL").GetComponent<RtArm>();
    auto* armR = At(*robot, "Torso/ArmR").GetComponent<RtArm>();
    ASSERT_TRUE(armL && armR);
    // The body sits on the root and points at children and into nested instances that come after
    // it in the file, so references can only be resolved once the whole tree exists.
    EXPECT_EQ(body->m_leftArm.Get(), armL);
    EXPECT_EQ(body->m_head.Get(), &At(*robot, "Head"));
    // A transform can be named as a component in a reference, although a prefab may not list one
    // among its components.
    EXPECT_EQ(body->m_pivot.Get(), &At(*robot, "Head").transform());
    // An empty path means the root object, and the field's type picks the component on it. The
    // entries of m_arms find their RtArm in the same way, with no component named.
    EXPECT_EQ(body->m_self.Get(), body);
    ASSERT_EQ(body->m_arms.size(), 2u);
    EXPECT_EQ(body->m_arms[0].Get(), armL);
    EXPECT_EQ(body->m_arms[1].Get(), armR);
}

TEST_F(PrefabInstantiatorTest, NestedPrefabsUseTheirOwnRootForReferencesAndTakeOverrides) {
    GameObject* robot = Instantiate(kRobotPrefab);
    ASSERT_TRUE(robot) << errors.ToString();
    auto* armL = At(*robot, "Torso/ArmL").GetComponent<RtArm>();
    auto* armR = At(*robot, "Torso/ArmR").GetComponent<RtArm>();
    auto* handL = At(*robot, "Torso/ArmL/Hand").GetComponent<RtHand>();
    auto* handR = At(*robot, "Torso/ArmR/Hand").GetComponent<RtHand>();
    ASSERT_TRUE(armL && armR && handL && handR);
    // Both hands carry the same reference "" from one file, yet each must find the arm of its own
    // instance and not the robot's root.
    EXPECT_EQ(handL->m_arm.Get(), armL);
    EXPECT_EQ(handR->m_arm.Get(), armR);
    // "Hand" is looked up from the arm, although the object's path from the robot is
    // Torso/ArmL/Hand.
    EXPECT_EQ(handL->m_self.Get(), &handL->gameObject());
    // The override sets 7 on ArmR alone; ArmL keeps the 2 from the arm prefab.
    EXPECT_EQ(armL->m_length, 2);
    EXPECT_EQ(armR->m_length, 7);
    // Two overrides of one object both apply.
    EXPECT_EQ(handL->m_side, RtSide::Left);
    EXPECT_EQ(handR->m_side, RtSide::Right);
    // Overrides are in place before Awake, like the prefab's own values.
    EXPECT_EQ(armL->m_lengthAtAwake, 2);
    EXPECT_EQ(armR->m_lengthAtAwake, 7);
}

TEST_F(PrefabInstantiatorTest, BeforeAwakeSeesEveryComponentSetUpAndNoneAwake) {
    auto prefab = Parse(kRobotPrefab, "prefabs/Robot.prefab.json");
    ASSERT_TRUE(prefab);
    InstantiateOptions options = Options();
    int calls = 0;
    std::size_t seen = 0;
    // The hook is the last point at which code can change the tree before Awake. It runs once for
    // the whole prefab, nested instances included, and gets the outermost root.
    options.beforeAwake = [&](GameObject& root) {
        ++calls;
        // The root is held inactive during the build even though it was authored active; that is
        // what keeps Awake from running early.
        EXPECT_FALSE(root.activeSelf());
        EXPECT_TRUE(Journal().empty());
        // The argument true includes inactive objects, and it is needed because the whole tree is
        // still inactive here. Transforms are skipped so that the count covers only components
        // listed in the files.
        for (Engine::Component* c : root.GetComponentsInChildren<Engine::Component>(true)) {
            if (c->IsTransformComponent()) continue;
            ++seen;
            EXPECT_FALSE(c->awoken()) << c->gameObject().path();
        }
        auto* body = root.GetComponent<RtBody>();
        ASSERT_TRUE(body);
        // References and field values have to be in place by now, so that the hook can work with a
        // finished tree.
        EXPECT_TRUE(body->m_leftArm);
        EXPECT_EQ(body->m_mass, 2.5f);
    };
    GameObject* robot = PrefabInstantiator::Instantiate(*prefab, options, errors);
    ASSERT_TRUE(robot) << errors.ToString();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, 5u);  // body, two arms, two hands
    EXPECT_TRUE(robot->activeSelf());
    EXPECT_TRUE(robot->GetComponent<RtBody>()->awoken());
    // Awake follows for everything active; the hand of ArmR was authored inactive.
    EXPECT_NE(std::find(Journal().begin(), Journal().end(), "Robot.Awake"), Journal().end());
    EXPECT_NE(std::find(Journal().begin(), Journal().end(), "ArmR.Awake"), Journal().end());
    // Activating the root does not wake an object that is switched off itself.
    EXPECT_FALSE(At(*robot, "Torso/ArmR/Hand").GetComponent<RtHand>()->awoken());
}

TEST_F(PrefabInstantiatorTest, AuthoredInactiveRootStaysInactiveUntilActivated) {
    GameObject* root =
        Instantiate(R"({"name": "Off", "active": false, "components": [{"type": "RtArm", "m_length": 4}]})");
    ASSERT_TRUE(root) << errors.ToString();
    EXPECT_FALSE(root->activeSelf());
    // Building sets the fields but runs no Awake under an inactive root. The first activation
    // does, and by then m_length already holds the file's 4.
    EXPECT_TRUE(Journal().empty());
    root->SetActive(true);
    EXPECT_EQ(Journal(), std::vector<std::string>{"Off.Awake"});
    EXPECT_EQ(root->GetComponent<RtArm>()->m_lengthAtAwake, 4);
}

TEST_F(PrefabInstantiatorTest, DisabledComponentsAndParentOption) {
    GameObject& holder = Create("Holder");
    auto prefab = Parse(R"({"name": "Thing", "components": [{"type": "RtArm", "enabled": false},
                                                              {"type": "RtHand", "m_self": {"ref": ""}}]})",
                        "prefabs/Thing.prefab.json");
    ASSERT_TRUE(prefab);
    InstantiateOptions options = Options();
    // A parent is enough to say where the object goes, so the scene may be null.
    options.scene = nullptr;
    options.parent = &holder;
    GameObject* thing = PrefabInstantiator::Instantiate(*prefab, options, errors);
    ASSERT_TRUE(thing) << errors.ToString();
    EXPECT_EQ(thing->parent(), &holder);
    EXPECT_FALSE(thing->GetComponent<RtArm>()->enabled());
    // "" is the prefab's root, not the parent it was placed under.
    EXPECT_EQ(thing->GetComponent<RtHand>()->m_self.Get(), thing);
}

// Ten entries in all. Calls switch between the two doors, so a journal in this order shows that
// entries run as listed and are not grouped by target. One entry is blank, and the entries for
// Label and SetActive name no component, so their method has to be found on the target object. The
// arguments cover integer, text, vector, bool, float and references.
const std::string kPanelPrefab = R"({"name": "Panel",
    "components": [{"type": "RtBody", "m_onHit": [
        {"target": {"ref": "DoorA", "component": "RtDoor"}, "method": "Open", "arg": 3},
        {"target": null, "method": ""},
        {"target": {"ref": "DoorB", "component": "RtDoor"}, "method": "Close"},
        {"target": {"ref": "DoorA"}, "method": "Label", "arg": "hi"},
        {"target": {"ref": "DoorB", "component": "RtDoor"}, "method": "Push", "arg": [1, 2, 3]},
        {"target": {"ref": "DoorA", "component": "RtDoor"}, "method": "Lock", "arg": true},
        {"target": {"ref": "DoorB", "component": "RtDoor"}, "method": "Scale", "arg": 0.5},
        {"target": {"ref": "DoorA", "component": "RtDoor"}, "method": "Follow", "arg": {"ref": "Arm"}},
        {"target": {"ref": "DoorB", "component": "RtDoor"}, "method": "Attach", "arg": {"ref": "DoorA"}},
        {"target": {"ref": "Lamp"}, "method": "SetActive", "arg": false}
    ]}],
    "children": [
        {"name": "DoorA", "components": [{"type": "RtDoor"}]},
        {"name": "DoorB", "components": [{"type": "RtDoor"}]},
        {"name": "Arm", "components": [{"type": "RtArm"}]},
        {"name": "Lamp"}
    ]})";

TEST_F(PrefabInstantiatorTest, EditorEventRunsCallsInOrderWithArgumentsAndSkipsGoneTargets) {
    GameObject* panel = Instantiate(kPanelPrefab);
    ASSERT_TRUE(panel) << errors.ToString();
    const Engine::EditorEvent& event = panel->GetComponent<RtBody>()->m_onHit;
    // Blank entries count towards size(). The journal below has eight lines for ten entries: the
    // blank one calls nothing, and Lamp's SetActive is not a journaled method, so its effect is
    // checked on the object.
    EXPECT_EQ(event.size(), 10u);
    EXPECT_FALSE(event.empty());
    Journal().clear();

    event.Invoke();
    EXPECT_EQ(Journal(), (std::vector<std::string>{"DoorA.Open(3)", "DoorB.Close", "DoorA.Label(hi)",
                                                   "DoorB.Push(1,2,3)", "DoorA.Lock(true)", "DoorB.Scale(0.50)",
                                                   "DoorA.Follow(Arm)", "DoorB.Attach(DoorA)"}));
    EXPECT_FALSE(At(*panel, "Lamp").activeSelf());

    Journal().clear();
    // Half of the eight door calls aim at DoorB and must be skipped without a stop. The lamp is
    // switched on again first, so that finding it off proves the last entry still ran after the
    // skipped ones.
    Engine::DestroyImmediate(At(*panel, "DoorB"));
    At(*panel, "Lamp").SetActive(true);
    event.Invoke();
    EXPECT_EQ(Journal(),
              (std::vector<std::string>{"DoorA.Open(3)", "DoorA.Label(hi)", "DoorA.Lock(true)", "DoorA.Follow(Arm)"}));
    EXPECT_FALSE(At(*panel, "Lamp").activeSelf());
}

// An entry with a null target and a bare {} are both blank. size() counts them, but empty() tells
// whether there is anything to call, so here it is true with a size of 2.
TEST_F(PrefabInstantiatorTest, EditorEventWithOnlyBlankEntriesIsEmpty) {
    GameObject* root =
        Instantiate(R"({"components": [{"type": "RtBody", "m_onHit": [{"target": null, "method": ""}, {}]}]})");
    ASSERT_TRUE(root) << errors.ToString();
    const Engine::EditorEvent& event = root->GetComponent<RtBody>()->m_onHit;
    EXPECT_EQ(event.size(), 2u);
    EXPECT_TRUE(event.empty());
    event.Invoke();
}

TEST_F(PrefabInstantiatorTest, EditorEventCallsCanBeWiredInCode) {
    GameObject& go = Create("Gate");
    auto& door = go.AddComponent<RtDoor>();
    Engine::EditorEvent event;
    event.AddCall(door, "Open", 2);
    event.AddCall(go, "SetActive", false);
    // AddCall checks the method name and the argument's kind while wiring, not at Invoke. A
    // refused call is not added, as the single journal line below shows.
    EXPECT_THROW(event.AddCall(door, "Open", std::string("x")), std::invalid_argument);
    EXPECT_THROW(event.AddCall(door, "Fly"), std::invalid_argument);
    Journal().clear();
    event.Invoke();
    EXPECT_EQ(Journal(), std::vector<std::string>{"Gate.Open(2)"});
    EXPECT_FALSE(go.activeSelf());
}

TEST_F(PrefabInstantiatorTest, AnyErrorLeavesNothingBehind) {
    GameObject& holder = Create("Holder");
    // The holder has a component of its own, so the count taken below also shows that cleaning up
    // under a parent leaves the parent's components alone.
    holder.AddComponent<RtArm>();
    // Counts are taken after the set-up and before any attempt; each failed attempt has to bring
    // the world back to them.
    const std::size_t roots = scene->rootCount();
    const std::size_t components = app->world().componentCount();
    Journal().clear();

    // Plenty gets built before and after the faults; all of it has to go.
    auto prefab = Parse(R"({"name": "Broken",
        "components": [{"type": "RtBody", "m_leftArm": {"ref": "Torso/ArmX"}}],
        "children": [
            {"name": "Torso", "components": [{"type": "RtArm"}, {"type": "RtDoor"}],
             "children": [{"prefab": "a0000000000000000000000000000001"}, {"prefab": "99999999999999999999999999999999"}]},
            {"name": "Tail", "components": [{"type": "RtBody", "m_difficulty": "99999999999999999999999999999999"}]}
        ]})",
                        "prefabs/Broken.prefab.json");
    ASSERT_TRUE(prefab);
    // Runs once as a scene root and once under a parent, since the two are attached in different
    // places. The cast is needed because a braced list must have elements of one type.
    for (GameObject* parent : {static_cast<GameObject*>(nullptr), &holder}) {
        errors.Clear();
        InstantiateOptions options = Options();
        options.parent = parent;
        bool hookRan = false;
        options.beforeAwake = [&](GameObject&) { hookRan = true; };
        EXPECT_EQ(PrefabInstantiator::Instantiate(*prefab, options, errors), nullptr);
        // With errors present the hook must not run, as it would be handed an incomplete tree.
        EXPECT_FALSE(hookRan);
        EXPECT_EQ(scene->rootCount(), roots);
        EXPECT_EQ(holder.childCount(), 0u);
        EXPECT_EQ(app->world().componentCount(), components);
        EXPECT_TRUE(Journal().empty());
        // One run reports all three faults. The missing nested prefab comes first, although it
        // stands later in the file than m_leftArm, because instances are expanded while the tree
        // is built and fields are filled in afterwards.
        ASSERT_EQ(errors.size(), 3u) << errors.ToString();
        EXPECT_EQ(errors.entries()[0].ToString(),
                  "prefabs/Broken.prefab.json: /children/0/children/1/prefab: no asset with GUID " + kMissingGuid);
        EXPECT_EQ(errors.entries()[1].ToString(),
                  "prefabs/Broken.prefab.json: /components/0/m_leftArm: no object at path 'Torso/ArmX'");
        EXPECT_EQ(
            errors.entries()[2].ToString(),
            "prefabs/Broken.prefab.json: /children/1/components/0/m_difficulty: no asset with GUID " + kMissingGuid);
    }
    // Objects could also turn up or go late, at a frame's end, so the count is checked again after
    // two frames.
    Frames(2);
    EXPECT_EQ(scene->rootCount(), roots);
}

TEST_F(PrefabInstantiatorTest, ExceptionFromBeforeAwakeRemovesTheTree) {
    auto prefab = Parse(kRobotPrefab, "prefabs/Robot.prefab.json");
    ASSERT_TRUE(prefab);
    const std::size_t roots = scene->rootCount();
    const std::size_t components = app->world().componentCount();
    InstantiateOptions options = Options();
    // An exception from the hook is passed on to the caller and does not become an entry in
    // errors. The finished but still inactive tree must be removed on the way out, before any
    // Awake.
    options.beforeAwake = [](GameObject&) { throw std::runtime_error("injection failed"); };
    EXPECT_THROW(PrefabInstantiator::Instantiate(*prefab, options, errors), std::runtime_error);
    EXPECT_EQ(scene->rootCount(), roots);
    EXPECT_EQ(app->world().componentCount(), components);
    EXPECT_TRUE(Journal().empty());
}

// Each nesting level is a file held and a level of recursion: a chain thousands deep took gigabytes and
// overflowed the stack. Past 32 levels the instance is refused, naming where; shallower chains build.
TEST_F(PrefabInstantiatorTest, PrefabInstancesNestedTooDeepAreRefusedAndShallowerChainsBuild) {
    // Pads the number to a full GUID: 12 becomes "2", then 29 zeros, then "12", which makes 32
    // characters.
    const auto guidOf = [](int i) {
        std::string digits = std::to_string(i);
        return "2" + std::string(31 - digits.size(), '0') + digits;
    };
    constexpr int kChain = 40;
    for (int i = 0; i < kChain; ++i) {
        // Link i holds an instance of Link i + 1, and the last link has no children, so the chain
        // ends after 40.
        const std::string child = i + 1 < kChain ? R"(, "children": [{"prefab": ")" + guidOf(i + 1) + R"("}])" : "";
        assets.Add(guidOf(i), Parse(R"({"name": "Link)" + std::to_string(i) + "\"" + child + "}",
                                    "prefabs/Link" + std::to_string(i) + ".prefab.json"));
    }
    const auto wrap = [&](int first) { return R"({"name": "Top", "children": [{"prefab": ")" + guidOf(first) + R"("}]})"; };

    // Starts at Link10, so Links 10 to 39 give 30 nested levels, which is within the limit of 32.
    GameObject* shallow = Instantiate(wrap(kChain - 30), "prefabs/Top.prefab.json");
    EXPECT_NE(shallow, nullptr) << errors.ToString();
    EXPECT_TRUE(errors.empty()) << errors.ToString();

    errors = ContentErrors();
    const std::size_t roots = scene->rootCount();
    // From Link0 the chain would be 40 levels deep. Links 0 to 31 fill the 32 allowed, so the
    // child of Link31 is the first one refused, and the error names the file that holds that child
    // and not the outermost one.
    EXPECT_EQ(Instantiate(wrap(0), "prefabs/Top.prefab.json"), nullptr);
    EXPECT_EQ(scene->rootCount(), roots);
    ASSERT_EQ(errors.size(), 1u) << errors.ToString();
    EXPECT_EQ(errors.entries()[0].ToString(), "prefabs/Link31.prefab.json: /children/0/prefab: prefab " + guidOf(32) +
                                                  " would nest prefab instances deeper than 32 levels (an instance "
                                                  "inside an instance inside ...)");
}

// Holds only the parts that differ between cases; the test puts the rest of the root around them.
// expected is a std::string because several rows join GUID constants into it.
struct BrokenInstance {
    const char* name;
    std::string components;  // the root's component list
    std::string extraChild;  // one more child of the root, or empty
    std::string expected;    // substring of the one error
};

void PrintTo(const BrokenInstance& c, std::ostream* os) { *os << c.name; }

// The fixture already derives from testing::Test, so the parameter is added through
// WithParamInterface; TestWithParam would bring in a second Test base.
class PrefabInstantiatorErrorTest : public PrefabInstantiatorTest,
                                    public ::testing::WithParamInterface<BrokenInstance> {};

TEST_P(PrefabInstantiatorErrorTest, ReportsOneErrorAndBuildsNothing) {
    const BrokenInstance& c = GetParam();
    assets.Add(kLoopGuid, Parse(R"({"name": "Loop", "children": [{"prefab": "10000000000000000000000000000001"}]})",
                                "prefabs/Loop.prefab.json"));
    // Body is child 0 and Empty is child 1, so extraChild lands at /children/2, the index the
    // expected paths use. Another fixed child placed before it would shift them all.
    const std::string text = R"({"name": "Root", "components": )" + c.components + R"(, "children": [
        {"name": "Body", "components": [{"type": "RtDoor"}]}, {"name": "Empty"})" +
                             (c.extraChild.empty() ? "" : ", " + c.extraChild) + "]}";
    const std::size_t roots = scene->rootCount();
    const std::size_t components = app->world().componentCount();
    EXPECT_EQ(Instantiate(text, "prefabs/Root.prefab.json"), nullptr);
    // A failed build must leave both counts unchanged, whichever stage found the fault.
    EXPECT_EQ(scene->rootCount(), roots);
    EXPECT_EQ(app->world().componentCount(), components);
    ASSERT_EQ(errors.size(), 1u) << errors.ToString();
    EXPECT_NE(errors.ToString().find(c.expected), std::string::npos) << errors.ToString();
}

// These texts all parse; the faults show only once assets are looked up and objects exist. In
// OverrideReferenceUsesOuterFile a reference written in an override starts from the file that
// holds the override, where no "Hand" lies directly under the root, although the same path works
// inside the arm prefab. In EventArgumentForFoundMethod the target names no component, so the
// argument's kind can only be checked after the method is found on the object.
INSTANTIATE_TEST_SUITE_P(
    Kinds, PrefabInstantiatorErrorTest,
    ::testing::Values(
        BrokenInstance{"BrokenPath", R"([{"type": "RtBody", "m_head": {"ref": "Body/ArmX"}}])", "",
                       "prefabs/Root.prefab.json: /components/0/m_head: no object at path 'Body/ArmX'"},
        BrokenInstance{"NamedComponentMissing",
                       R"([{"type": "RtBody", "m_leftArm": {"ref": "Body", "component": "RtArm"}}])", "",
                       "/components/0/m_leftArm: object 'Body' has no component 'RtArm'"},
        BrokenInstance{"NamedComponentOfWrongType",
                       R"([{"type": "RtBody", "m_leftArm": {"ref": "Body", "component": "RtDoor"}}])", "",
                       "/components/0/m_leftArm: component 'RtDoor' of 'Body' is not a RtArm"},
        BrokenInstance{"NoFittingComponent", R"([{"type": "RtBody", "m_arms": [{"ref": "Empty"}]}])", "",
                       "/components/0/m_arms/0: object 'Empty' has no component of type RtArm"},
        BrokenInstance{"MissingAsset", R"([{"type": "RtBody", "m_difficulty": "99999999999999999999999999999999"}])",
                       "", "/components/0/m_difficulty: no asset with GUID " + kMissingGuid},
        BrokenInstance{"WrongAssetType", R"([{"type": "RtBody", "m_difficulty": "c0000000000000000000000000000001"}])",
                       "",
                       "/components/0/m_difficulty: asset " + kOtherGuid + " is a RtOther, expected a RtDifficulty"},
        BrokenInstance{"MissingNestedPrefab", "[]", R"({"prefab": "99999999999999999999999999999999"})",
                       "/children/2/prefab: no asset with GUID " + kMissingGuid},
        BrokenInstance{"NestedGuidIsNotAPrefab", "[]", R"({"prefab": "e0000000000000000000000000000001"})",
                       "/children/2/prefab: asset " + kEasyGuid + " is a RtEasy, not a PrefabAsset"},
        BrokenInstance{
            "PrefabContainsItself", "[]", R"({"prefab": "10000000000000000000000000000001"})",
            "prefabs/Loop.prefab.json: /children/0/prefab: prefab " + kLoopGuid + " contains an instance of itself"},
        BrokenInstance{"OverridePathMissing", "[]",
                       R"({"prefab": "a0000000000000000000000000000001", "overrides": {"Foot": {"active": false}}})",
                       "/children/2/overrides/Foot: no object at path 'Foot' in prefab prefabs/Arm.prefab.json"},
        BrokenInstance{
            "OverrideComponentMissing", "[]",
            R"({"prefab": "a0000000000000000000000000000001", "overrides": {"Hand": {"components": {"RtArm": {"m_length": 1}}}}})",
            "/children/2/overrides/Hand/components/RtArm: object 'Hand' of prefab prefabs/Arm.prefab.json has "
            "no component 'RtArm'"},
        BrokenInstance{
            "OverrideReferenceUsesOuterFile", "[]",
            R"({"prefab": "a0000000000000000000000000000001", "overrides": {"Hand": {"components": {"RtHand": {"m_self": {"ref": "Hand"}}}}}})",
            "/children/2/overrides/Hand/components/RtHand/m_self: no object at path 'Hand'"},
        BrokenInstance{
            "EventTargetMissing",
            R"([{"type": "RtBody", "m_onHit": [{"target": {"ref": "Nope", "component": "RtDoor"}, "method": "Close"}]}])",
            "", "/components/0/m_onHit/0/target: no object at path 'Nope'"},
        BrokenInstance{
            "EventTargetLacksComponent",
            R"([{"type": "RtBody", "m_onHit": [{"target": {"ref": "Empty", "component": "RtDoor"}, "method": "Close"}]}])",
            "", "/components/0/m_onHit/0/target: object 'Empty' has no component 'RtDoor'"},
        BrokenInstance{"EventMethodNotOnObject",
                       R"([{"type": "RtBody", "m_onHit": [{"target": {"ref": "Body"}, "method": "Fly"}]}])", "",
                       "/components/0/m_onHit/0/method: object 'Body' has no method 'Fly'"},
        BrokenInstance{
            "EventArgumentOfWrongComponent",
            R"([{"type": "RtBody", "m_onHit": [{"target": {"ref": "Body", "component": "RtDoor"}, "method": "Follow", "arg": {"ref": "Body", "component": "RtDoor"}}]}])",
            "", "/components/0/m_onHit/0/arg: component 'RtDoor' of 'Body' is not a RtArm"},
        BrokenInstance{
            "EventArgumentForFoundMethod",
            R"([{"type": "RtBody", "m_onHit": [{"target": {"ref": "Body"}, "method": "Open", "arg": 1.5}]}])", "",
            "/components/0/m_onHit/0/arg: method 'Open' of RtDoor takes an integer, got 1.5"}),
    [](const ::testing::TestParamInfo<BrokenInstance>& info) { return std::string(info.param.name); });

TEST_F(PrefabInstantiatorTest, NestedPrefabsNeedAnAssetResolver) {
    auto prefab = Parse(R"({"children": [{"prefab": "a0000000000000000000000000000001"}]})", "prefabs/P.prefab.json");
    ASSERT_TRUE(prefab);
    // Built by hand without assets, unlike Options(). A prefab with nested instances is then
    // refused with an error and null, not an exception.
    InstantiateOptions options;
    options.scene = scene;
    EXPECT_EQ(PrefabInstantiator::Instantiate(*prefab, options, errors), nullptr);
    EXPECT_TRUE(errors.Contains("prefabs/P.prefab.json: /children/0/prefab: cannot load prefab")) << errors.ToString();
}

// Reference paths in a scene begin with the name of a root, as in "Lights/Lamp". The third root is
// an instance without a name of its own, so it keeps "Arm" from its prefab and can be referred to
// by it.
const std::string kSceneFile = R"({"roots": [
    {"name": "Lights", "children": [{"name": "Lamp", "components": [{"type": "RtArm", "m_length": 1}]}]},
    {"name": "Player", "components": [{"type": "RtBody", "m_leftArm": {"ref": "Lights/Lamp"}, "m_head": {"ref": "Arm"}}]},
    {"prefab": "a0000000000000000000000000000001", "transform": {"position": [0, 5, 0]}}
]})";

TEST_F(PrefabInstantiatorTest, SceneFileInstantiatesEveryRootWithReferencesAcrossRoots) {
    auto file = Parse(kSceneFile, "scenes/Level.scene.json");
    ASSERT_TRUE(file);
    const std::size_t before = scene->rootCount();
    InstantiateOptions options = Options();
    std::vector<std::string> hooked;
    // The hook runs once for each root in file order, and the empty journal shows that no root
    // wakes until the hooks of all three have run.
    options.beforeAwake = [&](GameObject& root) {
        hooked.push_back(root.name());
        EXPECT_TRUE(Journal().empty());
    };
    auto roots = PrefabInstantiator::InstantiateScene(*file, *scene, options, errors);
    ASSERT_TRUE(roots) << errors.ToString();
    ASSERT_EQ(roots->size(), 3u);
    EXPECT_EQ(scene->rootCount(), before + 3);
    EXPECT_EQ(hooked, (std::vector<std::string>{"Lights", "Player", "Arm"}));
    // New roots are appended in file order, so the first one stands at the old root count.
    EXPECT_EQ(&scene->root(before), (*roots)[0]);
    EXPECT_EQ((*roots)[2]->name(), "Arm");
    ExpectNear((*roots)[2]->transform().localPosition(), {0, 5, 0});
    auto* body = (*roots)[1]->GetComponent<RtBody>();
    // Player refers back to an object under an earlier root and, in m_head, forward to a later
    // one, so references wait until all roots are built.
    EXPECT_EQ(body->m_leftArm.Get(), At(*(*roots)[0], "Lamp").GetComponent<RtArm>());
    EXPECT_EQ(body->m_head.Get(), (*roots)[2]);
    EXPECT_TRUE(body->awoken());
}

TEST_F(PrefabInstantiatorTest, SceneFileIsAllOrNothing) {
    auto file = Parse(R"({"roots": [{"name": "A", "components": [{"type": "RtArm"}]},
                                    {"name": "B", "components": [{"type": "RtBody", "m_head": {"ref": "C"}}]}]})",
                      "scenes/Bad.scene.json");
    ASSERT_TRUE(file);
    const std::size_t roots = scene->rootCount();
    const std::size_t components = app->world().componentCount();
    // Root A has no fault of its own, but it must go as well because B points at a root that does
    // not exist.
    EXPECT_FALSE(PrefabInstantiator::InstantiateScene(*file, *scene, Options(), errors));
    EXPECT_EQ(scene->rootCount(), roots);
    EXPECT_EQ(app->world().componentCount(), components);
    EXPECT_TRUE(Journal().empty());
    EXPECT_TRUE(errors.Contains("scenes/Bad.scene.json: /roots/1/components/0/m_head: no object at path 'C'"))
        << errors.ToString();
}

TEST_F(PrefabInstantiatorTest, SceneFileCannotBeInstantiatedAsOnePrefab) {
    auto file = Parse(kSceneFile, "scenes/Level.scene.json");
    ASSERT_TRUE(file);
    // Instantiate returns a single object and a scene may have several roots, so it refuses the
    // file as a whole, with "/" as the path. InstantiateScene is the call for such files.
    EXPECT_EQ(PrefabInstantiator::Instantiate(*file, Options(), errors), nullptr);
    EXPECT_TRUE(errors.Contains("scenes/Level.scene.json: /: this is a scene file")) << errors.ToString();
}

}  // namespace
