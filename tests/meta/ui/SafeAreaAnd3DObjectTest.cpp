/*
 * Checks how screen changes reach UI elements and how 3D models are fitted into UI boxes. The
 * tests on the first fixture set a simulated screen size, safe area or orientation, run frames
 * where polling is involved, and read back rectangle offsets or the announcements of DeviceChange.
 * That screen and watcher state is shared by the whole process, so the fixture resets it around
 * each test. The tests on the second fixture hand a cube of known size to a holder and compare the
 * resulting root with the border box. Destruction is complete only after a frame, so child counts
 * are read after running one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/runtime/EngineSystems.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/runtime/DeviceOrientation.h"
#include "engine/ui/RectTransform.h"
#include "engine/runtime/Screen.h"
#include "meta/ui/DeviceChange.h"
#include "meta/ui/UI3DObject.h"
#include "meta/ui/UIScreenSafeArea.h"
#include "meta/utils/ObjectTools.h"
#include "support/EngineFixture.h"

namespace Tests {
namespace {

using Engine::DeviceOrientation;
using Engine::Vector2;
using Engine::Vector3;
using Zarvo::Meta::Core::DeviceChange;
using Zarvo::Meta::Core::UI3DObject;
using Zarvo::Meta::Core::UIScreenSafeArea;

// Starts from a 1080 x 1920 screen with the shared DeviceChange state reset. A test that needs
// another size sets it before it builds its elements, or later on when the change itself is under
// test.
class DeviceChangeAndSafeAreaTest : public EngineFixture {
protected:
    DeviceChangeAndSafeAreaTest() : systems(*app, Engine::EngineSystems::Options{true}) {
        DeviceChange::ResetSharedState();
        Engine::Screen::SetSize(1080, 1920);
    }
    void TearDown() override {
        Engine::Screen::ResetSafeArea();
        Engine::Screen::ResetSize();
        Engine::DeviceOrientationSensor::Reset();
        // The world goes down before the second reset because destroying a DeviceChange component
        // writes to the shared state: it clears isAlive, which would otherwise carry over into the
        // next test.
        EngineFixture::TearDown();
        DeviceChange::ResetSharedState();
    }

    // A canvas with the given reference resolution and a stretched element under it.
    Engine::RectTransform& SafeElement(Vector2 reference, bool left, bool right, bool up, bool bottom) {
        Engine::GameObject& canvas = Create("Canvas");
        canvas.AddComponent<Engine::RectTransform>();
        canvas.AddComponent<Engine::CanvasScaler>().SetReferenceResolution(reference);
        Engine::GameObject& element = Create("Safe", &canvas);
        auto& rect = element.AddComponent<Engine::RectTransform>();
        // Anchors at the parent's corners with a zero size delta make both offsets start at zero,
        // so a non-zero offset read by a test was put there by the safe area component.
        rect.SetAnchors(Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f));
        rect.SetSizeDelta(Vector2(0.0f, 0.0f));
        element.SetActive(false);  // so the flags are set before it wakes, as content would
        auto& safe = element.AddComponent<UIScreenSafeArea>();
        safe.m_LeftSide = left;
        safe.m_RightSide = right;
        safe.m_UpSide = up;
        safe.m_BottomSide = bottom;
        element.SetActive(true);
        return rect;
    }

    Engine::EngineSystems systems;
};

// An edge whose flag is false keeps offset 0 even when the safe area is inset there. The offsets
// of the right and top edges are negative because they move inwards from the upper corner.
TEST_F(DeviceChangeAndSafeAreaTest, SafeAreaOffsetsConvertTheInsetsToReferenceUnitsForTheEdgesThatFollow) {
    struct Case {
        const char* what;
        Engine::Rect safe;
        bool left, right, up, bottom;
        Vector2 offsetMin, offsetMax;
    } cases[] = {
        {"no cut-outs", Engine::Rect(0, 0, 540, 960), true, true, true, true, {0, 0}, {0, 0}},
        {"only the top follows", Engine::Rect(10, 20, 520, 880), false, false, true, false, {0, 0}, {0, -120}},
        {"all edges", Engine::Rect(10, 20, 520, 880), true, true, true, true, {20, 40}, {-20, -120}},
        {"bottom and left", Engine::Rect(10, 20, 520, 880), true, false, false, true, {20, 40}, {0, 0}},
    };
    // Half the reference resolution, so one screen pixel is two reference units. The safe
    // rectangle (10, 20, 520, 880) ends at x 530 and y 900, which leaves insets of 10 left, 20
    // bottom, 10 right and 60 top. Doubled, they give offsetMin (20, 40) and offsetMax (-20,
    // -120).
    Engine::Screen::SetSize(540, 960);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Screen::SetSafeArea(c.safe);
        Engine::RectTransform& rect = SafeElement(Vector2(1080, 1920), c.left, c.right, c.up, c.bottom);
        EXPECT_NEAR(rect.offsetMin().x, c.offsetMin.x, 1e-3f);
        EXPECT_NEAR(rect.offsetMin().y, c.offsetMin.y, 1e-3f);
        EXPECT_NEAR(rect.offsetMax().x, c.offsetMax.x, 1e-3f);
        EXPECT_NEAR(rect.offsetMax().y, c.offsetMax.y, 1e-3f);
    }
}

// The scaler supplies the conversion to reference units. Without one above the element the size
// must stay (100, 50), although the safe area has insets of 100 at the bottom and 1920 - 1800 =
// 120 at the top.
TEST_F(DeviceChangeAndSafeAreaTest, ElementWithoutACanvasScalerIsLeftAlone) {
    Engine::GameObject& element = Create("Loose");
    auto& rect = element.AddComponent<Engine::RectTransform>();
    rect.SetSizeDelta(Vector2(100, 50));
    Engine::Screen::SetSafeArea(Engine::Rect(0, 100, 1080, 1700));
    element.AddComponent<UIScreenSafeArea>();
    EXPECT_EQ(rect.sizeDelta(), Vector2(100, 50));
}

TEST_F(DeviceChangeAndSafeAreaTest, ResolutionChangeIsAnnouncedOnceAndSafeAreasRefit) {
    Engine::RectTransform& rect = SafeElement(Vector2(1080, 1920), true, true, true, true);
    Create("Device").AddComponent<DeviceChange>();
    int changes = 0;
    Vector2 announced;
    DeviceChange::OnResolutionChange.Add([&](Vector2 size) {
        ++changes;
        announced = size;
    });
    // Lets the watcher record the starting size first. The 1080 x 1920 it finds must not count as
    // a change, or the count of 1 expected below would be 2.
    Frames(2);
    EXPECT_EQ(DeviceChange::resolution, Vector2(1080, 1920));

    Engine::Screen::SetSize(540, 960);
    // The safe area ends 960 - 900 = 60 pixels below the top, and the reference is twice the
    // screen, so the refitted top offset is -120.
    Engine::Screen::SetSafeArea(Engine::Rect(0, 0, 540, 900));
    Frames(31);  // a little over half a second
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(announced, Vector2(540, 960));
    EXPECT_NEAR(rect.offsetMax().y, -120.0f, 1e-3f) << "refitted on the change";
    // About another second without a new size: the watcher has to compare with the size it last
    // announced, not with the one it started from, or the count would go on rising.
    Frames(60);
    EXPECT_EQ(changes, 1);
}

// The sensor is set before the watcher exists, so Portrait is its starting value. FaceUp is held
// for 40 frames, longer than the half second in which a real change is noticed, and must leave
// both the stored orientation and the list untouched.
TEST_F(DeviceChangeAndSafeAreaTest, OrientationChangesAreAnnouncedButFlatPositionsAreIgnored) {
    Engine::DeviceOrientationSensor::Set(DeviceOrientation::Portrait);
    Create("Device").AddComponent<DeviceChange>();
    std::vector<DeviceOrientation> announced;
    DeviceChange::OnOrientationChange.Add([&](DeviceOrientation o) { announced.push_back(o); });
    Frames(2);
    Engine::DeviceOrientationSensor::Set(DeviceOrientation::FaceUp);
    Frames(40);
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(DeviceChange::orientation, DeviceOrientation::Portrait);

    Engine::DeviceOrientationSensor::Set(DeviceOrientation::LandscapeLeft);
    Frames(31);
    EXPECT_EQ(announced, (std::vector<DeviceOrientation>{DeviceOrientation::LandscapeLeft})) << "within half a second";
}

// Two watchers share one static isAlive flag. Destroying the first clears it although the second
// still exists, and from then on a new screen size is not announced, even after 90 frames.
TEST_F(DeviceChangeAndSafeAreaTest, DestroyingAnyWatcherStopsChangeDetectionForGood) {
    Engine::GameObject& first = Create("Device");
    first.AddComponent<DeviceChange>();
    Create("Other").AddComponent<DeviceChange>();
    int changes = 0;
    DeviceChange::OnResolutionChange.Add([&](Vector2) { ++changes; });
    Frames(2);
    Engine::Destroy(first);
    Frames(1);
    EXPECT_FALSE(DeviceChange::isAlive);
    Engine::Screen::SetSize(720, 1280);
    Frames(90);
    EXPECT_EQ(changes, 0);
}

// ---- 3D models in UI -------------------------------------------------------------------------------

class UI3DObjectTest : public EngineFixture {
protected:
    // A cube of the given size (its mesh is a unit cube).
    Engine::GameObject& Model(Vector3 size) {
        // The root keeps scale 1 and the child carries the size, so the scale that Setup puts on
        // the root can be compared directly with the expected ratio. The child's offset makes a
        // holder that centres the root's origin, not the rendered bounds, fail the test.
        Engine::GameObject& model = Create("Model");
        Engine::GameObject& body = Create("Body", &model);
        body.AddComponent<Engine::MeshFilter>().SetPrimitive(Engine::PrimitiveType::Cube);
        body.AddComponent<Engine::MeshRenderer>();
        body.transform().SetLocalScale(size);
        body.transform().SetLocalPosition(Vector3(0.3f, -0.2f, 0.1f));  // off its root's origin
        return model;
    }
    UI3DObject& Holder(Vector3 position, Engine::Bounds border) {
        Engine::GameObject& element = Create("Holder");
        element.transform().SetLocalPosition(position);
        auto& holder = element.AddComponent<UI3DObject>();
        holder.SetBorderBounds(border);
        return holder;
    }
    static void ExpectNear(Vector3 actual, Vector3 expected, const char* what) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
        EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
        EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
    }
};

// The scale is the smallest of border size divided by model size over the axes. For {4, 1, 2} in a
// box of (2, 2, 2) the ratios are 0.5, 2 and 1, so 0.5 wins and the placed size is (2, 0.5, 1).
// The flat model has zero depth, which must not decide the scale: 1/2 and 1/1 leave 0.5.
TEST_F(UI3DObjectTest, ModelIsScaledByTheSmallestRatioAndCentredOnTheBorderBox) {
    struct Case {
        const char* what;
        Vector3 modelSize;
        Engine::Bounds border;
        float scale;
    } cases[] = {
        {"twice as wide, half as tall", {4, 1, 2}, Engine::Bounds(Vector3(1, 2, 0), Vector3(2, 2, 2)), 0.5f},
        {"flat model in a deep box", {2, 1, 0}, Engine::Bounds(Vector3(0, 0, 0), Vector3(1, 1, 5)), 0.5f},
        {"small model grows", {0.5f, 0.25f, 0.5f}, Engine::Bounds(Vector3(0, 1, 1), Vector3(1, 1, 1)), 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UI3DObject& holder = Holder(Vector3(10, 0, 0), c.border);
        Engine::GameObject& model = Model(c.modelSize);
        Engine::Transform* root = holder.Setup(&model, true);
        ASSERT_NE(root, nullptr);
        EXPECT_NE(&root->gameObject(), &model) << "a copy";
        EXPECT_EQ(root->gameObject().parent(), &holder.gameObject());
        EXPECT_EQ(holder.GetTargetTransform(), root);
        EXPECT_NEAR(root->localScale().x, c.scale, 1e-4f);
        const Engine::Bounds placed = Zarvo::Meta::Core::ObjectTools::GetObjectBounds(root->gameObject());
        // The border centre is local to the holder. In the first case (1, 2, 0) under a holder at
        // (10, 0, 0) gives the world point (11, 2, 0).
        ExpectNear(placed.center, holder.transform().TransformPoint(c.border.center), "centred on the box");
        ExpectNear(placed.size(), c.modelSize * c.scale, "scaled uniformly");
    }
}

TEST_F(UI3DObjectTest, SetupReplacesThePreviousModelAndTurnsTheNewOne) {
    UI3DObject& holder = Holder(Vector3(0), Engine::Bounds(Vector3(0), Vector3(1)));
    holder.m_EulerAngles = Vector3(0, 90, 0);
    Engine::GameObject& first = Model(Vector3(1));
    // With false as the second argument the template itself becomes the child; with true a copy
    // does, as the fitting test checks.
    Engine::Transform* firstRoot = holder.Setup(&first, false);
    ASSERT_EQ(firstRoot, &first.transform()) << "the template itself is moved in";
    ExpectNear(first.transform().localEulerAngles(), Vector3(0, 90, 0), "turned");
    EXPECT_EQ(holder.LastEulerAngles(), Vector3(0, 90, 0));

    Engine::GameObject& second = Model(Vector3(2));
    holder.Setup(&second, false);
    EXPECT_FALSE(first.activeSelf()) << "the previous model is removed";
    Frames(1);
    EXPECT_EQ(holder.gameObject().childCount(), 1u);
    // The returned root is already on its way out: it may be compared here, but it is gone after
    // the next frame.
    EXPECT_EQ(holder.Setup(nullptr, true), &second.transform()) << "no template: the previous root, nothing placed";
    Frames(1);
    EXPECT_EQ(holder.gameObject().childCount(), 0u);
}

// Without a renderer there are no bounds to fit. Setup returns null, the copy it made is removed
// by the next frame, and the holder keeps no target that could dangle.
TEST_F(UI3DObjectTest, ModelWithoutRenderersIsDestroyedAndNotShown) {
    UI3DObject& holder = Holder(Vector3(0), Engine::Bounds(Vector3(0), Vector3(1)));
    Engine::GameObject& empty = Create("Empty");
    Create("Child", &empty);
    EXPECT_EQ(holder.Setup(&empty, true), nullptr);
    Frames(1);
    EXPECT_EQ(holder.gameObject().childCount(), 0u);
    EXPECT_EQ(holder.GetTargetTransform(), nullptr);
}

}  // namespace
}  // namespace Tests
