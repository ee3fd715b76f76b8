/*
 * Checks how a RectTransform turns anchors, pivot, size delta and anchored position into a
 * rectangle, a local position and world corners. The tests set layout properties on small object
 * trees and compare what the transform reports with hand-computed numbers. The first ones hang
 * children under a bare 400 x 300 parent, while later ones go through a Canvas, where scale and
 * screen size come into play. Many results are read straight after a change with no frame run in
 * between, so the layout has to be up to date by then.
 */
#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/ui/UIFixture.h"

using Engine::Rect;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// GoogleTest reports the failing line inside this helper, not in the calling test, so `what` has
// to identify the check. The tolerance absorbs float rounding.
void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

void ExpectNear(Vector3 actual, Vector3 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}

void ExpectRect(const Rect& actual, const Rect& expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

}  // namespace

class RectTransformTest : public Tests::UIFixture {
protected:
    // A 400 x 300 parent centred on its pivot at (1000, 500): its rect is (-200, -150, 400, 300).
    RectTransform& MakeParent() {
        Engine::GameObject& go = Create("Parent");
        auto& rt = go.AddComponent<RectTransform>();
        rt.SetSizeDelta({400.0f, 300.0f});
        rt.SetLocalPosition({1000.0f, 500.0f, 0.0f});
        return rt;
    }
    // The child keeps its default anchors, pivot and size, so a test sets the ones its numbers
    // depend on.
    RectTransform& MakeChild(RectTransform& parent, const std::string& name = "Child") {
        return Create(name, &parent.gameObject()).AddComponent<RectTransform>();
    }
};

// Per axis, size = parent size * (anchorMax - anchorMin) + sizeDelta. The local position is the
// parent's minimum + parent size * the point between the anchors at the pivot's fraction +
// anchoredPosition.
TEST_F(RectTransformTest, AnchorsPivotAndSizeDeltaPlaceTheRectangleInItsParent) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        // Measured from the child's own pivot, so its minimum is -pivot * size; localPosition is
        // that pivot seen from the parent's pivot.
        Rect rect;
        Vector2 localPosition;
    };
    // Partial stretch, for example: the anchors span half of 400 x 300, so the size is 200 + 10 by
    // 150 + 10. The lower-left pivot then sits at x = -200 + 0.25 * 400 + 5 = -95 and y = -150 + 0
    // + 5 = -145.
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {-50, -25, 100, 50}, {0, 0}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {0, 0, 100, 50}, {-190, -130}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {-100, -50, 100, 50}, {190, 130}},
        {"stretched with an inset", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {-190, -130, 380, 260}, {0, 0}},
        {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 60}, {-200, -60, 400, 60}, {0, 145}},
        {"partial stretch, corner pivot", {0.25f, 0}, {0.75f, 0.5f}, {0, 0}, {5, 5}, {10, 10}, {0, 0, 210, 160},
         {-95, -145}},
        {"off-centre pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {0, 0}, {100, 100}, {-25, -75, 100, 100},
         {0, 0}},
    };
    RectTransform& parent = MakeParent();
    for (const Case& c : cases) {
        RectTransform& rt = MakeChild(parent, c.name);
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetSizeDelta(c.sizeDelta);
        rt.SetAnchoredPosition(c.anchoredPosition);
        ExpectRect(rt.rect(), c.rect, c.name);
        ExpectNear(Vector2(rt.localPosition()), c.localPosition, c.name);
        ExpectNear(rt.anchoredPosition(), c.anchoredPosition, c.name);
        const auto corners = rt.GetWorldCorners();
        // The parent is neither rotated nor scaled, so world space is a plain sum. The bottom-left
        // case has its pivot at (1000 - 190, 500 - 130) = (810, 370).
        const Vector2 origin = Vector2(1000.0f, 500.0f) + c.localPosition;
        ExpectNear(corners[0], Vector3(origin + c.rect.min(), 0), std::string(c.name) + " bottom-left");
        // Corners run clockwise from the bottom-left: index 1 is the top-left and index 2 the
        // top-right.
        ExpectNear(corners[1], Vector3(origin.x + c.rect.xMin(), origin.y + c.rect.yMax(), 0),
                   std::string(c.name) + " top-left");
        ExpectNear(corners[2], Vector3(origin + c.rect.max(), 0), std::string(c.name) + " top-right");
    }
}

// offsetMin is anchoredPosition - sizeDelta * pivot, and offsetMax is anchoredPosition + sizeDelta
// * (1 - pivot). With a centred pivot and a size delta of (-20, -40), that gives (10, 20) and
// (-10, -20).
TEST_F(RectTransformTest, OffsetsAreCornersRelativeToTheAnchorsAndMoveOneCornerAtATime) {
    RectTransform& parent = MakeParent();
    RectTransform& rt = MakeChild(parent);
    rt.SetAnchors({0, 0}, {1, 1});
    rt.SetSizeDelta({-20, -40});
    ExpectNear(rt.offsetMin(), {10, 20}, "offsetMin");
    ExpectNear(rt.offsetMax(), {-10, -20}, "offsetMax");

    // Holding the other corner still means changing both size and position: the size delta becomes
    // (-40, -40) and the anchored position (10, 0).
    rt.SetOffsetMin({30, 20});
    ExpectNear(rt.offsetMin(), {30, 20}, "offsetMin after set");
    ExpectNear(rt.offsetMax(), {-10, -20}, "offsetMax kept");
    // rect() is relative to the pivot, so the local position is added to compare edges in the
    // parent's space.
    ExpectRect(Rect::MinMaxRect(rt.localPosition().x + rt.rect().xMin(), rt.localPosition().y + rt.rect().yMin(),
                                rt.localPosition().x + rt.rect().xMax(), rt.localPosition().y + rt.rect().yMax()),
               Rect::MinMaxRect(-170, -130, 190, 130), "in parent space");

    // The size delta is now (0 - 30, 0 - 20), which leaves 370 x 280 around the centred pivot.
    rt.SetOffsetMax({0, 0});
    ExpectNear(rt.offsetMin(), {30, 20}, "offsetMin kept");
    ExpectRect(rt.rect(), {-185, -140, 370, 280}, "flush right and top");

    // The argument is the final width, not a delta. The anchors already span 400, so the size
    // delta has to be 100 - 400 = -300.
    rt.SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 100);
    EXPECT_NEAR(rt.rect().width, 100, 1e-3f);
    EXPECT_NEAR(rt.sizeDelta().x, -300, 1e-3f);
}

// A change has to travel down two levels, from the parent through the stretched child to the
// grandchild, although only the parent is touched.
TEST_F(RectTransformTest, ChildrenFollowWhenTheParentRectangleOrPivotChanges) {
    RectTransform& parent = MakeParent();
    RectTransform& stretched = MakeChild(parent, "Stretched");
    stretched.SetAnchors({0, 0}, {1, 1});
    stretched.SetSizeDelta({-20, -20});
    RectTransform& corner = MakeChild(parent, "Corner");
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetPivot({1, 1});
    corner.SetSizeDelta({50, 50});
    corner.SetAnchoredPosition({-5, -5});
    // Pinned to the lower-left corner of the stretched child, which is inset by 10 on each side,
    // so it shows where that child's rectangle begins.
    RectTransform& grandchild = MakeChild(stretched, "Grandchild");
    grandchild.SetAnchors({0, 0}, {0, 0});
    grandchild.SetPivot({0, 0});
    grandchild.SetAnchoredPosition({0, 0});

    parent.SetSizeDelta({600, 400});
    // Read through the plain Transform first: the move must have happened already, not on demand.
    ExpectNear(grandchild.position(), {1000 - 300 + 10, 500 - 200 + 10, 0}, "grandchild moved at once");
    ExpectRect(stretched.rect(), {-290, -190, 580, 380}, "stretched");
    ExpectNear(corner.anchoredPosition(), {-5, -5}, "corner keeps its anchored position");
    // The parent now spans (700, 300) to (1300, 700), so 5 in from its upper-right corner is
    // (1295, 695).
    ExpectNear(corner.GetWorldCorners()[2], {1000 + 300 - 5, 500 + 200 - 5, 0}, "corner stays at the corner");
    ExpectNear(grandchild.GetWorldCorners()[0], {1000 - 300 + 10, 500 - 200 + 10, 0}, "grandchild follows");

    // Moving the parent's pivot moves its rectangle; the children keep their anchored positions.
    parent.SetPivot({0, 0});
    // The pivot point stays at (1000, 500) while the rectangle shifts around it, now reaching from
    // there to (1600, 900).
    ExpectNear(parent.anchoredPosition(), {1000, 500}, "parent anchored position");
    ExpectNear(corner.GetWorldCorners()[2], {1000 + 600 - 5, 500 + 400 - 5, 0}, "corner after pivot");
    ExpectNear(grandchild.GetWorldCorners()[0], {1000 + 10, 500 + 10, 0}, "grandchild after pivot");
}

TEST_F(RectTransformTest, TransformMovesShowInTheAnchoredPositionAndReparentingKeepsTheWorldPose) {
    RectTransform& parent = MakeParent();
    RectTransform& rt = MakeChild(parent);
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetAnchoredPosition({10, 10});
    rt.SetPosition({900, 400, 0});  // what a tween does
    // The parent's lower-left corner is at world (800, 350), so the anchored position becomes
    // (100, 50).
    ExpectNear(rt.anchoredPosition(), {900 - 1000 + 200, 400 - 500 + 150}, "after a world move");

    RectTransform& other = MakeChild(parent, "Other");
    other.SetAnchors({1, 1}, {1, 1});
    other.SetSizeDelta({100, 100});
    // Keeping the world pose under a new parent means the anchored position must change, as it is
    // measured from the new parent's anchors.
    rt.gameObject().SetParent(&other.gameObject());
    ExpectNear(rt.position(), {900, 400, 0}, "world pose kept");
    // Other's rect is (-50, -50, 100, 100) at local (200, 150): its lower-left is at world (1150, 600).
    ExpectNear(rt.anchoredPosition(), {900 - 1150, 400 - 600}, "re-derived against the new parent");
}

TEST_F(RectTransformTest, ContainsScreenPointFollowsRotationAndScale) {
    Engine::Canvas& canvas = MakeCanvas("Canvas");
    Engine::GameObject& go = MakeElement("Bar", canvas.gameObject(), {400, 800}, {200, 40});
    // Adding a RectTransform makes it the object's transform, so the cast succeeds.
    auto& rt = *dynamic_cast<RectTransform*>(&go.transform());
    EXPECT_TRUE(rt.ContainsScreenPoint({401, 801}));
    EXPECT_TRUE(rt.ContainsScreenPoint({599, 839}));
    EXPECT_FALSE(rt.ContainsScreenPoint({601, 820}));
    EXPECT_FALSE(rt.ContainsScreenPoint({500, 799}));

    // Turned a quarter about its lower-left corner (the pivot) and doubled: now it runs upwards
    // from (400, 800), 80 wide and 400 tall, to the left of x = 400.
    rt.SetLocalEulerAngles({0, 0, 90});
    rt.SetLocalScale({2, 2, 1});
    // A local point (x, y) now lands on (400 - 2y, 800 + 2x). This one is local (175, 5), inside
    // the 200 x 40 bar.
    EXPECT_TRUE(rt.ContainsScreenPoint({390, 1150}));
    EXPECT_TRUE(rt.ContainsScreenPoint({330, 810}));
    // Inside the bar before the turn, but now at local y = -50.
    EXPECT_FALSE(rt.ContainsScreenPoint({500, 820}));
    EXPECT_FALSE(rt.ContainsScreenPoint({390, 1210}));
    EXPECT_FALSE(rt.ContainsScreenPoint({310, 900}));

    // Seen edge-on, nothing is inside.
    rt.SetLocalEulerAngles({0, 90, 0});
    // The point lies on the line the bar collapses to, yet a rectangle with no visible width
    // contains nothing.
    EXPECT_FALSE(rt.ContainsScreenPoint({400, 810}));
}

TEST_F(RectTransformTest, WorldPositionsUnderAScaledCanvasAreScreenPixels) {
    headless->SetScreenSize(540, 960);
    Engine::Canvas& canvas = MakeCanvas("Canvas");
    canvas.gameObject().AddComponent<Engine::CanvasScaler>();
    // 540 / 1080 and 960 / 1920 are both 0.5, so the result does not depend on the scaler's match
    // setting.
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 0.5f);
    ExpectRect(canvas.rectTransform().rect(), {-540, -960, 1080, 1920}, "canvas in reference units");

    RectTransform& badge = Create("Badge", &canvas.gameObject()).AddComponent<RectTransform>();
    badge.SetAnchors({1, 1}, {1, 1});
    badge.SetPivot({1, 1});
    badge.SetSizeDelta({200, 100});
    badge.SetAnchoredPosition({0, 0});
    const auto corners = badge.GetWorldCorners();
    // The 200 x 100 badge covers 100 x 50 pixels at scale 0.5, measured back from the screen
    // corner (540, 960).
    ExpectNear(corners[0], {440, 910, 0}, "bottom-left");
    ExpectNear(corners[2], {540, 960, 0}, "top-right");
    EXPECT_TRUE(badge.ContainsScreenPoint({500, 930}));
    // Would be a hit if the badge were taken as 200 pixels wide, from x = 340.
    EXPECT_FALSE(badge.ContainsScreenPoint({430, 930}));

    // A different screen is picked up at the next frame's input dispatch.
    headless->SetScreenSize(1080, 1920);
    Frames(1);
    EXPECT_FLOAT_EQ(canvas.scaleFactor(), 1.0f);
    ExpectNear(badge.GetWorldCorners()[0], {880, 1820, 0}, "bottom-left on the bigger screen");
}

TEST_F(RectTransformTest, UIComponentsGiveTheirObjectARectTransform) {
    Engine::GameObject& go = Create("Plain");
    // Set before the Image is added, to show that the position survives the change to a
    // RectTransform.
    go.transform().SetLocalPosition({3, 4, 5});
    auto& image = go.AddComponent<Engine::Image>();
    // The transform is fetched again because adding the Image replaced the plain one.
    auto* rt = dynamic_cast<RectTransform*>(&go.transform());
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(&image.rectTransform(), rt);
    EXPECT_EQ(rt->localPosition(), Vector3(3, 4, 5));
    EXPECT_EQ(&Engine::RequireRectTransform(go), rt);  // and only once
}

// The holder's offset and doubled scale would shift and enlarge an ordinary child; a root canvas
// has to cancel both.
TEST_F(RectTransformTest, ARootCanvasCoversTheScreenWhateverItsParentDoes) {
    Engine::GameObject& holder = Create("Holder");
    holder.transform().SetPosition({-300, 42, 7});
    holder.transform().SetLocalScale({2, 2, 2});
    Engine::GameObject& go = Create("Canvas", &holder);
    go.AddComponent<RectTransform>();
    auto& canvas = go.AddComponent<Engine::Canvas>();
    EXPECT_TRUE(canvas.isRootCanvas());
    auto corners = canvas.rectTransform().GetWorldCorners();
    ExpectNear(corners[0], {0, 0, 0}, "bottom-left");
    ExpectNear(corners[2], {1080, 1920, 0}, "top-right");

    // A canvas inside it is an ordinary element of the outer one.
    Engine::GameObject& inner = MakeElement("Inner", go, {100, 100}, {200, 200});
    auto& nested = inner.AddComponent<Engine::Canvas>();
    EXPECT_FALSE(nested.isRootCanvas());
    EXPECT_EQ(&nested.rootCanvas(), &canvas);
    // Must leave a nested canvas alone: it keeps its own 200 x 200 rectangle instead of growing to
    // the screen.
    nested.FitToScreen();
    corners = nested.rectTransform().GetWorldCorners();
    ExpectNear(corners[0], {100, 100, 0}, "nested bottom-left");
    ExpectNear(corners[2], {300, 300, 0}, "nested top-right");
}
