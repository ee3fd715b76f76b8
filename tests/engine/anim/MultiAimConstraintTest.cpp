#include <gtest/gtest.h>

#include "engine/anim/MultiAimConstraint.h"
#include "engine/scene/Transform.h"
#include "support/EngineFixture.h"

using Engine::Vector3;

namespace {

// A limb hanging straight down from (0, 1, 0) under a parent turned a quarter round, aiming its local -Y.
class MultiAimConstraintTest : public Tests::EngineFixture {
protected:
    void SetUp() override {
        Engine::GameObject& parent = Create("Body");
        parent.transform().SetEulerAngles({0, 90, 0});
        Engine::GameObject& limb = Create("Limb", &parent);
        limb.SetActive(false);
        limb.transform().SetPosition({0, 1, 0});
        aim = &limb.AddComponent<Engine::MultiAimConstraint>();
        aim->m_aimAxis = {0, -1, 0};
        a = &Create("SourceA").transform();
        b = &Create("SourceB").transform();
        limb.SetActive(true);
    }

    // Where the limb's aim axis points now, in the world.
    Vector3 Pointing() const { return glm::normalize(aim->transform().rotation() * Vector3(0, -1, 0)); }
    float AngleTo(Vector3 direction) const {
        return glm::degrees(std::acos(std::clamp(glm::dot(Pointing(), glm::normalize(direction)), -1.0f, 1.0f)));
    }

    Engine::MultiAimConstraint* aim = nullptr;
    Engine::Transform* a = nullptr;
    Engine::Transform* b = nullptr;
};

TEST_F(MultiAimConstraintTest, TheAxisPointsAtTheWeightedSourcesAfterTheFramesUpdates) {
    a->SetPosition({2, 1, 0});
    aim->m_sourceObjects.emplace_back(a);
    Frames(1);
    EXPECT_LT(AngleTo({1, 0, 0}), 0.05f);
    EXPECT_NEAR(aim->transform().position().y, 1.0f, 1e-5f) << "it turns, it does not move";

    // Two sources, the second three times as heavy: the point aimed at is a quarter of the way from it.
    b->SetPosition({0, 1, 2});
    aim->m_sourceObjects.emplace_back(b);
    aim->m_sourceWeights = {1.0f, 3.0f};
    Frames(1);
    EXPECT_LT(AngleTo({0.5f, 0, 1.5f}), 0.05f);
    ASSERT_TRUE(aim->AimPoint().has_value());
    EXPECT_LT(Engine::Distance(*aim->AimPoint(), {0.5f, 1, 1.5f}), 1e-5f);
}

TEST_F(MultiAimConstraintTest, TheOverallWeightBlendsWithTheRestPoseAndNoSourceLeavesIt) {
    a->SetPosition({2, 1, 0});
    aim->m_sourceObjects.emplace_back(a);
    aim->SetWeight(0.0f);
    Frames(1);
    EXPECT_LT(AngleTo({0, -1, 0}), 0.05f) << "weight 0 is the rest pose";
    aim->SetWeight(0.5f);
    Frames(1);
    EXPECT_NEAR(AngleTo({0, -1, 0}), 45.0f, 0.1f) << "half way round";
    aim->SetWeight(7.0f);
    EXPECT_EQ(aim->weight(), 1.0f) << "clamped";
    Engine::Destroy(a->gameObject());
    Frames(2);
    EXPECT_LT(AngleTo({0, -1, 0}), 0.05f) << "its source gone, it goes back to rest";
}

TEST_F(MultiAimConstraintTest, ARotationSetFromOutsideBecomesTheNewRest) {
    a->SetPosition({2, 1, 0});
    aim->m_sourceObjects.emplace_back(a);
    aim->SetWeight(0.0f);
    Frames(1);
    // As an animation would: the limb is posed pointing along world +Z, then the constraint runs.
    aim->transform().SetRotation(Engine::EulerToQuaternion({-90, 0, 0}));
    Frames(1);
    EXPECT_LT(AngleTo({0, 0, 1}), 0.05f);
    aim->SetWeight(1.0f);
    Frames(1);
    EXPECT_LT(AngleTo({1, 0, 0}), 0.05f);
}

}  // namespace
