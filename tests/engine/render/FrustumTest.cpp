/*
 * Checks a view frustum's box test against a perspective camera placed in a scene. One test poses
 * the camera, builds the frustum from its projection times world-to-camera matrix, and then asks
 * whether boxes at chosen spots intersect it. The expected answers are written by hand in a table.
 */
#include <gtest/gtest.h>

#include "engine/camera/Camera.h"
#include "engine/render/Frustum.h"
#include "engine/scene/Transform.h"
#include "support/EngineFixture.h"

using Engine::Bounds;
using Engine::Vector3;

class FrustumTest : public Tests::EngineFixture {};

// A camera turned and moved off the origin, so every plane is a general one; the boxes are placed
// through the camera's own screen mapping.
TEST_F(FrustumTest, BoxesInsideOrReachingInPassAndBoxesWhollyBeyondAPlaneDoNot) {
    // Pose and pixel size are set before the matrices are read, because both the frustum and the
    // table's pixel positions depend on them: (540, 960) is the middle of 1080 by 1920.
    auto& go = Create("Camera");
    go.transform().SetPosition(Vector3(10, 2, -4));
    go.transform().SetEulerAngles(Vector3(15, 80, 5));
    auto& camera = go.AddComponent<Engine::Camera>();
    camera.SetPixelSize(1080, 1920);
    const Engine::Frustum frustum(camera.projectionMatrix() * camera.worldToCameraMatrix());
    const Vector3 forward = go.transform().forward();

    // The two right-edge rows share a centre, so only size decides them: 0.2 stays short of the
    // edge 0.3 away, 1.0 reaches over it. The near and far rows rely on the camera's default clip
    // distances, since none are set here.
    struct Case {
        const char* name;
        Vector3 centre;
        float size;
        bool inside;
    };
    // At 10 in front a pixel is about 0.006 across: 50 pixels off an edge is 0.3 beyond it.
    const Case cases[] = {
        {"centre of the view", camera.ScreenToWorldPoint(Vector3(540, 960, 10)), 0.2f, true},
        {"a corner of the view", camera.ScreenToWorldPoint(Vector3(1, 1919, 10)), 0.2f, true},
        {"off the right edge", camera.ScreenToWorldPoint(Vector3(1130, 960, 10)), 0.2f, false},
        {"off the right edge, reaching in", camera.ScreenToWorldPoint(Vector3(1130, 960, 10)), 1.0f, true},
        {"below the bottom edge", camera.ScreenToWorldPoint(Vector3(540, -50, 10)), 0.2f, false},
        {"above the top edge", camera.ScreenToWorldPoint(Vector3(540, 1970, 10)), 0.2f, false},
        {"nearer than the near plane", go.transform().position() + forward * 0.1f, 0.1f, false},
        {"beyond the far plane", camera.ScreenToWorldPoint(Vector3(540, 960, 1100)), 2.0f, false},
        {"across the far plane", camera.ScreenToWorldPoint(Vector3(540, 960, 1000)), 2.0f, true},
        {"behind the camera", go.transform().position() - forward * 5.0f, 1.0f, false},
        {"around the camera", go.transform().position(), 1.0f, true},
    };
    for (const Case& c : cases) {
        // A failed expectation does not stop the loop, so the remaining rows still run.
        EXPECT_EQ(frustum.Intersects(Bounds(c.centre, Vector3(c.size))), c.inside) << c.name;
    }
}
