#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/reflect/ContentError.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/prefab/PrefabAsset.h"
#include "engine/prefab/PrefabInstantiator.h"
#include "engine/scene/Transform.h"
#include "minigames/interactables/InteractableObject.h"
#include "minigames/interactables/InteractiveItem.h"
#include "minigames/interactables/SelectionHandler.h"
#include "tests/minigames/interactables/InteractablesScene.h"

using Engine::Vector2;
using Engine::Vector3;
using Strings = std::vector<std::string>;

namespace InteractablesTests {

namespace {

// A tool that may always move and counts the frames it was handled.
class Follower : public Game::InteractableObject {
public:
    bool IsCanMove() const override { return true; }
    void OnInputHandled() override { ++handled; }
    int handled = 0;
};

// A target for editor-wired events that writes its argument to a shared journal.
class Journal : public Engine::Component {
public:
    // Registers Note by name, because wired event calls, whether added in code or written in a
    // prefab, refer to it as "Note".
    static void Reflect(Engine::TypeBuilder<Journal>& builder) { builder.Method("Note", &Journal::Note); }
    void Note(std::string what) { entries.push_back(std::move(what)); }
    Strings entries;
};

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class DragTest : public InteractablesScene {
protected:
    // InputManager starts from a released state in its first frame; gestures come after it.
    void SetUp() override { Frames(1); }

    // Returns the tool inactive. The caller sets the remaining fields and then activates it; the
    // position given here is the one that frozen axes keep.
    Follower& MakeFollower(Vector3 position, Engine::GameObject* parent = nullptr) {
        Engine::GameObject& object = Create("Tool", parent);
        // Deactivated before the component is added, so the component does not start until its
        // fields are set.
        object.SetActive(false);
        object.transform().SetPosition(position);
        Follower& tool = object.AddComponent<Follower>();
        tool.m_moveLayers = Engine::LayerMask::Of(kFloorLayer) | Engine::LayerMask::Of(kShelfLayer);
        tool.Inject(container);
        return tool;
    }
    // Where the placement ray through a screen point meets the floor's top (y = 0).
    Vector3 FloorUnder(Vector2 screen) const {
        const Engine::Ray ray = camera->ScreenPointToRay(screen);
        // The ray reaches y = 0 at distance -origin.y / direction.y: from height 10 with
        // direction.y = -0.5, that is 20. The screen point must look down at the floor, because a
        // level ray would divide by zero.
        return ray.origin + ray.direction * (-ray.origin.y / ray.direction.y);
    }
};

}  // namespace

TEST_F(DragTest, AnItemFollowsOnlyWhileThePressThatBeganOnItsOwnHandlerLasts) {
    Journal& journal = Create("Journal").AddComponent<Journal>();
    struct Item {
        Game::InteractiveItem* item;
        Game::SelectionHandler* handler;
        Vector3 start;
    };
    const auto makeItem = [&](const std::string& name, Vector3 at) {
        Engine::GameObject& object = Create(name);
        object.transform().SetPosition(at);
        // A unit cube centred at height 0.5 has its top at y = 1, which is where the presses on
        // items aim.
        object.AddComponent<Engine::BoxCollider>().SetSize({1, 1, 1});
        auto& handler = object.AddComponent<Game::SelectionHandler>();
        // The wired calls are added before the code listeners, yet the expected journal lists the
        // code listeners first. The order comes from the handler, not from the order of adding.
        handler.m_onSelect.AddCall(journal, "Note", std::string(name + ".m_onSelect"));
        handler.m_onUnselect.AddCall(journal, "Note", std::string(name + ".m_onUnselect"));
        handler.OnSelect().Add([&journal, name] { journal.Note(name + ".OnSelect"); });
        handler.OnUnselect().Add([&journal, name] { journal.Note(name + ".OnUnselect"); });
        auto& item = object.AddComponent<Game::InteractiveItem>();
        item.m_selectionHandler = &handler;
        item.m_moveLayers = Engine::LayerMask::Of(kFloorLayer);
        item.m_MoveOffset = {0, 0.5f, 0};
        // Beside the finger, so that the finger is lifted off the item, not on it.
        item.m_raycastOffset = {250, 0};
        item.Inject(container);
        return Item{&item, &handler, at};
    };
    const Item a = makeItem("A", {-2, 0.5f, 0});
    const Item b = makeItem("B", {2, 0.5f, -2});

    // A press on the bare floor dragged right across both items holds neither.
    Down({0, 0, -4});
    // The path crosses the top of A, then the top of B, and ends over bare floor.
    for (Vector3 over : {Vector3(-2, 1, 0), Vector3(2, 1, -2), Vector3(1, 0, 3)}) Drag(over);
    Up({1, 0, 3});
    for (const Item& item : {a, b}) {
        EXPECT_FALSE(item.handler->IsSelected());
        ExpectNear(item.item->transform().position(), item.start);
    }
    EXPECT_TRUE(journal.entries.empty());

    // A press on B holds B alone: B jumps beside the finger at once and follows it; A stays.
    Down({2, 1, -2});
    EXPECT_TRUE(b.handler->IsSelected());
    EXPECT_FALSE(a.handler->IsSelected());
    EXPECT_EQ(journal.entries, (Strings{"B.OnSelect", "B.m_onSelect"}));
    // The expected place is worked out on the screen: 250 pixels right of the finger, down to the
    // floor, then raised by the move offset of 0.5.
    const Vector2 finger = ScreenOf({-1, 0, 1});
    Drag({-1, 0, 1});
    ExpectNear(b.item->transform().position(), FloorUnder(finger + Vector2(250, 0)) + Vector3(0, 0.5f, 0));
    ExpectNear(a.item->transform().position(), a.start);

    // Lifted away from B: the hold ends all the same, and later drags leave B where it was put down.
    journal.entries.clear();
    Up({-1, 0, 1});
    EXPECT_FALSE(b.handler->IsSelected());
    EXPECT_EQ(journal.entries, (Strings{"B.OnUnselect", "B.m_onUnselect"}));
    const Vector3 dropped = b.item->transform().position();
    Down({3, 0, 3});
    Drag({0, 0, -3});
    Up({0, 0, -3});
    ExpectNear(b.item->transform().position(), dropped);
    // Still just the two entries from the release, so the later gesture raised no event.
    EXPECT_EQ(journal.entries.size(), 2u);
}

TEST_F(DragTest, FrozenAxesKeepTheCreationPositionWhileTheOthersFollowTheSurface) {
    Shelf("Shelf", {3, 2, 3});
    struct Case {
        const char* name;
        // Marks which axes are frozen.
        bool x, y, z;
        Vector3 expected;  // on the shelf top at (3, 2, 3), created at (1, 3, -1)
    };
    // For "Y" the shelf gives (3, 2, 3) and the creation height 3 replaces y, so the tool ends at
    // (3, 3, 3). For "X and Z" just the height 2 comes from the shelf.
    const Case cases[] = {
        {"none", false, false, false, {3, 2, 3}},
        {"Y", false, true, false, {3, 3, 3}},
        {"X", true, false, false, {1, 2, 3}},
        {"X and Z", true, false, true, {1, 2, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Follower& tool = MakeFollower({1, 3, -1});
        tool.m_isFreezeX = c.x;
        tool.m_isFreezeY = c.y;
        tool.m_isFreezeZ = c.z;
        tool.gameObject().SetActive(true);
        // Moved after its creation: the frozen values are those it was created with.
        tool.transform().SetPosition({9, 9, 9});
        // The press begins on the floor, and the drag then carries the tool up onto the shelf.
        Down({-2, 0, 2});
        Drag({3, 2, 3});
        ExpectNear(tool.transform().position(), c.expected);
        Up({3, 2, 3});
        // Destroyed at once, so that this tool does not react to the gestures of the next case.
        Engine::DestroyImmediate(tool.gameObject());
    }
}

TEST_F(DragTest, LocalMoveWritesTheLocalPositionComputedThroughTheRootTransform) {
    Engine::GameObject& root = Create("Root");
    root.transform().SetPosition({2, 1, 0});
    root.transform().SetEulerAngles({0, 90, 0});
    // With the root moved, turned and scaled, a mix-up of local and world values shows in the
    // result.
    root.transform().SetLocalScale(Vector3(2.0f));
    struct Case {
        const char* name;
        bool authoredRoot;
        bool freezeY;
        Vector3 world;  // where the tool ends up, over the floor at (1, 0, -1)
    };
    // The offset raises the floor point to world y 0.5, which is local y (0.5 - 1) / 2 = -0.25.
    // With y frozen, the local height 0 from creation is kept, which is world y 1.
    const Case cases[] = {
        {"root", true, false, {1, 0.5f, -1}},
        {"root, frozen local height", true, true, {1, 1, -1}},
        {"no root authored: the parent", false, false, {1, 0.5f, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Follower& tool = MakeFollower({2, 1, 0}, &root);  // local (0, 0, 0)
        tool.m_isLocalMove = true;
        // Without an authored root the parent serves instead. Here the parent is that same root,
        // so both cases expect the same place.
        if (c.authoredRoot) tool.m_startRootTransform = &root.transform();
        tool.m_MoveOffset = {0, 0.5f, 0};
        tool.m_isFreezeY = c.freezeY;
        tool.gameObject().SetActive(true);
        Down({1, 0, -1});
        ExpectNear(tool.transform().localPosition(), root.transform().InverseTransformPoint(c.world));
        ExpectNear(tool.transform().position(), c.world);
        Up({1, 0, -1});
        Engine::DestroyImmediate(tool.gameObject());
    }
}

TEST_F(DragTest, AMissedRayLeavesTheToolAndItsDirectionButStillHandlesAndRemembersThePoint) {
    Follower& tool = MakeFollower({0, 0, 0});
    tool.gameObject().SetActive(true);
    Down({1, 0, 1});
    ExpectNear(tool.transform().position(), {1, 0, 1});
    // The press itself already moves the tool and counts as one handled frame.
    EXPECT_EQ(tool.handled, 1);

    const Vector3 offFloor(0, 0, 5.5f);  // on screen, past the floor's edge
    Drag(offFloor);
    ExpectNear(tool.transform().position(), {1, 0, 1});
    // A miss reports no movement, although the finger did move and its new point is stored.
    EXPECT_EQ(tool.MoveDirection(), Vector2(0.0f));
    EXPECT_EQ(tool.handled, 2);
    EXPECT_EQ(tool.LastInputPosition(), ScreenOf(offFloor));

    // Back on the floor: the movement is measured from the missed point.
    Drag({-1, 0, -1});
    ExpectNear(tool.transform().position(), {-1, 0, -1});
    // The direction is the previous point minus the current one, so going from screen x 300 to 200
    // gives +100.
    const Vector2 expected = ScreenOf(offFloor) - ScreenOf({-1, 0, -1});
    EXPECT_NEAR(tool.MoveDirection().x, expected.x, 1e-2f);
    EXPECT_NEAR(tool.MoveDirection().y, expected.y, 1e-2f);
}

TEST_F(DragTest, ANewDragMeasuresItsFirstMovementFromTheEndOfTheLastOne) {
    Follower& tool = MakeFollower({0, 0, 0});
    tool.m_raycastOffset = {0, -120};
    tool.gameObject().SetActive(true);
    // Equal to m_raycastOffset. The stored input position includes it, so the expected points must
    // add it too.
    const Vector2 offset(0, -120);
    Down({-2, 0, -2});
    Drag({1, 0, 2});
    const Vector2 lastOfFirst = ScreenOf({1, 0, 2}) + offset;
    EXPECT_EQ(tool.LastInputPosition(), lastOfFirst);
    ExpectNear(tool.transform().position(), FloorUnder(lastOfFirst));
    Up({1, 0, 2});
    Frames(2);
    EXPECT_EQ(tool.MoveDirection(), Vector2(0.0f)) << "no movement while lifted";
    // Read after the release and the idle frames, so the next check counts just the frame of the
    // new press.
    const int handled = tool.handled;

    Down({-1, 0, 3});
    EXPECT_EQ(tool.handled, handled + 1);
    // The release does not clear the last point, so the first frame of the new drag reports the
    // whole jump from where the previous drag ended.
    const Vector2 expected = lastOfFirst - (ScreenOf({-1, 0, 3}) + offset);
    EXPECT_NEAR(tool.MoveDirection().x, expected.x, 1e-2f);
    EXPECT_NEAR(tool.MoveDirection().y, expected.y, 1e-2f);
    // The previous point minus the current one is positive when the finger moves left.
    EXPECT_GT(tool.MoveDirection().x, 0.0f) << "the finger moved left";
}

TEST_F(DragTest, NormalRotationTurnsAFixedFractionOfTheWayEachFrame) {
    for (bool reversed : {true, false}) {
        SCOPED_TRACE(reversed);
        Follower& tool = MakeFollower({0, 0, 0});
        tool.m_isNormalRotation = true;
        tool.m_isReversNormal = reversed;
        tool.gameObject().SetActive(true);
        // The floor's normal points up; the reversed setting turns the tool toward the opposite
        // direction.
        const Vector3 normal(0, reversed ? -1.0f : 1.0f, 0);
        Vector3 forward(0, 0, 1);
        Down({0.5f, 0, 0.5f});
        for (int frame = 0; frame < 3; ++frame) {
            // Frame 0 checks the turn that the press itself caused.
            if (frame > 0) Frames(1);  // the finger rests; each frame turns once more
            // Each frame covers a fifth of the remaining way and is then normalized. From (0, 0,
            // 1) toward (0, -1, 0) the first step gives (0, -0.2, 0.8), which becomes about (0,
            // -0.243, 0.970).
            forward = glm::normalize(forward + (normal - forward) * 0.2f);
            ExpectNear(tool.transform().forward(), forward, 1e-4f);
        }
        Up({0.5f, 0, 0.5f});
        Engine::DestroyImmediate(tool.gameObject());
    }
}


TEST_F(DragTest, AnItemAuthoredInAPrefabIsHeldThroughItsWiredHandler) {
    Engine::ContentErrors errors;
    auto prefab = Engine::PrefabAsset::Parse(R"({"name": "Cup", "transform": {"position": [1, 0.5, 1]},
        "components": [
          {"type": "BoxCollider", "size": [1, 1, 1]},
          {"type": "InteractablesTests.Journal"},
          {"type": "SelectionHandler",
           "m_onSelect": [{"target": {"ref": "", "component": "InteractablesTests.Journal"}, "method": "Note", "arg": "picked"}],
           "m_onUnselect": [{"target": {"ref": "", "component": "InteractablesTests.Journal"}, "method": "Note", "arg": "dropped"}]},
          {"type": "InteractiveItem", "m_selectionHandler": {"ref": "", "component": "SelectionHandler"},
           "m_moveLayers": 256, "m_MoveOffset": [0, 0.5, 0], "m_isFreezeZ": true}]})",
                                             "prefabs/Cup.prefab.json", errors);
    ASSERT_NE(prefab, nullptr) << errors.ToString();
    Engine::InstantiateOptions options;
    options.scene = scene;
    Engine::GameObject* cup = Engine::PrefabInstantiator::Instantiate(*prefab, options, errors);
    ASSERT_NE(cup, nullptr) << errors.ToString();
    ASSERT_TRUE(errors.empty()) << errors.ToString();
    auto* item = cup->GetComponent<Game::InteractiveItem>();
    auto* handler = cup->GetComponent<Game::SelectionHandler>();
    ASSERT_NE(item, nullptr);
    // The reference written in the prefab must resolve to the handler of this very instance, or
    // the press below would not hold the item.
    ASSERT_EQ(item->m_selectionHandler.Get(), handler);
    // The options carry just the scene, so the container is handed to the item here, before the
    // first gesture.
    item->Inject(container);

    Down({1, 1, 1});
    Drag({-2, 0, -3});
    // x follows the finger to -2, the offset lifts the floor height 0 to 0.5, and the frozen z
    // keeps the prefab's 1.
    ExpectNear(cup->transform().position(), {-2, 0.5f, 1});
    Up({-2, 0, -3});
    EXPECT_FALSE(handler->IsSelected());
    EXPECT_EQ(cup->GetComponent<Journal>()->entries, (Strings{"picked", "dropped"}));
}

TEST_F(DragTest, AnItemDroppedByCodeDuringThePressStopsFollowingAndItsReleaseRaisesNothing) {
    Engine::GameObject& object = Create("Bill");
    object.transform().SetPosition({0, 0.5f, 0});
    object.AddComponent<Engine::BoxCollider>().SetSize({1, 1, 1});
    auto& handler = object.AddComponent<Game::SelectionHandler>();
    auto& item = object.AddComponent<Game::InteractiveItem>();
    item.m_selectionHandler = &handler;
    item.m_moveLayers = Engine::LayerMask::Of(kFloorLayer);
    item.Inject(container);
    int selects = 0, unselects = 0;
    handler.OnSelect().Add([&] { ++selects; });
    handler.OnUnselect().Add([&] { ++unselects; });

    Down({0, 1, 0});
    Drag({1, 0, 2});
    ExpectNear(object.transform().position(), {1, 0, 2});
    // Clearing the selection in code raises no unselect event, and neither does the later release,
    // so unselects stays 0.
    handler.SetIsSelected(false);  // e.g. the item was put into its slot
    Drag({-1, 0, -2});
    ExpectNear(object.transform().position(), {1, 0, 2});
    Up({-1, 0, -2});
    EXPECT_EQ(selects, 1);
    EXPECT_EQ(unselects, 0);

    // Without a handler an item never moves.
    item.m_selectionHandler = nullptr;
    // The handler is selected, but the item no longer refers to it, so the selection cannot make
    // the item move.
    handler.SetIsSelected(true);
    Down({-3, 0, -3});
    Drag({2, 0, 2});
    ExpectNear(object.transform().position(), {1, 0, 2});
}

}  // namespace InteractablesTests

// Registered under its qualified name, which the prefab text above uses both as the component type
// and in the event targets.
ENGINE_COMPONENT_AS(InteractablesTests::Journal, "InteractablesTests.Journal")
