/*
 * Exercises a packing minigame, from a bare comparison of two boxes up to whole drags played with
 * a pointer. The fixtures keep the parts under test switched off until their fields are wired,
 * because activation is the moment they start working with that setup. A test then sends Down,
 * Drag and Up, lets frames run so that landings and per-frame updates can happen, and reads the
 * verdict from the item, the handle or the level. The level's lists are filled before it is
 * started, as it takes in its dead zones at that point.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/MultiAimConstraint.h"
#include "engine/core/LogCapture.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Transform.h"
#include "minigames/interactables/SelectionHandler.h"
#include "minigames/money/ItemsContainer.h"
#include "minigames/packing/BoneTarget.h"
#include "minigames/packing/BoneTargetView.h"
#include "minigames/packing/PackableItem.h"
#include "minigames/packing/PackingBodyLevel.h"
#include "minigames/packing/PackingItemsLevel.h"
#include "minigames/packing/WeightChangerByDistance.h"
#include "tests/minigames/interactables/InteractablesScene.h"

using Engine::Bounds;
using Engine::Vector3;

namespace PackingTests {
namespace {

struct OverlapCase {
    const char* name;
    Bounds other;
    bool overlap;
};

// Shown by name, in test listings and failures alike.
void PrintTo(const OverlapCase& c, std::ostream* out) { *out << c.name; }

// The item's box: x and z from -0.5 to 0.5.
const Bounds kItem(Vector3(0.0f), Vector3(1.0f));

class OverlapTest : public ::testing::TestWithParam<OverlapCase> {};

// Each pair is asked in both orders, so an Overlap that treated its first argument differently,
// say by testing only whether one box's corners lie in the other, would fail here.
TEST_P(OverlapTest, BoxesOverlapUnlessAGapSeparatesThemAcrossTheTable) {
    EXPECT_EQ(Game::PackingItemsLevel::Overlap(kItem, GetParam().other), GetParam().overlap);
    EXPECT_EQ(Game::PackingItemsLevel::Overlap(GetParam().other, kItem), GetParam().overlap) << "either way round";
}

// Bounds takes a centre and a full size. TouchingInX spans x from 0.5 to 1.5 and so shares the
// item's face at 0.5, which counts as overlap; moved on by 0.01 it starts at 0.51 and is apart.
// ApartInZ ends at z = -0.7, short of the item's -0.5. The last box sits at y 8.75 to 9.25, far
// clear of the item, and still overlaps because height plays no part.
INSTANTIATE_TEST_SUITE_P(
    Footprints, OverlapTest,
    ::testing::Values(OverlapCase{"Crossing", Bounds(Vector3(0.7f, 0, 0.2f), Vector3(1.0f)), true},
                      OverlapCase{"TouchingInX", Bounds(Vector3(1.0f, 0, 0), Vector3(1.0f)), true},
                      OverlapCase{"TouchingAtACorner", Bounds(Vector3(1.0f, 0, 1.0f), Vector3(1.0f)), true},
                      OverlapCase{"ApartInX", Bounds(Vector3(1.01f, 0, 0), Vector3(1.0f)), false},
                      OverlapCase{"ApartInZ", Bounds(Vector3(0, 0, -1.2f), Vector3(1.0f)), false},
                      OverlapCase{"FarAboveStillOverlaps", Bounds(Vector3(0, 9, 0), Vector3(0.5f)), true}),
    [](const ::testing::TestParamInfo<OverlapCase>& info) { return std::string(info.param.name); });

// A box of items on the floor, played by pointer: the box's inside spans x and z from -1 to 1.
class PackingScene : public InteractablesTests::InteractablesScene {
protected:
    void SetUp() override {
        Engine::GameObject& boxObject = Create("Box");
        boxObject.SetLayer(2);
        auto& inside = boxObject.AddComponent<Engine::BoxCollider>();
        // The box is a thin slab, 0.025 either side of y = 0, while a landed item fills y from 0
        // to 0.2. An item can therefore count as inside only if its height is left out of the
        // judgement.
        inside.SetSize({2, 0.05f, 2});
        box = &boxObject.AddComponent<Game::ItemsContainer>();
        box->m_collider = &inside;
        Engine::GameObject& levelObject = Create("Packing");
        // Kept off while a test adds its items and dead zones; Start switches it on once the lists
        // are complete.
        levelObject.SetActive(false);
        level = &levelObject.AddComponent<Game::PackingItemsLevel>();
        level->m_itemsContainer = box;
        Frames(1);
    }

    // A `size` (x, z) item, 0.2 high, lying at `at` turned by `yaw`; picked up it turns straight.
    Game::PackableItem& Item(const std::string& name, Vector3 at, Engine::Vector2 size, float yaw = 0.0f) {
        Engine::GameObject& object = Create(name);
        object.SetActive(false);
        object.transform().SetPosition(at);
        object.transform().SetEulerAngles({0, yaw, 0});
        auto& footprint = object.AddComponent<Engine::BoxCollider>();
        // The Vector2's y is the item's extent along z, since the footprint lies flat on the
        // table.
        footprint.SetSize({size.x, 0.2f, size.y});
        auto& handler = object.AddComponent<Game::SelectionHandler>();
        auto& item = object.AddComponent<Game::PackableItem>();
        item.m_selectionHandler = &handler;
        item.m_boxColliders.emplace_back(&footprint);
        item.m_moveLayers = Engine::LayerMask::Of(kFloorLayer);
        // A held item is carried 0.5 above the point under the pointer, which is the height it
        // later has to drop from.
        item.m_MoveOffset = {0, 0.5f, 0};
        // Half of the 0.2 height, so the underside of a resting item is exactly on the floor at y
        // = 0.
        item.m_targetPosY = 0.1f;
        // The drop takes 0.2 s, which is 12 frames at 60 a second. DragTo's default of 30 frames
        // outlasts it, while a settle of 2 leaves the item in the air.
        item.m_jumpDuration = 0.2f;
        // Injection comes before activation, so the item already has its services when it is
        // switched on.
        item.Inject(container);
        object.SetActive(true);
        level->m_packableItems.emplace_back(&item);
        return item;
    }
    // Call this after the last Item and after any dead zone is listed. The extra frame lets the
    // freshly activated level run once before the first pointer event.
    void Start() {
        level->gameObject().SetActive(true);
        Frames(1);
    }

    // Picks the item up, drags it to (x, z) on the floor and lets go; `settle` frames after.
    void DragTo(Game::PackableItem& item, float x, float z, int settle = 30) {
        // The press goes to where the item is now, so a second DragTo picks it up from wherever
        // the first one left it.
        Down(item.transform().position());
        Drag({x, 0, z});
        Drag({x, 0, z});
        Up({x, 0, z});
        Frames(settle);
    }

    // Both point at components held by their game objects; the fixture does not own them.
    Game::ItemsContainer* box = nullptr;
    Game::PackingItemsLevel* level = nullptr;
};

TEST_F(PackingScene, AnItemReleasedTouchingAnotherReturnsToItsPickUpPoint) {
    // Its box covers x from 0.2 to 0.8 and z from -0.3 to 0.3, the edges that the two drops below
    // are measured against.
    Game::PackableItem& placed = Item("Placed", {0.5f, 0.1f, 0}, {0.6f, 0.6f});
    Game::PackableItem& moving = Item("Moving", {0, 0.1f, -3}, {0.6f, 0.6f}, 30.0f);
    Start();
    // Its box from x = -0.7 to -0.1 after the turn; placed's from 0.2: clear. Then exactly touching.
    DragTo(moving, -0.4f, 0.0f);
    EXPECT_FALSE(moving.HasIntersection());
    EXPECT_NEAR(moving.transform().position().x, -0.4f, 1e-3f);
    EXPECT_NEAR(moving.transform().position().y, 0.1f, 1e-3f) << "dropped straight down to rest";
    EXPECT_NEAR(moving.transform().eulerAngles().y, 0.0f, 1e-2f) << "turned as it was picked up";
    // The point to return to is the last resting place, x = -0.4, and not the spot at z = -3 where
    // the item was created.
    const Vector3 pickUp = moving.transform().position();
    // The box now covers x from -0.4 to 0.2 and z from 0 to 0.6. It meets the placed item's edge
    // at x = 0.2 while their z ranges share 0 to 0.3, so mere contact is enough to send it back.
    DragTo(moving, -0.1f, 0.3f);
    EXPECT_TRUE(moving.HasIntersection()) << "its edge at x = 0.2 touches the other item's";
    EXPECT_LT(Engine::Distance(moving.transform().position(), pickUp), 1e-3f);
    EXPECT_EQ(placed.transform().position(), Vector3(0.5f, 0.1f, 0)) << "the other one is left alone";
}

TEST_F(PackingScene, ADeadZoneSendsAnItemBackEvenOutsideTheBox) {
    Item("Other", {-3, 0.1f, -3}, {0.4f, 0.4f});
    Game::PackableItem& item = Item("Item", {0, 0.1f, -3}, {0.4f, 0.4f});
    Engine::GameObject& zone = Create("Zone");
    // With a size of 1 the zone covers x from 2.5 to 3.5 and z from -0.5 to 0.5, well outside the
    // packing box.
    zone.transform().SetPosition({3, 0, 0});
    auto& zoneBox = zone.AddComponent<Engine::BoxCollider>();
    zoneBox.SetSize({1, 1, 1});
    level->m_deadZone.emplace_back(&zoneBox);
    Start();
    // Moved after the start: the level keeps the zone where it was when play began.
    zone.transform().SetPosition({-3, 0, 3});
    // The item's box, x from 3.0 to 3.4 and z from -0.1 to 0.3, lies wholly within the zone as it
    // stood at the start.
    DragTo(item, 3.2f, 0.1f);
    EXPECT_TRUE(item.HasIntersection());
    EXPECT_NEAR(item.transform().position().z, -3.0f, 1e-3f);
    // This drops the item on the very spot the zone object has moved to, so it would be refused if
    // the level read the collider's position live.
    DragTo(item, -3.0f, 3.0f);
    EXPECT_FALSE(item.HasIntersection()) << "the zone's later place is not forbidden";
}

TEST_F(PackingScene, TheLevelCompletesAtTheLastLandingInsideTheBoxAndReJudgesAMovedItem) {
    Engine::LogCapture log;
    Game::PackableItem& a = Item("A", {-2, 0.1f, -3}, {0.6f, 0.6f});
    Game::PackableItem& b = Item("B", {2, 0.1f, -3}, {0.6f, 0.6f});
    Start();
    DragTo(a, 0.8f, 0.0f);  // half outside the box (its box reaches x = 1.1)
    EXPECT_FALSE(a.IsOnContainer());
    EXPECT_TRUE(log.Contains("A False"));
    // Now x runs from -0.8 to -0.2, within the box's -1 to 1. The level is still open because B
    // has not been packed.
    DragTo(a, -0.5f, 0.0f);
    EXPECT_TRUE(a.IsOnContainer());
    EXPECT_FALSE(level->IsCompleted());

    // B's box, x from 0.2 to 0.8, keeps 0.4 clear of A's. Waiting just 2 frames catches it in
    // mid-drop, which shows that the win is decided on landing and not on release.
    DragTo(b, 0.5f, 0.0f, 2);
    EXPECT_FALSE(level->IsCompleted()) << "released, still in the air";
    Frames(30);
    EXPECT_TRUE(b.IsOnContainer());
    EXPECT_TRUE(level->IsCompleted()) << "won when the last one lands";
    EXPECT_TRUE(log.Contains("A True"));
    EXPECT_TRUE(log.Contains("B True"));
}

TEST_F(PackingScene, ALandedItemTakenOutAgainMakesTheBoxIncompleteAgain) {
    Engine::LogCapture log;
    Game::PackableItem& a = Item("A", {-2, 0.1f, -3}, {0.6f, 0.6f});
    // B stays outside the box throughout, so the level is not won while A is moved in and out.
    Item("B", {2, 0.1f, -3}, {0.6f, 0.6f});
    Start();
    DragTo(a, -0.5f, 0.0f);
    EXPECT_TRUE(a.IsOnContainer());
    DragTo(a, -3.0f, 0.0f);
    EXPECT_FALSE(a.IsOnContainer()) << "judged again where it landed";
    EXPECT_FALSE(level->IsCompleted());
}

// A body's handle on its rail, dragged by pointer through a camera that looks along +Z; the rail is
// 2 m up, clear of the floor.
class BodyScene : public InteractablesTests::InteractablesScene {
protected:
    void SetUp() override {
        // Seen from z = -10 with no rotation, the plane z = 0 faces the camera squarely, so a
        // pointer position given in world x and y falls on the same x and y of that plane.
        camera->transform().SetPosition({0, 0, -10});
        camera->transform().SetEulerAngles({0, 0, 0});
        Engine::GameObject& rail = Create("Handles");
        rail.transform().SetPosition({0, 2, 0});
        // The quarter turn lays the rail's local z along world x and its local x along world z. A
        // handle that stays on the plane z = 0 therefore keeps a local x of 0, which the drag test
        // checks.
        rail.transform().SetEulerAngles({0, 90, 0});
        Engine::GameObject& object = Create("Handle", &rail);
        object.SetActive(false);
        object.AddComponent<Engine::SphereCollider>().SetRadius(0.3f);
        Engine::GameObject& ring = Create("Ring", &object);
        sprite = &ring.AddComponent<Engine::SpriteRenderer>();
        view = &object.AddComponent<Game::BoneTargetView>();
        view->m_spriteRenderer = sprite;
        view->m_inactiveColor = Engine::Color::white;
        view->m_activeColor = Engine::Color::green;
        handle = &object.AddComponent<Game::BoneTarget>();
        handle->m_boneTargetView = view;
        handle->m_xLimits = {-1.0f, 1.0f};
        handle->m_yLimits = {0.0f, 4.0f};
        handle->Inject(container);
        object.SetActive(true);
        Frames(1);
    }

    Game::BoneTarget* handle = nullptr;
    Game::BoneTargetView* view = nullptr;
    Engine::SpriteRenderer* sprite = nullptr;
};

TEST_F(BodyScene, AHandleFollowsTheFingerOnItsPlaneStopsAtItsLimitsAndLightsWhileHeld) {
    EXPECT_EQ(sprite->color(), Engine::Color::white);
    Down({0, 2, 0});
    EXPECT_EQ(sprite->color(), Engine::Color::green) << "the active colour while pressed";
    Drag({0.5f, 3.0f, 0});
    Frames(1);
    const Vector3 at = handle->transform().position();
    EXPECT_NEAR(at.x, 0.5f, 1e-3f);
    EXPECT_NEAR(at.y, 3.0f, 1e-3f);
    EXPECT_NEAR(at.z, 0.0f, 1e-3f) << "on the plane z = 0";
    EXPECT_NEAR(handle->transform().localPosition().x, 0.0f, 1e-5f);
    // The finger goes to x = 3, beyond the limit of 1. Only x is held back; y = 3 is within 0 to 4
    // and stays as dragged, so the axes are limited separately.
    Drag({3.0f, 3.0f, 0});
    Frames(1);
    EXPECT_NEAR(handle->transform().position().x, 1.0f, 1e-3f) << "held at the limit while the finger goes on";
    EXPECT_NEAR(handle->transform().position().y, 3.0f, 1e-3f);
    // The lift happens two units away from the handle, and the colour must still return to the
    // inactive one.
    Up({3.0f, 3.0f, 0});
    EXPECT_EQ(sprite->color(), Engine::Color::white);
}

TEST_F(BodyScene, TheBodyIsPackedOnTheLiftWhenEveryHandleIsInsideTheAreaItsFacesIncluded) {
    Engine::GameObject& areaObject = Create("Area");
    areaObject.SetLayer(2);
    auto& area = areaObject.AddComponent<Engine::BoxCollider>();
    areaObject.transform().SetPosition({0, 2, 0});
    area.SetSize({1, 1, 1});  // x from -0.5 to 0.5, y from 1.5 to 2.5
    Engine::GameObject& other = Create("Other");
    // This second target is never moved and sits on the area's largest corner, so completion below
    // also depends on the faces counting as inside.
    other.transform().SetPosition({0.5f, 2.5f, 0.5f});  // on a corner
    Engine::GameObject& levelObject = Create("Body");
    auto& level = levelObject.AddComponent<Game::PackingBodyLevel>();
    level.m_packingArea = &area;
    level.m_boneTargets = {&handle->transform(), &other.transform()};
    level.m_inputManager = input;
    level.Initialize(nullptr);
    EXPECT_TRUE(level.IsBoneTargetInsideArea(other.transform())) << "the boundary counts as inside";

    // Placed directly at y = 3.5, above the area's top at 2.5, so the body starts unpacked.
    handle->transform().SetPosition({0, 3.5f, 0});
    Down({0, 3.5f, 0});
    // At x = 0.6 the handle is 0.1 past the area's face, although its height of 2.2 would fit.
    Drag({0.6f, 2.2f, 0});
    Up({0.6f, 2.2f, 0});
    EXPECT_FALSE(level.IsCompleted()) << "one handle still outside";
    Down({0.6f, 2.2f, 0});
    Drag({0.1f, 2.1f, 0});
    EXPECT_FALSE(level.IsCompleted()) << "checked on the lift, not while dragging";
    Up({0.1f, 2.1f, 0});
    EXPECT_TRUE(level.IsCompleted());
    level.DeInitialize();
}

TEST_F(BodyScene, ALimbsAimTakesHoldAsItsHandleIsPulledAway) {
    // The weight is the distance's place within the range: (0.6 - 0.2) / (1.0 - 0.2) = 0.5. Nearer
    // than 0.2 it stays at exactly 0, and farther than 1.0 at exactly 1.
    EXPECT_NEAR(Game::WeightChangerByDistance::WeightFor(0.6f, {0.2f, 1.0f}), 0.5f, 1e-6f);
    EXPECT_EQ(Game::WeightChangerByDistance::WeightFor(0.1f, {0.2f, 1.0f}), 0.0f);
    EXPECT_EQ(Game::WeightChangerByDistance::WeightFor(3.0f, {0.2f, 1.0f}), 1.0f);

    Engine::GameObject& limb = Create("Limb");
    limb.SetActive(false);
    auto& aim = limb.AddComponent<Engine::MultiAimConstraint>();
    Engine::GameObject& source = Create("Source");
    // The limb stays at the origin, so the source's x is also its distance from the limb.
    source.transform().SetPosition({0.6f, 0, 0});
    aim.m_sourceObjects.emplace_back(&source.transform());
    auto& changer = limb.AddComponent<Game::WeightChangerByDistance>();
    changer.m_multiAimConstaint = &aim;
    changer.m_impactDistanceRange = {0.2f, 1.0f};
    changer.Inject(container);
    limb.SetActive(true);
    Frames(1);
    EXPECT_NEAR(aim.weight(), 0.5f, 1e-5f) << "0.6 away with the range (0.2, 1.0)";
    source.transform().SetPosition({0.1f, 0, 0});
    Frames(1);
    EXPECT_EQ(aim.weight(), 0.0f);
    limb.SetActive(false);
    // At a distance of 5 a running component would set the weight to 1, so a weight still at 0
    // shows that it has stopped updating.
    source.transform().SetPosition({5, 0, 0});
    Frames(1);
    EXPECT_EQ(aim.weight(), 0.0f) << "disabled, it no longer ticks";
}

}  // namespace
}  // namespace PackingTests
