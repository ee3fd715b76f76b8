#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace {

using Engine::GameObject;
using Engine::Vector3;
using Tests::ContactRecorder;
using Journal = std::vector<std::string>;

// A 2 x 2 x 2 trigger box at the origin (with two listeners), and a kinematic ball of radius 0.5
// that the test moves by code.
class TriggerTest : public Tests::PhysicsFixture {
protected:
    TriggerTest() {
        trigger = &Box("Zone", {0, 0, 0}, Vector3(2.0f));
        trigger->SetIsTrigger(true);
        trigger->gameObject().AddComponent<ContactRecorder>(journal, "Zone");
        trigger->gameObject().AddComponent<ContactRecorder>(journal, "Zone2");
        ball = &Sphere("Ball", {-3, 0, 0});
        ball->gameObject().AddComponent<Engine::Rigidbody>().SetIsKinematic(true);
        ballRecorder = &ball->gameObject().AddComponent<ContactRecorder>(journal, "Ball");
    }

    // Moves the ball to x a frame at a time (0.1 per frame), noting where it was at each message.
    void SweepTo(float x) {
        const Engine::Ref<Engine::SphereCollider> alive(ball);
        while (alive && std::abs(ball->transform().position().x - x) > 1e-4f) {
            const Vector3 p = ball->transform().position();
            const float now = p.x + std::clamp(x - p.x, -0.1f, 0.1f);
            ball->transform().SetPosition({now, p.y, p.z});
            const std::size_t before = journal.size();
            Frames(1);
            for (std::size_t i = before; i < journal.size(); ++i) where.push_back(now);
        }
    }
    std::size_t Count(const std::string& entry) const { return std::count(journal.begin(), journal.end(), entry); }

    Journal journal;
    std::vector<float> where;  // the ball's x during the frame each journal entry was made
    Engine::BoxCollider* trigger = nullptr;
    Engine::SphereCollider* ball = nullptr;
    ContactRecorder* ballRecorder = nullptr;
};

TEST_F(TriggerTest, KinematicBallPassingThroughEntersAndExitsOnceOnBothSides) {
    SweepTo(3.0f);
    ASSERT_EQ(journal.size(), 6u) << testing::PrintToString(journal);
    for (const char* entry : {"Zone.TriggerEnter(Ball)", "Zone2.TriggerEnter(Ball)", "Ball.TriggerEnter(Zone)",
                              "Zone.TriggerExit(Ball)", "Zone2.TriggerExit(Ball)", "Ball.TriggerExit(Zone)"}) {
        EXPECT_EQ(Count(entry), 1u) << entry;
    }
    // Enters first, all in one step, once the ball's edge reached the box's face at x = -1 (a frame
    // without a fixed step may delay it by one move); exits once it has left the face at x = 1.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NE(journal[i].find("Enter"), std::string::npos);
        EXPECT_GE(where[i], -1.52f);
        EXPECT_LE(where[i], -1.29f);
    }
    for (std::size_t i = 3; i < 6; ++i) {
        EXPECT_NE(journal[i].find("Exit"), std::string::npos);
        EXPECT_GT(where[i], 1.5f);
        EXPECT_LE(where[i], 1.71f);
    }
    // Sitting outside afterwards adds nothing.
    Frames(20);
    EXPECT_EQ(journal.size(), 6u);
}

TEST_F(TriggerTest, StayingInsideDoesNotRepeatTheEnter) {
    SweepTo(0.0f);
    Seconds(1.0f);
    EXPECT_EQ(journal.size(), 3u) << testing::PrintToString(journal);
}

TEST_F(TriggerTest, DestroyedWhileInsideGivesTheSurvivorItsExit) {
    SweepTo(0.0f);
    ASSERT_EQ(journal.size(), 3u);
    journal.clear();

    Engine::Destroy(ball->gameObject());
    Frames(2);
    // The destroyed side is told nothing: it is on its way out.
    EXPECT_EQ(journal, (Journal{"Zone.TriggerExit(Ball)", "Zone2.TriggerExit(Ball)"}));
    Frames(5);
    EXPECT_EQ(journal.size(), 2u);
}

TEST_F(TriggerTest, DestroyImmediateWhileInsideGivesTheExitAtOnce) {
    SweepTo(0.0f);
    journal.clear();
    Engine::DestroyImmediate(ball->gameObject());
    EXPECT_EQ(journal, (Journal{"Zone.TriggerExit(Ball)", "Zone2.TriggerExit(Ball)"}));
}

TEST_F(TriggerTest, DestroyingTheTriggerTellsTheBall) {
    SweepTo(0.0f);
    journal.clear();
    Engine::DestroyImmediate(trigger->gameObject());
    EXPECT_EQ(journal, (Journal{"Ball.TriggerExit(Zone)"}));
}

TEST_F(TriggerTest, DisablingTheColliderEndsTheOverlapForBothAtOnce) {
    SweepTo(0.0f);
    journal.clear();
    // Only the collider goes, its object stays: the object's other components hear the exit too.
    ball->SetEnabled(false);
    EXPECT_EQ(journal.size(), 3u) << testing::PrintToString(journal);
    EXPECT_EQ(Count("Ball.TriggerExit(Zone)"), 1u);
    Frames(5);
    EXPECT_EQ(journal.size(), 3u);

    ball->SetEnabled(true);
    Frames(2);
    EXPECT_EQ(journal.size(), 6u) << testing::PrintToString(journal);
    EXPECT_EQ(Count("Ball.TriggerEnter(Zone)"), 1u);
}

TEST_F(TriggerTest, DeactivatedObjectIsNotToldButTheOtherSideIs) {
    SweepTo(0.0f);
    journal.clear();
    ball->gameObject().SetActive(false);
    EXPECT_EQ(journal, (Journal{"Zone.TriggerExit(Ball)", "Zone2.TriggerExit(Ball)"}));
    ball->gameObject().SetActive(true);
    Frames(2);
    EXPECT_EQ(Count("Zone.TriggerEnter(Ball)"), 1u);
    EXPECT_EQ(Count("Ball.TriggerEnter(Zone)"), 1u);
}

TEST_F(TriggerTest, StaticTriggerMovedOntoTheBallIsNoticed) {
    Frames(2);
    trigger->transform().SetPosition({-3, 0, 0});
    Frames(2);
    EXPECT_EQ(Count("Zone.TriggerEnter(Ball)"), 1u);
    EXPECT_EQ(Count("Ball.TriggerEnter(Zone)"), 1u);
    trigger->transform().SetPosition({3, 0, 0});
    Frames(2);
    EXPECT_EQ(Count("Ball.TriggerExit(Zone)"), 1u);
}

TEST_F(TriggerTest, TwoStaticCollidersNeverReportEachOther) {
    auto& rock = Sphere("Rock", {0, 0, 0});
    rock.gameObject().AddComponent<ContactRecorder>(journal, "Rock");
    Frames(10);
    EXPECT_TRUE(journal.empty()) << testing::PrintToString(journal);
}

TEST_F(TriggerTest, HandlerDestroyingTheOtherObjectMidMessageIsSafe) {
    // The first listener on the zone destroys the ball on the spot; the rest of the zone still hears
    // the enter's matching exit, and nothing touches the destroyed ball afterwards.
    auto& killer = trigger->gameObject().AddComponent<ContactRecorder>(journal, "Killer");
    killer.onTriggerEnter = [](Engine::Collider& other) { Engine::DestroyImmediate(other.gameObject()); };
    SweepTo(-1.0f);
    EXPECT_EQ(Count("Killer.TriggerEnter(Ball)"), 1u) << testing::PrintToString(journal);
    EXPECT_EQ(Count("Ball.TriggerEnter(Zone)"), 0u);
    // Zone and Zone2 came before the killer, heard the enter and then the exit.
    EXPECT_EQ(Count("Zone.TriggerEnter(Ball)"), 1u);
    EXPECT_EQ(Count("Zone.TriggerExit(Ball)"), 1u);
    EXPECT_EQ(Count("Zone2.TriggerExit(Ball)"), 1u);
    EXPECT_EQ(Count("Killer.TriggerExit(Ball)"), 1u);
    EXPECT_EQ(physics->colliderCount(), 1u);
}

TEST_F(TriggerTest, TriggerOnABodyMeetsAStaticTrigger) {
    // Trigger against trigger still counts while one side has a Rigidbody.
    ball->SetIsTrigger(true);
    SweepTo(0.0f);
    EXPECT_EQ(Count("Zone.TriggerEnter(Ball)"), 1u);
    EXPECT_EQ(Count("Ball.TriggerEnter(Zone)"), 1u);
    SweepTo(-3.0f);
    EXPECT_EQ(Count("Ball.TriggerExit(Zone)"), 1u);
}

TEST_F(TriggerTest, EachColliderOfABodyOverlapsOnItsOwn) {
    // A second, smaller ball on the same body, 1.2 to the right. Both lie in the zone; only the second
    // reaches a small zone at x = 1.6.
    auto& second = ball->gameObject().AddComponent<Engine::SphereCollider>();
    second.SetCenter({1.2f, 0, 0});
    second.SetRadius(0.4f);
    auto& small = Box("Small", {1.6f, 0, 0}, Vector3(0.5f));
    small.SetIsTrigger(true);
    auto& smallRecorder = small.gameObject().AddComponent<ContactRecorder>(journal, "Small");
    auto& zoneRecorder = *trigger->gameObject().GetComponent<ContactRecorder>();
    ball->transform().SetPosition({0, 0, 0});
    Frames(2);
    ASSERT_EQ(smallRecorder.others.size(), 1u) << testing::PrintToString(journal);
    EXPECT_EQ(smallRecorder.others[0], &second);
    ASSERT_EQ(zoneRecorder.others.size(), 2u) << testing::PrintToString(journal);
    EXPECT_NE(zoneRecorder.others[0], zoneRecorder.others[1]);
    for (Engine::Collider* other : zoneRecorder.others) EXPECT_TRUE(other == ball || other == &second);
    EXPECT_EQ(Count("Ball.TriggerEnter(Small)"), 1u);
    EXPECT_EQ(Count("Ball.TriggerEnter(Zone)"), 2u);
    Frames(10);
    EXPECT_EQ(journal.size(), 8u) << testing::PrintToString(journal);

    journal.clear();
    second.SetEnabled(false);
    EXPECT_EQ(Count("Small.TriggerExit(Ball)"), 1u);
    EXPECT_EQ(Count("Zone.TriggerExit(Ball)"), 1u);  // the first ball is still in
    EXPECT_EQ(zoneRecorder.others.back(), &second);
}

TEST_F(TriggerTest, RemovingTheBodyLeavesTwoStaticCollidersThatNoLongerCount) {
    SweepTo(0.0f);
    journal.clear();
    Engine::DestroyImmediate(*ball->gameObject().GetComponent<Engine::Rigidbody>());
    Frames(2);
    EXPECT_EQ(journal, (Journal{"Zone.TriggerExit(Ball)", "Zone2.TriggerExit(Ball)", "Ball.TriggerExit(Zone)"}));
    EXPECT_EQ(ball->attachedRigidbody(), nullptr);
}

TEST_F(TriggerTest, ScalingAStaticTriggerOverTheBallIsNoticed) {
    Frames(2);
    trigger->transform().SetLocalScale({5, 1, 1});  // now reaches x = -5 .. 5
    Frames(2);
    EXPECT_EQ(Count("Ball.TriggerEnter(Zone)"), 1u);
    trigger->transform().SetLocalScale({1, 1, 1});
    Frames(2);
    EXPECT_EQ(Count("Ball.TriggerExit(Zone)"), 1u);
}

}  // namespace
