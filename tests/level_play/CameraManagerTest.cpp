/*
 * Drives the camera manager in simulated frames and checks where the camera stands and which
 * callbacks have run. MoveCamera either glides over the fixture's half second (30 frames at 60 a
 * second) or jumps at once, while Set takes one smoothing step per call. The look-at rotator and
 * the field-of-view scaler are tested on the same camera, each built on an inactive object so that
 * its fields are filled before it starts to work. Callbacks append a letter to arrivals, which
 * shows both how often and in what order they ran.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Transform.h"
#include "level_play/CameraData.h"
#include "level_play/CameraLookAtRotator.h"
#include "level_play/CameraScale.h"
#include "level_play/ICameraManager.h"
#include "level_play/UpdateManager.h"
#include "tests/level_play/LevelPlayFixture.h"

namespace {

using Engine::Vector3;

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

Game::CameraData View(Vector3 position, Vector3 euler, bool force = false) {
    Game::CameraData data;
    data.m_targetPosition = position;
    data.m_targetEulerAngle = euler;
    data.m_isMoveForce = force;
    return data;
}

class CameraManagerTest : public Tests::LevelPlayFixture {
protected:
    Engine::Transform& cam() { return camera->transform(); }
    Game::ICameraManager& manager() { return *container.Resolve<Game::ICameraManager>(); }
    std::vector<char> arrivals;
};

TEST_F(CameraManagerTest, AGlideArrivesAfterTheMovingTimeAndThenRunsItsCallback) {
    manager().MoveCamera(View({0, 10, -10}, {30, 90, 0}), [this] { arrivals.push_back('A'); });
    Frames(15);  // a quarter second of half a second
    EXPECT_TRUE(arrivals.empty());
    // The glide is linear, so after 15 of its 30 frames the height is near 5. The wide bounds just
    // prove that the camera is neither at the start nor at the end.
    EXPECT_GT(cam().position().y, 0.5f);
    EXPECT_LT(cam().position().y, 9.5f);
    Frames(20);
    EXPECT_EQ(arrivals, std::vector<char>{'A'});
    ExpectNear(cam().position(), {0, 10, -10});
    ExpectNear(cam().eulerAngles(), {30, 90, 0}, 0.05f);
}

TEST_F(CameraManagerTest, ANewGlideStopsTheRunningOneWhereItIsAndOnlyTheNewCallbackRuns) {
    manager().MoveCamera(View({0, 10, 0}, {0, 0, 0}), [this] { arrivals.push_back('A'); });
    Frames(15);
    const Vector3 stoppedAt = cam().position();
    ASSERT_GT(stoppedAt.y, 0.5f);
    ASSERT_LT(stoppedAt.y, 9.5f);

    // The second move comes halfway through the first. Callback A is dropped for good: the 41
    // frames that follow would have given the first glide ample time to finish.
    manager().MoveCamera(View({20, 0, 0}, {0, 45, 0}), [this] { arrivals.push_back('B'); });
    Frames(1);
    // Moved on from where the first glide stopped, not from its start or its end.
    EXPECT_NEAR(cam().position().y, stoppedAt.y, 0.5f);
    EXPECT_LT(cam().position().x, 2.0f);
    Frames(40);
    EXPECT_EQ(arrivals, std::vector<char>{'B'});
    ExpectNear(cam().position(), {20, 0, 0});
    ExpectNear(cam().eulerAngles(), {0, 45, 0}, 0.05f);
}

TEST_F(CameraManagerTest, AForcedViewJumpsAndCallsBackBeforeReturningCancellingAGlide) {
    manager().MoveCamera(View({0, 10, 0}, {0, 0, 0}), [this] { arrivals.push_back('A'); });
    Frames(5);
    manager().MoveCamera(View({3, 4, 5}, {10, 20, 0}, true), [this] { arrivals.push_back('J'); });
    EXPECT_EQ(arrivals, std::vector<char>{'J'});
    ExpectNear(cam().position(), {3, 4, 5});
    ExpectNear(cam().eulerAngles(), {10, 20, 0}, 0.01f);
    // Forty frames outlast the 25 that the cancelled glide had left, so a surviving glide would
    // have moved the camera or added an A by now.
    Frames(40);
    EXPECT_EQ(arrivals, std::vector<char>{'J'});
    ExpectNear(cam().position(), {3, 4, 5});
}

TEST_F(CameraManagerTest, MovingToATransformTakesItsWorldPoseAndTheCallersJumpFlag) {
    Engine::Transform& marker = Create("Marker").transform();
    marker.SetPosition({7, 1, -2});
    marker.SetEulerAngles({0, 180, 0});
    manager().MoveCamera(marker, true, nullptr);
    ExpectNear(cam().position(), {7, 1, -2});
    marker.SetPosition({0, 0, 0});
    manager().MoveCamera(marker, false, [this] { arrivals.push_back('T'); });
    EXPECT_TRUE(arrivals.empty());
    Frames(40);
    EXPECT_EQ(arrivals, std::vector<char>{'T'});
    ExpectNear(cam().position(), {0, 0, 0});
}

TEST_F(CameraManagerTest, ASmoothingStepCoversItsFractionOfTheRemainingWay) {
    cam().SetPosition({0, 0, 0});
    // Rotation comes first, then position, then the fraction. From x = 0 the step is 10 * 0.05 =
    // 0.5; the second call covers 5 % of the remaining 9.5 and lands on 0.975.
    manager().Set({20, 40, 0}, {10, 0, -100}, 0.05f);
    ExpectNear(cam().position(), {0.5f, 0, -5});
    ExpectNear(cam().eulerAngles(), {1, 2, 0}, 0.01f);
    manager().Set({20, 40, 0}, {10, 0, -100}, 0.05f);
    ExpectNear(cam().position(), {0.975f, 0, -9.75f});
}

TEST_F(CameraManagerTest, TheLookAtBlendStartsAtMinusPointEightAndIsFullLookingStraightDown) {
    // The blend is 0 down to -0.8 and then rises linearly over the last 0.2: -0.9 gives 0.1 / 0.2
    // = 0.5 and -0.95 gives 0.15 / 0.2 = 0.75.
    const struct {
        float forwardY;
        float t;
    } cases[] = {{0.0f, 0.0f}, {-0.5f, 0.0f}, {-0.8f, 0.0f}, {-0.9f, 0.5f}, {-0.95f, 0.75f}, {-1.0f, 1.0f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(Game::CameraLookAtRotator::BlendFactor(c.forwardY), c.t, 1e-5f) << c.forwardY;
    }
}

TEST_F(CameraManagerTest, TheLookAtRotatorStepsTowardsTheBlendedViewEveryFrame) {
    auto& updates = Create("UpdateManager").AddComponent<Game::UpdateManager>();
    // The rotator gets its per-frame tick from this manager, so the manager is initialised with
    // the container before the rotator is injected.
    updates.Initialize(container);

    Engine::Transform& target = Create("Bottle").transform();
    // Forward y = -0.9: tipped forward about 64.16 degrees below the horizon.
    target.SetEulerAngles({glm::degrees(std::asin(0.9f)), 0, 0});
    ASSERT_NEAR(target.forward().y, -0.9f, 1e-4f);
    Engine::Transform& maxView = Create("TopView").transform();
    maxView.SetPosition({0, 20, 0});

    Engine::GameObject& rotatorObject = Create("Rotator");
    rotatorObject.SetActive(false);
    auto& rotator = rotatorObject.AddComponent<Game::CameraLookAtRotator>();
    rotator.m_minCameraData = std::make_shared<Game::CameraData>(View({0, 0, -10}, {0, 0, 0}));
    rotator.m_lookAtTarget = &target;
    rotator.m_maxCameraTarget = &maxView;
    container.Inject(rotator);
    rotatorObject.SetActive(true);
    cam().SetPosition({0, 0, 0});

    Frames(1);  // Start subscribes, and the same frame's tick takes the first step
    // Halfway view (0, 10, -5); one step of 5 % from the origin, then 5 % of what is left.
    ExpectNear(cam().position(), {0, 0.5f, -0.25f});
    Frames(1);
    ExpectNear(cam().position(), {0, 0.975f, -0.4875f});

    Engine::Destroy(rotatorObject);
    Frames(1);
    const Vector3 after = cam().position();
    Frames(3);
    ExpectNear(cam().position(), after);
}

TEST_F(CameraManagerTest, TheFieldOfViewKeepsTheHorizontalExtentOnEveryScreen) {
    Engine::GameObject& scalerObject = Create("Scale");
    scalerObject.SetActive(false);
    auto& scale = scalerObject.AddComponent<Game::CameraScale>();
    // With the screen as wide as the 1080 reference, the angle in degrees equals height / _ppu:
    // 1920 / 20 = 96, 2340 / 20 = 117 and 1440 / 20 = 72.
    scale._horizontalResolution = 1080;
    scale._ppu = 20;
    scale._targetCameras = {camera};
    scalerObject.SetActive(true);
    EXPECT_NEAR(camera->fieldOfView(), 96.0f, 1e-3f);

    EXPECT_NEAR(*scale.FieldOfViewFor(1080, 2340), 117.0f, 1e-3f);
    EXPECT_NEAR(*scale.FieldOfViewFor(1080, 1440), 72.0f, 1e-3f);
    // An empty result stands for input that yields no usable angle: a zero width, an angle wider
    // than a view can span, or a zero _ppu.
    EXPECT_FALSE(scale.FieldOfViewFor(0, 1920).has_value());
    EXPECT_FALSE(scale.FieldOfViewFor(1080, 4000).has_value());  // would be 200 degrees
    scale._ppu = 0;
    EXPECT_FALSE(scale.FieldOfViewFor(1080, 1920).has_value());

    scale._ppu = 20;
    headless->SetScreenSize(1080, 1440);
    Frames(1);
    EXPECT_NEAR(camera->fieldOfView(), 72.0f, 1e-3f);
}

}  // namespace
