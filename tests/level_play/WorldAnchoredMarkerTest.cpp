/*
 * Pins a UI marker to a point offset from a scene object and checks that it stands where the main
 * camera shows that point. The constructor builds the scene, Centre measures where the marker is,
 * Expected projects where it should be, and the tests compare the two after running frames. The
 * second test takes away one condition at a time and expects the marker to stay put.
 */
#include <gtest/gtest.h>

#include "engine/core/Math.h"
#include "engine/camera/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "level_play/WorldAnchoredMarker.h"
#include "tests/level_play/LevelPlayFixture.h"

namespace {

// A marker on an overlay canvas pinned over a scene object seen by the main camera, on the fixture's
// 1080 x 1920 screen.
class WorldAnchoredMarkerTest : public Tests::LevelPlayFixture {
protected:
    WorldAnchoredMarkerTest() {
        camera->gameObject().SetTag("MainCamera");
        camera->transform().SetPosition({0.0f, 1.0f, -5.0f});
        Engine::Canvas& canvas = MakeCanvas("Hints");
        Engine::GameObject& object = Create("Marker", &canvas.gameObject());
        rect = &object.AddComponent<Engine::RectTransform>();
        rect->SetSizeDelta({160.0f, 160.0f});
        target = &Create("Button").transform();
        target->SetPosition({1.0f, 0.5f, 2.0f});
        target->SetEulerAngles({0.0f, 90.0f, 0.0f});
        marker = &object.AddComponent<Game::WorldAnchoredMarker>();
        marker->m_target = target;
        marker->m_offset = {0.0f, 0.25f, 0.5f};
    }

    Engine::Vector2 Centre() const {
        // Corners 0 and 2 are diagonally opposite, so their average is the centre wherever the
        // pivot lies.
        const auto corners = rect->GetWorldCorners();
        const Engine::Vector3 c = (corners[0] + corners[2]) * 0.5f;
        return {c.x, c.y};
    }
    Engine::Vector2 Expected() const {
        const Engine::Vector3 p = camera->WorldToScreenPoint(target->TransformPoint(marker->m_offset));
        return {p.x, p.y};
    }

    Engine::RectTransform* rect = nullptr;
    Engine::Transform* target = nullptr;
    Game::WorldAnchoredMarker* marker = nullptr;
};

TEST_F(WorldAnchoredMarkerTest, TheMarkerSitsWhereTheOffsetPointOfItsTargetShowsAndFollowsIt) {
    Frames(1);
    // The offset turns with the target: (0, 0.25, 0.5) local is (0.5, 0.25, 0) in the world here.
    EXPECT_NEAR(Engine::Distance({Centre(), 0.0f}, {Expected(), 0.0f}), 0.0f, 0.5f);
    // The target's (1, 0.5, 2) plus that turned offset is (1.5, 0.75, 2). Written out as a
    // literal, it checks the placement without relying on TransformPoint, which Expected uses.
    const Engine::Vector3 seen = camera->WorldToScreenPoint({1.5f, 0.75f, 2.0f});
    EXPECT_NEAR(Centre().x, seen.x, 0.5f);
    EXPECT_NEAR(Centre().y, seen.y, 0.5f);

    const Engine::Vector2 before = Centre();
    target->SetPosition({-1.0f, 2.0f, 3.0f});
    camera->SetFieldOfView(40.0f);
    Frames(1);
    EXPECT_NEAR(Engine::Distance({Centre(), 0.0f}, {Expected(), 0.0f}), 0.0f, 0.5f);
    EXPECT_GT(Engine::Distance({Centre(), 0.0f}, {before, 0.0f}), 50.0f) << "it moved with the target and the lens";
}

TEST_F(WorldAnchoredMarkerTest, APointBehindTheCameraOrNoMainCameraLeavesTheMarkerWhereItWas) {
    Frames(1);
    const Engine::Vector2 placed = Centre();
    // The camera stands at z = -5 and was never turned, so z = -9 is 4 units behind it.
    target->SetPosition({0.0f, 1.0f, -9.0f});
    Frames(2);
    EXPECT_EQ(Centre(), placed) << "behind the camera";

    // Back in front of the camera but at a new place: if a camera were still found, the marker
    // would move and the comparison would fail.
    target->SetPosition({0.3f, 0.5f, 1.0f});
    camera->gameObject().SetTag("Untagged");
    Frames(2);
    EXPECT_EQ(Centre(), placed) << "no main camera";
    // The target is cleared before the tag comes back, so no frame runs with both a camera and a
    // target, and the missing target alone has to hold the marker.
    marker->m_target = nullptr;
    camera->gameObject().SetTag("MainCamera");
    Frames(2);
    EXPECT_EQ(Centre(), placed) << "no target";
}

}  // namespace
