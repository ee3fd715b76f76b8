/*
 * Checks the Physics query facade (Raycast, RaycastAll, OverlapSphere), collider bounds and
 * LayerMask against positions worked out by hand. Tests place colliders through the fixture
 * helpers and mostly query straight away without running a frame, so changes to transforms, layers
 * and enabled state have to reach the queries by themselves. A parameterised suite covers the
 * exact hit on each primitive shape, and the remaining tests cover filtering, ordering and
 * lifetime. The queries depend on the fixture's PhysicsWorld being alive; one test takes it away
 * on purpose.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/runtime/FrameWiring.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using Engine::Collider;
using Engine::GameObject;
using Engine::LayerMask;
using Engine::Physics;
using Engine::QueryTriggerInteraction;
using Engine::Quaternion;
using Engine::Ray;
using Engine::RaycastHit;
using Engine::Vector3;

// One ray against one collider. The builder may turn or scale the object before it adds the
// collider, and the expected point and normal are in world space.
struct PrimitiveCase {
    std::string name;
    std::function<Collider&(GameObject&)> build;  // the object sits at (0, 0, 5)
    Ray ray;
    Vector3 point;
    Vector3 normal;
    float distance;
};

// Failure messages name the case, not its bytes.
void PrintTo(const PrimitiveCase& c, std::ostream* os) { *os << c.name; }

// Combines the physics fixture with gtest's parameter interface, so each case gets its own
// Application and world.
class PrimitiveRaycast : public Tests::PhysicsFixture, public ::testing::WithParamInterface<PrimitiveCase> {};

// The object has no Rigidbody and a primitive has no mesh triangles, so a hit has to report a null
// body, a zero texture coordinate and triangle index -1.
TEST_P(PrimitiveRaycast, ReportsPointNormalAndDistance) {
    const PrimitiveCase& c = GetParam();
    GameObject& object = Object("Target", Vector3(0.0f, 0.0f, 5.0f));
    Collider& collider = c.build(object);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(c.ray, 100.0f, LayerMask::Everything(), hit));
    Tests::ExpectNear(hit.point, c.point);
    Tests::ExpectNear(hit.normal, c.normal);
    EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
    EXPECT_EQ(hit.collider, &collider);
    EXPECT_EQ(hit.transform, &object.transform());
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_EQ(hit.textureCoord, Engine::Vector2(0.0f));
    EXPECT_EQ(hit.triangleIndex, -1);
}

// Leaves the collider at its defaults: 1 unit along each axis, so at z = 5 the near face lies at z
// = 4.5.
Collider& UnitBox(GameObject& o) { return o.AddComponent<Engine::BoxCollider>(); }

// Distances are in world units even when the direction given is not of unit length. In
// BoxSlantedRay the ray covers 2.5 in x to reach the face at x = -0.5, z rises by 2.5 * 0.25 to
// 4.625, and the length is 2.5 * sqrt(1 + 0.0625), about 2.577.
INSTANTIATE_TEST_SUITE_P(
    Physics, PrimitiveRaycast,
    ::testing::Values(
        PrimitiveCase{"BoxFace", UnitBox, Ray({0, 0, 0}, {0, 0, 1}), {0, 0, 4.5f}, {0, 0, -1}, 4.5f},
        PrimitiveCase{"BoxFromAbove", UnitBox, Ray({0.2f, 3, 5.1f}, {0, -1, 0}), {0.2f, 0.5f, 5.1f}, {0, 1, 0}, 2.5f},
        PrimitiveCase{"BoxSlantedRay", UnitBox, Ray({-3, 0, 4}, {1, 0, 0.25f}), {-0.5f, 0, 4.625f}, {-1, 0, 0},
                      2.5f * 1.0307764f},
        PrimitiveCase{"BoxRotatedAndScaled",
                      [](GameObject& o) -> Collider& {
                          // A 4 x 1 x 1 bar stood upright by a quarter turn about Z.
                          o.transform().SetRotation(Engine::AngleAxis(90.0f, {0, 0, 1}));
                          // Scale 2 times size 2 gives the length of 4. Upright, the bar spans y =
                          // -2 to 2, so the ray at y = 1.5 hits; without the rotation it would
                          // pass above a bar that reaches y = 0.5.
                          o.transform().SetLocalScale({2, 1, 1});
                          auto& box = o.AddComponent<Engine::BoxCollider>();
                          box.SetSize({2, 1, 1});
                          return box;
                      },
                      Ray({0, 1.5f, 0}, {0, 0, 1}), {0, 1.5f, 4.5f}, {0, 0, -1}, 4.5f},
        PrimitiveCase{"BoxCenterScaledWithObject",
                      [](GameObject& o) -> Collider& {
                          // The scale applies to the centre offset as well as the size: 5 + 0.5 *
                          // 2 = 6, less the half depth of 1, puts the near face at z = 5.
                          o.transform().SetLocalScale({1, 1, 2});
                          auto& box = o.AddComponent<Engine::BoxCollider>();
                          box.SetCenter({0, 0, 0.5f});  // world centre z = 6, half depth 1
                          return box;
                      },
                      Ray({0, 0, 0}, {0, 0, 1}), {0, 0, 5}, {0, 0, -1}, 5.0f},
        PrimitiveCase{"SphereScaled",
                      [](GameObject& o) -> Collider& {
                          // The ray runs along z, whose own scale is 1, yet the hit is at 5 - 0.5
                          // * 2 = 4 because the x scale sets the radius.
                          o.transform().SetLocalScale({2, 1, 1});  // the largest component stretches the radius
                          return o.AddComponent<Engine::SphereCollider>();
                      },
                      Ray({0, 0, 0}, {0, 0, 1}), {0, 0, 4}, {0, 0, -1}, 4.0f},
        PrimitiveCase{"SphereOffCentre",
                      [](GameObject& o) -> Collider& {
                          auto& sphere = o.AddComponent<Engine::SphereCollider>();
                          // At x = 0.6 on a unit sphere the surface is sqrt(1 - 0.36) = 0.8 in
                          // front of the centre, giving z = 4.2 and the normal (0.6, 0, -0.8).
                          sphere.SetRadius(1.0f);
                          return sphere;
                      },
                      Ray({0.6f, 0, 0}, {0, 0, 1}), {0.6f, 0, 4.2f}, {0.6f, 0, -0.8f}, 4.2f},
        PrimitiveCase{"CapsuleSide",
                      [](GameObject& o) -> Collider& { return o.AddComponent<Engine::CapsuleCollider>(); },
                      Ray({0, 0.3f, 0}, {0, 0, 1}), {0, 0.3f, 4.5f}, {0, 0, -1}, 4.5f},
        PrimitiveCase{"CapsuleTopCap",
                      [](GameObject& o) -> Collider& { return o.AddComponent<Engine::CapsuleCollider>(); },
                      Ray({0, 5, 5}, {0, -1, 0}), {0, 1, 5}, {0, 1, 0}, 4.0f},
        PrimitiveCase{"CapsuleAlongXCapEdge",
                      [](GameObject& o) -> Collider& {
                          auto& capsule = o.AddComponent<Engine::CapsuleCollider>();
                          // The ray at x = 0.9 passes 0.4 from the cap's centre, so it meets the
                          // cap at y = sqrt(0.25 - 0.16) = 0.3. The normal is (0.4, 0.3) / 0.5 =
                          // (0.8, 0.6), and the distance from y = 5 is 4.7.
                          capsule.SetDirection(Engine::CapsuleDirection::X);
                          return capsule;  // caps centred at x = +-0.5
                      },
                      Ray({0.9f, 5, 5}, {0, -1, 0}), {0.9f, 0.3f, 5}, {0.8f, 0.6f, 0}, 4.7f},
        PrimitiveCase{"CapsuleShorterThanItsWidthIsASphere",
                      [](GameObject& o) -> Collider& {
                          auto& capsule = o.AddComponent<Engine::CapsuleCollider>();
                          // The height is below the diameter of 1, so no straight part is left and
                          // the top stays at the radius, y = 0.5, instead of dropping to 0.25.
                          capsule.SetHeight(0.5f);
                          return capsule;
                      },
                      Ray({0, 5, 5}, {0, -1, 0}), {0, 0.5f, 5}, {0, 1, 0}, 4.5f}),
    [](const ::testing::TestParamInfo<PrimitiveCase>& info) { return info.param.name; });

class RaycastTest : public Tests::PhysicsFixture {};

// The nearest box is created second of three, so neither the first nor the last one added would
// pass by accident. RaycastAll has to return its hits sorted by distance.
TEST_F(RaycastTest, NearestHitWinsWhateverTheOrderCollidersJoined) {
    Box("Far", {0, 0, 9});
    Box("Near", {0, 0, 3});
    Box("Middle", {0, 0, 6});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Near");
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4f);

    const std::vector<RaycastHit> all = Physics::RaycastAll(Ray({0, 0, 0}, {0, 0, 1}));
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].collider->gameObject().name(), "Near");
    EXPECT_EQ(all[1].collider->gameObject().name(), "Middle");
    EXPECT_EQ(all[2].collider->gameObject().name(), "Far");
}

TEST_F(RaycastTest, MaxDistanceIsInclusiveAndCutsOffFurtherColliders) {
    Box("Box", {0, 0, 3});  // near face at 2.5
    const Ray ray({0, 0, 0}, {0, 0, 1});
    EXPECT_FALSE(Physics::Raycast(ray, 2.49f));
    EXPECT_TRUE(Physics::Raycast(ray, 2.5f));
    // Zero and negative lengths count as a miss; they do not throw and do not mean unlimited.
    EXPECT_FALSE(Physics::Raycast(ray, 0.0f));
    EXPECT_FALSE(Physics::Raycast(ray, -1.0f));
    EXPECT_TRUE(Physics::Raycast(ray));  // unlimited
    EXPECT_TRUE(Physics::RaycastAll(ray, 2.0f).empty());
}

// The boxes stand in line at z = 3, 5 and 7 on layers 8, 0 and 9, so the name that comes back
// shows which of them the mask let through. With layers 9 and 0 both allowed, the nearer box on
// layer 0 wins.
TEST_F(RaycastTest, LayerMaskSkipsMaskedOutLayers) {
    Box("OnEight", {0, 0, 3}).gameObject().SetLayer(8);
    Box("OnDefault", {0, 0, 5});
    Box("OnNine", {0, 0, 7}).gameObject().SetLayer(9);
    const Ray ray({0, 0, 0}, {0, 0, 1});

    struct Case {
        LayerMask mask;
        const char* expected;  // null: no hit
    };
    const Case cases[] = {
        {LayerMask::Everything(), "OnEight"},
        {~LayerMask::FromLayer(8), "OnDefault"},
        {LayerMask::FromLayer(9), "OnNine"},
        {LayerMask::FromLayer(9) | LayerMask::FromLayer(0), "OnDefault"},
        {LayerMask::FromLayer(3), nullptr},
        {LayerMask::Nothing(), nullptr},
    };
    for (const Case& c : cases) {
        // Names the mask in hex in any failure message, since the assertions are shared by all the
        // cases.
        SCOPED_TRACE(testing::Message() << "mask " << std::hex << c.mask.value);
        RaycastHit hit;
        const bool found = Physics::Raycast(ray, 100.0f, c.mask, hit);
        ASSERT_EQ(found, c.expected != nullptr);
        if (found) {
            EXPECT_EQ(hit.collider->gameObject().name(), c.expected);
        }
    }
}

// UseGlobal follows the world's setting, while Ignore and Collide override it. The trigger stands
// in front of the solid box, so the name returned tells whether triggers counted.
TEST_F(RaycastTest, TriggersAreHitUnlessTheQueryOrTheWorldSaysOtherwise) {
    Box("Trigger", {0, 0, 3}).SetIsTrigger(true);
    Box("Solid", {0, 0, 6});
    const Ray ray({0, 0, 0}, {0, 0, 1});
    auto first = [&](QueryTriggerInteraction triggers) {
        RaycastHit hit;
        // ASSERT_TRUE cannot be used here because it returns void and the lambda returns a string.
        // The null check below keeps a miss from dereferencing the collider.
        EXPECT_TRUE(Physics::Raycast(ray, 100.0f, LayerMask::Everything(), hit, triggers));
        return hit.collider ? hit.collider->gameObject().name() : std::string();
    };
    EXPECT_EQ(first(QueryTriggerInteraction::UseGlobal), "Trigger");
    EXPECT_EQ(first(QueryTriggerInteraction::Ignore), "Solid");
    physics->SetQueriesHitTriggers(false);
    EXPECT_EQ(first(QueryTriggerInteraction::UseGlobal), "Solid");
    EXPECT_EQ(first(QueryTriggerInteraction::Collide), "Trigger");
}

// The origin is the centre of a sphere of radius 2. The ray reports neither a hit at distance 0
// nor the sphere's far side at z = 2, but goes on to the box behind it.
TEST_F(RaycastTest, RayStartingInsideAColliderPassesOutOfIt) {
    Sphere("Around", {0, 0, 0}, 2.0f);
    Box("Beyond", {0, 0, 5});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Beyond");
}

TEST_F(RaycastTest, DisabledOrDestroyedCollidersDropOutOfQueriesAtOnce) {
    auto& box = Box("Box", {0, 0, 5});
    const Ray ray({0, 0, 0}, {0, 0, 1});
    // The box has been through whole frames before anything changes, and the enable and active
    // switches below are then checked with no frame in between.
    Frames(2);
    ASSERT_TRUE(Physics::Raycast(ray));

    box.SetEnabled(false);
    EXPECT_FALSE(Physics::Raycast(ray));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, 5}, 1.0f).empty());
    box.SetEnabled(true);
    EXPECT_TRUE(Physics::Raycast(ray));

    box.gameObject().SetActive(false);
    EXPECT_FALSE(Physics::Raycast(ray));
    box.gameObject().SetActive(true);
    EXPECT_TRUE(Physics::Raycast(ray));

    // Destroy() takes the object away at the end of the frame, but queries stop seeing it right away.
    Engine::Destroy(box.gameObject());
    EXPECT_FALSE(Physics::Raycast(ray));
    Frames(1);
    EXPECT_FALSE(Physics::Raycast(ray));
    // The count is checked after the frame has run, when the object is really gone and not just
    // hidden from queries.
    EXPECT_EQ(physics->colliderCount(), 0u);

    auto& other = Box("Other", {0, 0, 5});
    ASSERT_TRUE(Physics::Raycast(ray));
    // The game object stays alive, so the collider has to leave the world on its own account.
    Engine::DestroyImmediate(other);  // just the component
    EXPECT_FALSE(Physics::Raycast(ray));
    EXPECT_EQ(physics->colliderCount(), 0u);
}

// Expected distances are the centre's z less the half depth: 5 - 0.5 = 4.5, 10 - 0.5 = 9.5, and 10
// - 1.5 = 8.5 once the depth is scaled to 3. No frame runs between a move and the query that has
// to see it.
TEST_F(RaycastTest, TransformsMovedByCodeAreSeenByTheNextQuery) {
    auto& box = Box("Box", {0, 0, 5});
    const Ray ray({0, 0, 0}, {0, 0, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);

    box.transform().SetPosition({0, 0, 10});
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_NEAR(hit.distance, 9.5f, 1e-4f);

    box.transform().SetLocalScale({1, 1, 3});
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_NEAR(hit.distance, 8.5f, 1e-4f);

    // At x = 5 the box is well off the ray's line along the z axis, so a stale pose would show up
    // as a hit.
    box.transform().SetPosition({5, 0, 10});
    EXPECT_FALSE(Physics::Raycast(ray));

    // Through a parent as well.
    GameObject& parent = Create("Parent");
    box.gameObject().SetParent(&parent, false);
    // Clearing the local position and scale puts the box exactly on its parent, so moving the
    // parent to z = 20 alone accounts for the hit at 19.5.
    box.transform().SetLocalPosition({0, 0, 0});
    box.transform().SetLocalScale({1, 1, 1});
    parent.transform().SetPosition({0, 0, 20});
    ASSERT_TRUE(Physics::Raycast(ray, hit));
    EXPECT_NEAR(hit.distance, 19.5f, 1e-4f);
}

// The collider is found through its body as soon as the Rigidbody is added, without a frame in
// between; being kinematic makes no difference to that.
TEST_F(RaycastTest, HitOnABodyNamesTheBody) {
    auto& box = Box("Crate", {0, 0, 5});
    auto& body = box.gameObject().AddComponent<Engine::Rigidbody>();
    body.SetIsKinematic(true);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider, &box);
    EXPECT_EQ(hit.rigidbody, &body);
    EXPECT_EQ(box.attachedRigidbody(), &body);
}

TEST_F(RaycastTest, OverlapSphereFindsWhatTouchesIt) {
    Box("Box", {3, 0, 0});                 // face at x = 2.5
    Sphere("Ball", {0, 3, 0}, 0.5f);       // surface at y = 2.5
    auto& capsule = Object("Pill", {0, 0, -3}).AddComponent<Engine::CapsuleCollider>();
    capsule.SetDirection(Engine::CapsuleDirection::Z);  // tip at z = -2
    Box("Far", {10, 10, 10}).gameObject().SetLayer(4);

    // Reduces the result to names in the order returned, so the comparisons below check the order
    // as well as the contents.
    auto names = [](const std::vector<Collider*>& found) {
        std::vector<std::string> out;
        for (Collider* c : found) out.push_back(c->gameObject().name());
        return out;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 1.9f)), V{});
    // The capsule's tip is exactly 2.0 away, so touching counts as overlap.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 2.0f)), V{"Pill"});
    // The expected order is the order in which the objects were created, not their distance: the
    // capsule is the closest and comes last.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 2.6f)), (V{"Box", "Ball", "Pill"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 2.6f, ~LayerMask::FromLayer(0))), V{});
    // The small sphere lies wholly within the box and reaches none of its faces, so a box has to
    // count as solid.
    EXPECT_EQ(names(Physics::OverlapSphere({10, 10, 10}, 0.1f, LayerMask::FromLayer(4))), V{"Far"});  // inside
}

// Bounds are axis-aligned in world space. A quarter turn about Y swaps the x and z extents, so 2 x
// 1 x 1 becomes 1 x 1 x 2.
TEST_F(RaycastTest, ColliderBoundsFollowRotationAndScale) {
    auto& box = Box("Box", {1, 2, 3}, {2, 1, 1});
    box.transform().SetRotation(Engine::AngleAxis(90.0f, {0, 1, 0}));
    Tests::ExpectNear(box.bounds().center, {1, 2, 3});
    Tests::ExpectNear(box.bounds().size(), {1, 1, 2});

    auto& capsule = Object("Pill", {0, 0, 0}).AddComponent<Engine::CapsuleCollider>();
    // The larger of the two sideways scales sets the radius, so the bounds are 2 wide in x even
    // though the x scale is 1.
    capsule.transform().SetLocalScale({1, 3, 2});  // height 6, radius 0.5 * 2
    Tests::ExpectNear(capsule.bounds().size(), {2, 6, 2});
}

TEST_F(RaycastTest, PhysicsFacadeNeedsAWorld) {
    // The subscription was made for this world, so it is dropped before the world is destroyed.
    // Code that replaces the world should keep to that order.
    physicsFrame.Dispose();
    physics.reset();
    EXPECT_THROW(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1})), std::logic_error);
    EXPECT_THROW(Physics::gravity(), std::logic_error);
    // Components go on without one and join the next world.
    auto& box = Box("Box", {0, 0, 5});
    physics = std::make_unique<Engine::PhysicsWorld>(app->world());
    physicsFrame = Engine::WireToFrame(*app, *physics);
    // One scene world takes a single PhysicsWorld. The refused second one must leave the first in
    // working order, which the raycast below relies on.
    EXPECT_THROW(Engine::PhysicsWorld second(app->world()), std::logic_error);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Ray({0, 0, 0}, {0, 0, 1}), hit));
    EXPECT_EQ(hit.collider, &box);
    Tests::ExpectNear(Physics::gravity(), {0, -9.81f, 0});
}

// Layers 0 to 31 each map to one bit, with 31 as the top bit of a 32-bit value. Outside that range
// FromLayer throws, while Contains just answers false.
TEST(LayerMaskTest, LayersMapToBits) {
    EXPECT_EQ(LayerMask::FromLayer(0).value, 1u);
    EXPECT_EQ(LayerMask::FromLayer(31).value, 0x80000000u);
    EXPECT_TRUE(LayerMask::FromLayer(5).Contains(5));
    EXPECT_FALSE(LayerMask::FromLayer(5).Contains(4));
    EXPECT_FALSE(LayerMask::Everything().Contains(32));
    EXPECT_FALSE(LayerMask::Everything().Contains(-1));
    EXPECT_FALSE(LayerMask{}.Contains(0));
    EXPECT_THROW(LayerMask::FromLayer(32), std::out_of_range);
    EXPECT_THROW(LayerMask::FromLayer(-1), std::out_of_range);
}

}  // namespace
