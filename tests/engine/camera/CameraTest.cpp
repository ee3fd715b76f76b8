/*
 * Checks a camera's conversions between pixels, viewport fractions and world points, the depth
 * range of its projection, the lookup of the main camera, and where the pixel size comes from. The
 * conversion tests share a helper that fixes a 1080 by 1920 view, so the expected pixels are plain
 * numbers. The last test sets no size, so its cameras fall back on the screen registered with
 * their world.
 */
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/camera/Camera.h"
#include "engine/camera/ScreenMetrics.h"
#include "engine/core/Clock.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "support/EngineFixture.h"

using Engine::Camera;
using Engine::Vector2;
using Engine::Vector3;
using Engine::Vector4;

namespace {
// Compares axis by axis, so a failure names the axis that is off.
void ExpectNear(const Vector3& a, const Vector3& b, float tolerance = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}
}  // namespace

class CameraTest : public Tests::EngineFixture {
protected:
    Camera& MakeCamera() {
        auto& go = Create("Camera");
        go.SetTag(Camera::kMainCameraTag);
        auto& camera = go.AddComponent<Camera>();
        camera.SetPixelSize(1080, 1920);
        return camera;
    }
};

TEST_F(CameraTest, TheScreenCentreLooksStraightAhead) {
    Camera& camera = MakeCamera();
    camera.transform().SetPosition({1, 2, 3});
    camera.transform().SetEulerAngles({0, 90, 0});  // looking along +X
    const Engine::Ray ray = camera.ScreenPointToRay(Vector2(540, 960));
    ExpectNear(ray.direction, {1, 0, 0});
    // The ray starts on the near plane, not at the camera itself, so x is 1 plus the near
    // distance.
    ExpectNear(ray.origin, {1.0f + camera.nearClipPlane(), 2, 3});
    // The z of a screen point is the distance ahead in world units: from x = 1 to x = 11 is 10.
    ExpectNear(camera.WorldToScreenPoint({11, 2, 3}), {540, 960, 10});
}

TEST_F(CameraTest, ScreenAndWorldConversionsRoundTrip) {
    Camera& camera = MakeCamera();
    camera.transform().SetPosition({0, 5, -10});
    camera.transform().SetEulerAngles({20, -15, 0});
    const Vector3 points[] = {{0, 0, 0}, {3, -1, 4}, {-2, 6, 1}};
    for (const Vector3& p : points) {
        const Vector3 screen = camera.WorldToScreenPoint(p);
        ExpectNear(camera.ScreenToWorldPoint(screen), p);
        // The ray through that pixel passes through the point.
        const Engine::Ray ray = camera.ScreenPointToRay(Vector2(screen));
        // Projecting onto the direction gives the distance from the ray's origin, which holds only
        // for a direction of unit length.
        const float along = glm::dot(p - ray.origin, ray.direction);
        ExpectNear(ray.GetPoint(along), p);
    }
    // 0.5 of 1080 is 540 and 0.25 of 1920 is 480; the depth passes through unchanged.
    ExpectNear(camera.ViewportToScreenPoint({0.5f, 0.25f, 3}), {540, 480, 3});
}

TEST_F(CameraTest, ProjectionPutsTheClipPlanesAtTheDepthRangeEnds) {
    Camera& camera = MakeCamera();
    // Depth after the perspective divide for a point straight ahead; positive z is in front of the
    // camera.
    const auto depthAt = [&](float z) {
        const Vector4 clip = camera.projectionMatrix() * Vector4(0, 0, z, 1);
        return clip.z / clip.w;
    };
    EXPECT_NEAR(depthAt(camera.nearClipPlane()), -1.0f, 1e-4f);
    EXPECT_NEAR(depthAt(camera.farClipPlane()), 1.0f, 1e-3f);
}

TEST_F(CameraTest, MainCameraIsTheLiveTaggedOne) {
    EXPECT_EQ(Camera::main(app->world()), nullptr);
    Create("Untagged").AddComponent<Camera>();
    EXPECT_EQ(Camera::main(app->world()), nullptr);
    Camera& camera = MakeCamera();
    EXPECT_EQ(Camera::main(app->world()), &camera);
    // The camera keeps its tag, so the tag alone is not enough to be found.
    camera.SetEnabled(false);
    EXPECT_EQ(Camera::main(app->world()), nullptr);
}

namespace {
struct FixedScreen : Engine::IScreenMetrics {
    int screenWidth() const override { return 640; }
    int screenHeight() const override { return 480; }
};
}  // namespace

TEST_F(CameraTest, WithoutAPixelSizeItTakesTheScreenOfItsWorld) {
    Camera& onApp = Create("AppCamera").AddComponent<Camera>();
    EXPECT_EQ(onApp.pixelWidth(), app->platform().screenWidth()) << "the Application's platform is its world's screen";
    EXPECT_EQ(onApp.pixelHeight(), app->platform().screenHeight());

    Engine::Clock clock;
    Engine::World world(clock);
    Camera& alone = world.CreateScene("Alone").CreateGameObject("Camera").AddComponent<Camera>();
    EXPECT_EQ(alone.pixelWidth(), 1) << "a world with no screen";
    FixedScreen screen;
    world.services().Add<Engine::IScreenMetrics>(screen);
    // The camera existed before the screen was added, so the size is looked up when asked for, not
    // stored at creation.
    EXPECT_EQ(alone.pixelWidth(), 640);
    EXPECT_FLOAT_EQ(alone.aspect(), 640.0f / 480.0f);
    // The screen is declared after the world and so is destroyed first; it is taken out here while
    // both still exist.
    world.services().Remove<Engine::IScreenMetrics>(screen);
}
