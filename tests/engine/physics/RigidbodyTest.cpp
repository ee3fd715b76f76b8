/*
 * Runs the physics simulation through real frames and checks how a Rigidbody moves, collides,
 * sleeps and reports contacts. The tests build bodies with the fixture helpers, let simulated
 * seconds pass and compare transforms and velocities with values from simple mechanics, using
 * tolerances because the motion advances in fixed steps. A parameterised suite drops various
 * shapes on one floor, with recorders on both sides writing to a shared journal. Later tests
 * change scale, enabled state or the world itself in mid-run to check that components and
 * simulation stay in agreement.
 */
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/runtime/FrameWiring.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using Engine::Collider;
using Engine::ForceMode;
using Engine::GameObject;
using Engine::Rigidbody;
using Engine::Vector3;
using Tests::ContactRecorder;
using Journal = std::vector<std::string>;

// Supplies the floor and the weightless ball most of these tests start from. A ball or cube 1 unit
// tall rests on this floor with its centre at y = 1.
class RigidbodyTest : public Tests::PhysicsFixture {
protected:
    // A 10 x 1 x 10 static floor whose top is at y = 0.5.
    Engine::BoxCollider& Floor() { return Box("Floor", {0, 0, 0}, {10, 1, 10}); }

    Rigidbody& FloatingBody(Vector3 position, float mass = 1.0f) {
        // The object's name matters: RefusesNonsenseValues looks for 'Body' in the logged error.
        // The default radius of 0.5 is what the resting heights in these tests assume.
        auto& sphere = Sphere("Body", position);
        auto& body = sphere.gameObject().AddComponent<Rigidbody>();
        body.SetMass(mass);
        // Without gravity the velocity changes through what a test does to the body, which keeps
        // the expected numbers simple. Tests that need a fall switch it back on.
        body.SetUseGravity(false);
        return body;
    }
};

struct DropCase {
    std::string name;
    // Builds the falling object's collider (and its body, in the order the case wants) at (0, 3, 0);
    // every shape is 1 unit tall, so it comes to rest with its centre at y = 1.
    std::function<Rigidbody&(GameObject&)> build;
};

// Failure messages name the case, not its bytes.
void PrintTo(const DropCase& c, std::ostream* os) { *os << c.name; }

// Takes Floor() and the physics world from RigidbodyTest and adds the shape as a parameter.
class DropTest : public RigidbodyTest, public ::testing::WithParamInterface<DropCase> {};

// Both recorders hold a reference to the one journal, so it shows the order across the two objects
// as well as what each one heard.
TEST_P(DropTest, LandsOnTheFloorAndBothSidesHearOneCollision) {
    Journal journal;
    auto& floor = Floor();
    auto& floorRecorder = floor.gameObject().AddComponent<ContactRecorder>(journal, "Floor");
    GameObject& dropped = Object("Dropped", {0, 3, 0});
    Rigidbody& body = GetParam().build(dropped);
    auto& droppedRecorder = dropped.AddComponent<ContactRecorder>(journal, "Dropped");
    Collider* droppedCollider = dropped.GetComponent<Collider>();
    ASSERT_NE(droppedCollider, nullptr);

    // Falling 2 units takes about sqrt(2 * 2 / 9.81) = 0.64 s, which leaves more than a second to
    // settle.
    Seconds(2.0f);
    EXPECT_NEAR(dropped.transform().position().y, 1.0f, 0.05f);
    // Where it comes to rest sideways depends on how it settles (a capsule rocks on its caps).
    EXPECT_LT(std::abs(dropped.transform().position().x), 0.3f);
    EXPECT_LT(std::abs(dropped.transform().position().z), 0.3f);
    EXPECT_LT(glm::length(body.velocity()), 0.1f);
    // Exactly one message for each side: resting on the floor for the remaining time must not
    // produce further enter messages. The floor is expected to hear first.
    EXPECT_EQ(journal, (Journal{"Floor.CollisionEnter(Dropped)", "Dropped.CollisionEnter(Floor)"}));

    // Each side's record is about the other one. Impact speed from 2 m: sqrt(2 g 2) = 6.3 m/s.
    ASSERT_EQ(droppedRecorder.collisions.size(), 1u);
    const Engine::Collision& seenByDropped = droppedRecorder.collisions[0];
    EXPECT_EQ(seenByDropped.collider, &floor);
    EXPECT_EQ(seenByDropped.rigidbody, nullptr);
    EXPECT_EQ(seenByDropped.gameObject, &floor.gameObject());
    // Relative velocity is the other side's less the receiver's own. The floor stands still and
    // the object falls at about -6.3, so the object sees +6.3 and the floor -6.3. The limit of 5.5
    // leaves room for the fixed step.
    EXPECT_GT(seenByDropped.relativeVelocity.y, 5.5f);
    ASSERT_FALSE(seenByDropped.contacts.empty());
    for (const Engine::ContactPoint& contact : seenByDropped.contacts) {
        // The normal points from the other collider towards the receiver, so it is up for the
        // dropped object and down in the floor's record.
        Tests::ExpectNear(contact.normal, {0, 1, 0}, 0.02f);
        EXPECT_NEAR(contact.point.y, 0.5f, 0.05f);
        EXPECT_EQ(contact.thisCollider, droppedCollider);
        EXPECT_EQ(contact.otherCollider, &floor);
    }
    ASSERT_EQ(floorRecorder.collisions.size(), 1u);
    const Engine::Collision& seenByFloor = floorRecorder.collisions[0];
    EXPECT_EQ(seenByFloor.collider, droppedCollider);
    EXPECT_EQ(seenByFloor.rigidbody, &body);
    EXPECT_LT(seenByFloor.relativeVelocity.y, -5.5f);
    ASSERT_FALSE(seenByFloor.contacts.empty());
    Tests::ExpectNear(seenByFloor.contacts[0].normal, {0, -1, 0}, 0.02f);
}

INSTANTIATE_TEST_SUITE_P(
    Physics, DropTest,
    ::testing::Values(
        DropCase{"Sphere",
                 [](GameObject& o) -> Rigidbody& {
                     o.AddComponent<Engine::SphereCollider>();
                     return o.AddComponent<Rigidbody>();
                 }},
        DropCase{"BoxWithBodyAddedFirst",
                 [](GameObject& o) -> Rigidbody& {
                     // The body exists before it has any shape here, so a collider added later has
                     // to be attached to it.
                     auto& body = o.AddComponent<Rigidbody>();
                     o.AddComponent<Engine::BoxCollider>();
                     return body;
                 }},
        DropCase{"CapsuleLyingDown",
                 [](GameObject& o) -> Rigidbody& {
                     o.AddComponent<Engine::CapsuleCollider>().SetDirection(Engine::CapsuleDirection::X);
                     return o.AddComponent<Rigidbody>();
                 }},
        DropCase{"MeshCubeAsItsHull",
                 [](GameObject& o) -> Rigidbody& {
                     std::vector<Vector3> v;
                     // The corners of a unit cube; a few triangles are enough, the hull takes every vertex.
                     for (int i = 0; i < 8; ++i) {
                         // Bits 0, 1 and 2 of i choose the sign of x, y and z. For example, i = 5
                         // (binary 101) gives (0.5, -0.5, 0.5).
                         v.push_back({i & 1 ? 0.5f : -0.5f, i & 2 ? 0.5f : -0.5f, i & 4 ? 0.5f : -0.5f});
                     }
                     // The four triangles cover just the two faces at z = -0.5 and z = 0.5. The
                     // cube lands on a side that has no triangles, which works because a moving
                     // mesh collides as its convex hull.
                     o.AddComponent<Engine::MeshCollider>().SetMesh(v, {0, 1, 2, 1, 3, 2, 4, 6, 5, 5, 6, 7});
                     return o.AddComponent<Rigidbody>();
                 }},
        DropCase{"HalfSizedBoxScaledUp",
                 [](GameObject& o) -> Rigidbody& {
                     o.transform().SetLocalScale(Vector3(2.0f));
                     // Size 0.5 times scale 2 is 1 unit tall, so the same resting height applies
                     // as for the other shapes.
                     o.AddComponent<Engine::BoxCollider>().SetSize(Vector3(0.5f));
                     return o.AddComponent<Rigidbody>();
                 }}),
    [](const ::testing::TestParamInfo<DropCase>& info) { return info.param.name; });

// One way of applying a force and the velocity it should give a body of mass 2 that starts at
// rest.
struct ForceCase {
    ForceMode mode;
    bool everyStep;  // applied from FixedUpdate for one second, or once
    Vector3 amount;
    Vector3 velocityAfter;
};

// Applies a force from FixedUpdate, which runs just before each physics step.
class Pusher : public Engine::Component {
public:
    // Keeps a reference to the body but its own copy of the case. It sits on the body's object, so
    // both go together when that object is destroyed.
    Pusher(Rigidbody& body, ForceCase how) : m_body(body), m_how(how) {}

protected:
    void FixedUpdate() override { m_body.AddForce(m_how.amount, m_how.mode); }

private:
    Rigidbody& m_body;
    ForceCase m_how;
};

TEST_F(RigidbodyTest, ForceModesChangeVelocityAsTheirUnitsSay) {
    // A mass other than 1 separates the modes: Force 2 / 2 gives 1 m/s after a second and Impulse
    // 4 / 2 gives 2 m/s at once, while the other two modes ignore mass.
    const float mass = 2.0f;
    const ForceCase cases[] = {
        {ForceMode::Force, true, {2, 0, 0}, {1, 0, 0}},         // 1 m/s² for 1 s
        {ForceMode::Acceleration, true, {0, 0, 1}, {0, 0, 1}},  // mass plays no part
        {ForceMode::Impulse, false, {4, 0, 0}, {2, 0, 0}},      // impulse / mass
        {ForceMode::VelocityChange, false, {0, 3, 0}, {0, 3, 0}},
    };
    for (const ForceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << static_cast<int>(c.mode));
        Rigidbody& body = FloatingBody({0, 0, 0}, mass);
        Frames(2);  // started, so FixedUpdate runs
        if (c.everyStep) {
            auto& pusher = body.gameObject().AddComponent<Pusher>(body, c);
            Frames(1);  // the pusher starts
            // The pusher may already have acted during the frame in which it started, so the
            // velocity is cleared and the clock read afterwards.
            body.SetVelocity(Vector3(0.0f));
            // Progress is measured in fixed time because frames of 1/60 s and steps of 0.02 s do
            // not line up. One second is 50 steps; the small 1e-6 allowance in the loop stops
            // rounding in the summed time from adding a 51st.
            const double start = app->clock().fixedTime();
            while (app->clock().fixedTime() - start < 1.0 - 1e-6) Frames(1);
            pusher.SetEnabled(false);
            Tests::ExpectNear(body.velocity(), c.velocityAfter, 0.03f);
        } else {
            body.AddForce(c.amount, c.mode);
            Tests::ExpectNear(body.velocity(), c.velocityAfter);  // at once
            Seconds(1.0f);
            Tests::ExpectNear(body.velocity(), c.velocityAfter);
            // The step moved the object: about one second at that velocity.
            Tests::ExpectNear(body.transform().position(), c.velocityAfter, 0.05f);
        }
        // Removed at once because the next case places its body at the same spot, where the two
        // would collide.
        Engine::DestroyImmediate(body.gameObject());
    }
}

TEST_F(RigidbodyTest, GravityPullsOnlyBodiesThatUseIt) {
    Rigidbody& falling = FloatingBody({0, 0, 0});
    falling.SetUseGravity(true);
    Rigidbody& floating = FloatingBody({5, 0, 0});
    Rigidbody& kinematic = FloatingBody({-5, 0, 0});
    kinematic.SetUseGravity(true);
    kinematic.SetIsKinematic(true);
    Seconds(0.5f);
    EXPECT_NEAR(falling.velocity().y, -9.81f * 0.5f, 0.25f);
    EXPECT_LT(falling.transform().position().y, -1.0f);
    Tests::ExpectNear(floating.transform().position(), {5, 0, 0});
    Tests::ExpectNear(kinematic.transform().position(), {-5, 0, 0});

    Engine::Physics::SetGravity({1, 0, 0});
    // Clears the downward speed gained so far. A vertical velocity that is still zero a second
    // later shows that the old gravity no longer acts.
    falling.SetVelocity(Vector3(0.0f));
    Seconds(1.0f);
    EXPECT_NEAR(falling.velocity().x, 1.0f, 0.05f);
    EXPECT_NEAR(falling.velocity().y, 0.0f, 1e-4f);
}

TEST_F(RigidbodyTest, MovingADynamicBodyByCodeTeleportsItAndKeepsItsVelocity) {
    Rigidbody& body = FloatingBody({0, 0, 0});
    body.SetVelocity({1, 0, 0});
    Seconds(0.5f);
    EXPECT_NEAR(body.transform().position().x, 0.5f, 0.03f);
    // A jump made through the transform must not be read as motion. The raycast finds the body at
    // its new place before a frame has run, and half a second at the old 1 m/s then takes it to x
    // = 10.5.
    body.transform().SetPosition({10, 10, 10});
    Engine::RaycastHit hit;
    ASSERT_TRUE(Engine::Physics::Raycast(Engine::Ray({10, 20, 10}, {0, -1, 0}), hit));
    EXPECT_EQ(hit.rigidbody, &body);
    Seconds(0.5f);
    Tests::ExpectNear(body.transform().position(), {10.5f, 10, 10}, 0.03f);
    Tests::ExpectNear(body.velocity(), {1, 0, 0});
}

TEST_F(RigidbodyTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    Floor();
    auto& pusher = Box("Pusher", {-3, 1, 0});
    pusher.gameObject().AddComponent<Rigidbody>().SetIsKinematic(true);
    auto& crate = Box("Crate", {0, 1, 0});
    Rigidbody& crateBody = crate.gameObject().AddComponent<Rigidbody>();
    Seconds(0.5f);  // settles
    // Sixty moves of 0.05 carry the pusher 3 units in one second, in steps small enough to meet
    // the crate and shove it instead of jumping past it.
    for (int frame = 0; frame < 60; ++frame) {
        pusher.transform().Translate({0.05f, 0, 0}, Engine::Space::World);
        Frames(1);
    }
    // The pusher's front face went from -2.5 to 0.5; the crate was shoved ahead of it.
    EXPECT_GT(crate.transform().position().x, 0.8f);
    // Being kinematic, the pusher ends exactly where its transform was sent, with no push back
    // from the crate. The crate's centre should be near 1.0, half a unit ahead of the pusher's
    // front face.
    EXPECT_NEAR(pusher.transform().position().x, 0.0f, 1e-4f);
    EXPECT_FALSE(crateBody.isKinematic());
}

TEST_F(RigidbodyTest, SleepingBodyWakesWhenTheFloorIsMovedAway) {
    auto& floor = Floor();
    Rigidbody& ball = FloatingBody({0, 1, 0});
    ball.SetUseGravity(true);
    Seconds(3.5f);
    // This has to hold first, otherwise the later check would say nothing about waking up. The
    // ball starts in its resting position, so 3.5 s is time for it to fall asleep.
    ASSERT_TRUE(ball.IsSleeping());
    floor.transform().SetPosition({0, -10, 0});
    // Half a second of free fall is about 1.2 units, which takes the ball from y = 1 to just below
    // 0, far above the floor's new top at -9.5.
    Seconds(0.5f);
    EXPECT_FALSE(ball.IsSleeping());
    EXPECT_LT(ball.transform().position().y, 0.0f);
}

TEST_F(RigidbodyTest, DisabledBodyLeavesItsCollidersStatic) {
    Rigidbody& body = FloatingBody({0, 0, 0});
    body.SetVelocity({1, 0, 0});
    Seconds(0.25f);
    // Disabling the body takes it out of the simulation but leaves the collider in place, which
    // then reports no attached body.
    body.SetEnabled(false);
    const Vector3 stopped = body.transform().position();
    Seconds(0.5f);
    Tests::ExpectNear(body.transform().position(), stopped);
    EXPECT_EQ(body.gameObject().GetComponent<Collider>()->attachedRigidbody(), nullptr);
    // Back on, it carries on with the velocity it had.
    body.SetEnabled(true);
    Seconds(0.5f);
    EXPECT_NEAR(body.transform().position().x, stopped.x + 0.5f, 0.03f);
}

TEST_F(RigidbodyTest, DragSlowsTheBodyDown) {
    Rigidbody& body = FloatingBody({0, 0, 0});
    body.SetDrag(1.0f);
    body.SetVelocity({1, 0, 0});
    Seconds(1.0f);
    // Drag of 1 for one second leaves e^-1, about 0.37, of the speed. Damping applied once a step
    // comes close to that, 0.98^50 = 0.364, which the tolerance allows for.
    EXPECT_NEAR(body.velocity().x, std::exp(-1.0f), 0.02f);
}

TEST_F(RigidbodyTest, RefusesNonsenseValues) {
    Rigidbody& body = FloatingBody({0, 0, 0});
    EXPECT_THROW(body.SetMass(0.0f), std::invalid_argument);
    EXPECT_THROW(body.SetMass(-1.0f), std::invalid_argument);
    EXPECT_THROW(body.SetDrag(-0.5f), std::invalid_argument);
    EXPECT_THROW(body.gameObject().GetComponent<Engine::SphereCollider>()->SetRadius(-1.0f), std::invalid_argument);
    // The rejected masses must leave the old value untouched.
    EXPECT_EQ(body.mass(), 1.0f);
    // A second Rigidbody on the object is refused (and logged) and stays out of the world.
    Engine::LogCapture log;
    body.gameObject().AddComponent<Rigidbody>();
    EXPECT_EQ(physics->bodyCount(), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "'Body': the object already has a Rigidbody"));
}

TEST_F(RigidbodyTest, ScalingABodyRebuildsItsShape) {
    Floor();
    Rigidbody& ball = FloatingBody({0, 1, 0});
    ball.SetUseGravity(true);
    Seconds(1.0f);
    EXPECT_NEAR(ball.transform().position().y, 1.0f, 0.05f);
    // The centre is still at y = 1 when the radius doubles, so the ball's lowest point is at 0,
    // half a unit deep in the floor. It should end with its centre at 0.5 + 1 = 1.5.
    ball.transform().SetLocalScale(Vector3(2.0f));  // radius 1: pushed up out of the floor, then settles
    Seconds(1.5f);
    EXPECT_NEAR(ball.transform().position().y, 1.5f, 0.05f);
}

// A collider on a child object is not part of the parent's body, so its attached body is null. The
// two overlap all the time, and any collision between them would show up as a change in the
// parent's velocity.
TEST_F(RigidbodyTest, ChildCollidersRideAlongWithoutPushingTheirBody) {
    Rigidbody& body = FloatingBody({0, 0, 0});
    GameObject& child = Create("Child", &body.gameObject());
    auto& childBox = child.AddComponent<Engine::BoxCollider>();
    childBox.SetSize(Vector3(2.0f));  // swallows the body's own sphere
    body.SetVelocity({1, 0, 0});
    Seconds(1.0f);
    Tests::ExpectNear(body.velocity(), {1, 0, 0}, 1e-3f);
    EXPECT_NEAR(body.transform().position().x, 1.0f, 0.03f);
    EXPECT_EQ(childBox.attachedRigidbody(), nullptr);
    // It is an obstacle for everything else, where the body has carried it.
    Engine::RaycastHit hit;
    // The ray is cast down at the body's current x. The child's top is at y = 1 and the sphere's
    // at 0.5, so the child is hit first if it has kept up with the body.
    ASSERT_TRUE(Engine::Physics::Raycast(Engine::Ray({body.transform().position().x, 5, 0}, {0, -1, 0}), hit));
    EXPECT_EQ(hit.collider->gameObject().name(), "Child");
}

TEST_F(RigidbodyTest, WorldGoingFirstLeavesTheComponentsForTheNextOne) {
    Floor();
    Rigidbody& body = FloatingBody({0, 3, 0});
    body.SetVelocity({0, -1, 0});
    Frames(2);
    // Subscription first, then the world it refers to, so that no frame can step a world that is
    // gone.
    physicsFrame.Dispose();
    physics.reset();
    // Without a world nothing moves, but every setting and the velocity are kept.
    const Vector3 before = body.transform().position();
    Frames(10);
    Tests::ExpectNear(body.transform().position(), before);
    Tests::ExpectNear(body.velocity(), {0, -1, 0});
    // Changed while there is no world at all; the value must be kept by the component and still be
    // there after the next world has taken it over.
    body.SetMass(3.0f);

    physics = std::make_unique<Engine::PhysicsWorld>(app->world());

    physicsFrame = Engine::WireToFrame(*app, *physics);
    // The floor's box and the ball's sphere make two colliders, and the ball's body is the single
    // one. Both objects joined the new world without being added again.
    EXPECT_EQ(physics->colliderCount(), 2u);
    EXPECT_EQ(physics->bodyCount(), 1u);
    Seconds(0.5f);
    // The body goes on at the -1 m/s it had before the first world went, so half a second takes it
    // 0.5 down, still clear of the floor.
    EXPECT_NEAR(body.transform().position().y, before.y - 0.5f, 0.03f);
    EXPECT_EQ(body.mass(), 3.0f);
}

}  // namespace
