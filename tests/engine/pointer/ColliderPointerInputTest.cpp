/*
 * Feeds pointer events to a headless engine and checks which mouse callbacks reach the components
 * on two box colliders. Both boxes carry a recorder that appends "<object>.<event>" to one shared
 * journal, so a test can check the order of events across the boxes as well as within one. A test
 * queues input by frame number, aims it with ScreenOf, steps the engine with Frames and then reads
 * the journal.
 */
#include <gtest/gtest.h>

#include "engine/pointer/ColliderPointerInput.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/EngineSystems.h"
#include "engine/camera/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/EventSystem.h"
#include "support/EngineFixture.h"

using Engine::InputEvent;
using Engine::Vector2;
using Strings = std::vector<std::string>;

namespace {

class MouseRecorder : public Engine::Component {
public:
    explicit MouseRecorder(Strings& journal) : m_journal(journal) {}

protected:
    void OnMouseDown() override { m_journal.push_back(name() + ".Down"); }
    void OnMouseDrag() override { m_journal.push_back(name() + ".Drag"); }
    void OnMouseUp() override { m_journal.push_back(name() + ".Up"); }
    void OnMouseEnter() override { m_journal.push_back(name() + ".Enter"); }
    void OnMouseExit() override { m_journal.push_back(name() + ".Exit"); }

private:
    // Borrowed from the fixture, so the journal must outlive the recorders that write to it.
    Strings& m_journal;
};

}  // namespace

// A camera at the origin looking down +Z at two boxes: "Left" on the left half, "Right" on the right.
class ColliderPointerInputTest : public Tests::EngineFixture {
protected:
    void SetUp() override {
        systems = std::make_unique<Engine::EngineSystems>(*app, Engine::EngineSystems::Options{true});
        auto& cameraObject = Create("Camera");
        // ScreenOf looks the camera up through Camera::main, so this object needs the main-camera
        // tag.
        cameraObject.SetTag(Engine::Camera::kMainCameraTag);
        cameraObject.AddComponent<Engine::Camera>();
        MakeBox("Left", {-1.5f, 0, 10});
        MakeBox("Right", {1.5f, 0, 10});
    }
    void TearDown() override {
        // The systems were built on *app, so they are released before the base fixture tears down.
        systems.reset();
        EngineFixture::TearDown();
    }
    void MakeBox(const std::string& name, Engine::Vector3 position) {
        auto& box = Create(name);
        box.transform().SetPosition(position);
        // An edge of 2 around x = -1.5 and 1.5 gives the spans -2.5..-0.5 and 0.5..2.5, so no
        // screen point lies over both boxes.
        box.AddComponent<Engine::BoxCollider>().SetSize({2, 2, 2});
        box.AddComponent<MouseRecorder>(journal);
    }
    Vector2 ScreenOf(Engine::Vector3 world) {
        return Vector2(Engine::Camera::main(app->world())->WorldToScreenPoint(world));
    }

    std::unique_ptr<Engine::EngineSystems> systems;
    Strings journal;
};

TEST_F(ColliderPointerInputTest, PressDragAndReleaseGoToThePressedCollider) {
    const Vector2 left = ScreenOf({-1.5f, 0, 10});
    const Vector2 right = ScreenOf({1.5f, 0, 10});
    // The expected journal also fixes the order within a frame: Down comes before Enter, in frame
    // 4 the hover change comes before the drag, and the release frame adds no Drag.
    headless->EnqueueAt(2, InputEvent::PointerDown(left));
    headless->EnqueueAt(4, InputEvent::PointerMove(right));
    headless->EnqueueAt(5, InputEvent::PointerUp(right));
    Frames(6);
    // Down on Left (frame 2), a drag in each later frame the press lasts (3 and 4), Up to Left in
    // frame 5 although the finger is over Right by then; hover follows the finger.
    EXPECT_EQ(journal, (Strings{"Left.Down", "Left.Enter", "Left.Drag", "Left.Exit", "Right.Enter", "Left.Drag",
                                "Left.Up"}));
}

TEST_F(ColliderPointerInputTest, APressOnNothingReachesNoCollider) {
    headless->EnqueueAt(2, InputEvent::PointerDown({5, 5}));
    headless->EnqueueAt(3, InputEvent::PointerUp({5, 5}));
    Frames(4);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // journal.
    EXPECT_TRUE(journal.empty()) << journal.front();
}

TEST_F(ColliderPointerInputTest, UIOverTheColliderDoesNotBlockIt) {
    auto& canvas = Create("Canvas");
    canvas.AddComponent<Engine::RectTransform>();
    canvas.AddComponent<Engine::Canvas>();
    auto& cover = Create("Cover", &canvas);
    auto& rect = cover.AddComponent<Engine::RectTransform>();
    rect.SetAnchorMin({0, 0});
    rect.SetAnchorMax({1, 1});
    rect.SetSizeDelta({0, 0});
    cover.AddComponent<Engine::Image>();
    headless->EnqueueAt(2, InputEvent::PointerDown(ScreenOf({-1.5f, 0, 10})));
    Frames(3);
    // Proves that the image really covers the pressed point; otherwise the test could pass with no
    // UI in the way.
    ASSERT_NE(systems->ui().eventSystem().RaycastTop(ScreenOf({-1.5f, 0, 10})), nullptr);
    EXPECT_EQ(journal.front(), "Left.Down");
}

TEST_F(ColliderPointerInputTest, PausingReleasesAPressToItsCollider) {
    // No release is queued, so the Right.Up below can only come from pausing.
    headless->EnqueueAt(2, InputEvent::PointerDown(ScreenOf({1.5f, 0, 10})));
    Frames(2);
    app->SetPaused(true);
    Frames(1);
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.back(), "Right.Up");
    // The press itself must be forgotten too, not just reported as released.
    EXPECT_EQ(systems->colliderInput().pressedCollider(0), nullptr);
}
