/*
 * Checks that canvases are laid out again when something they depend on changes, and only then. A
 * canvas is built and left to settle over a few frames, one thing is changed, and a single frame
 * runs. The corners it shows are then compared with those after a forced fit, and the fit counter
 * tells whether work was done. The changes live in a table of named cases that drives one
 * parameterised test, so covering another kind of change means adding a row.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/platform/HeadlessPlatform.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"

using Engine::GameObject;
using Engine::RectTransform;
using Engine::Vector2;
using Engine::Vector3;

namespace {

// The world corners of every rectangle below (and at) `root`, in hierarchy order.
void CollectCorners(const GameObject& root, std::vector<Vector3>& out) {
    // An object with a plain Transform adds no corners, but its children are still visited, since
    // elements may sit below it.
    if (auto* rt = dynamic_cast<RectTransform*>(&root.transform())) {
        for (const Vector3& corner : rt->GetWorldCorners()) out.push_back(corner);
    }
    // Parents come before children and siblings keep their order, so two lists taken from an
    // unchanged hierarchy can be compared index by index.
    for (std::size_t i = 0; i < root.childCount(); ++i) CollectCorners(root.child(i), out);
}

std::vector<Vector3> Corners(const GameObject& root) {
    std::vector<Vector3> out;
    CollectCorners(root, out);
    return out;
}

}  // namespace

// Root canvases fit again only when something their fit depends on changed; a frame after a change
// shows the layout a fit in every frame would have given.
class CanvasFitTest : public Tests::UIFixture {
protected:
    // A scaled canvas with a stretched panel holding a row of three labels and a corner badge.
    Engine::Canvas& MakeHud(const std::string& name) {
        Engine::Canvas& canvas = MakeCanvas(name);
        canvas.gameObject().AddComponent<Engine::CanvasScaler>().SetReferenceResolution({540, 960});
        GameObject& panel = Create("Panel", &canvas.gameObject());
        auto& panelRect = panel.AddComponent<RectTransform>();
        // Stretched between opposite corners, the panel is 40 units smaller than the canvas on
        // each axis: a 540 by 960 canvas gives 500 by 920. Its size therefore follows the canvas.
        panelRect.SetAnchors({0, 0}, {1, 1});
        panelRect.SetSizeDelta({-40, -40});
        GameObject& row = MakeElement("Row", panel, {10, 10}, {400, 80});
        row.AddComponent<Engine::HorizontalLayoutGroup>().SetSpacing(5);
        // The three labels share one name, so the path "Panel/Row/Label" reaches just one of them.
        for (int i = 0; i < 3; ++i) MakeElement("Label", row, {0, 0}, {50, 50}).AddComponent<Engine::Text>().SetText("x");
        GameObject& badge = Create("Badge", &panel);
        auto& badgeRect = badge.AddComponent<RectTransform>();
        // Pinned to the panel's far corner, the badge moves whenever the panel changes size and
        // shows whether a fit reached this deep.
        badgeRect.SetAnchors({1, 1}, {1, 1});
        badgeRect.SetSizeDelta({30, 30});
        badgeRect.SetAnchoredPosition({-20, -20});
        return canvas;
    }

    // What a fit in every frame would show now: the layout as it is, then forced through a fit.
    std::vector<Vector3> AsRefitted(Engine::Canvas& canvas) {
        // The forced fit changes the layout it reports on. Corners that a frame produced have to
        // be collected before this call.
        canvas.FitToScreen();
        return Corners(canvas.gameObject());
    }
};

TEST_F(CanvasFitTest, FramesInWhichNothingChangedFitNothing) {
    MakeHud("A");
    MakeHud("B");
    Frames(2);  // everything starts, the layout groups place their rows
    // Taken once the start-up fits are over; the checks below count from here.
    const std::uint64_t settled = ui->canvasFitCount();
    Frames(10);
    EXPECT_EQ(ui->canvasFitCount(), settled);

    // A change under one canvas fits that one only, once.
    ui->FitCanvasesToScreen();
    // Asking for a fit by hand when nothing changed does no work either.
    EXPECT_EQ(ui->canvasFitCount(), settled);
    // Two changes to the same badge before the next frame are served by one fit, and the two
    // frames after it add none.
    app->world().sceneAt(0).root(0).FindChild("Panel/Badge")->transform().SetLocalScale({2, 2, 1});
    dynamic_cast<RectTransform&>(app->world().sceneAt(0).root(0).FindChild("Panel/Badge")->transform())
        .SetSizeDelta({31, 31});
    Frames(3);
    EXPECT_EQ(ui->canvasFitCount(), settled + 1);
}

// FitCase names this class in its callback type, while the class needs FitCase as its parameter
// type, so one of them has to be declared ahead.
class CanvasChangeTest;

struct FitCase {
    std::string name;
    // Changes the UI after it settled; returns the canvas whose layout to compare.
    std::function<Engine::Canvas&(CanvasChangeTest&, Engine::Canvas& hud)> change;
    // The change fits its canvas itself, at once, instead of leaving it to the next frame.
    bool fitsAtOnce = false;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in messages, where
// it would otherwise dump the bytes of the struct.
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

// The using declarations make these fixture members public, because the callbacks in the case
// table are not members of the class and could not reach them otherwise.
class CanvasChangeTest : public CanvasFitTest, public ::testing::WithParamInterface<FitCase> {
public:
    using CanvasFitTest::Create;
    using CanvasFitTest::Frames;
    using CanvasFitTest::headless;
    using CanvasFitTest::MakeCanvas;
    using CanvasFitTest::MakeElement;
    using CanvasFitTest::ui;
};

TEST_P(CanvasChangeTest, TheNextFrameShowsWhatAFitInEveryFrameWould) {
    Engine::Canvas& hud = MakeHud("Hud");
    Frames(2);
    const std::uint64_t before = ui->canvasFitCount();
    // The callback may run frames of its own to settle an intermediate state. It returns the
    // canvas to compare, which is not the HUD in the cases about nested canvases.
    Engine::Canvas& shown = GetParam().change(*this, hud);
    Frames(1);
    // Collected before the forced fit below, which would hide a stale layout.
    const std::vector<Vector3> framed = Corners(shown.gameObject());
    if (!GetParam().fitsAtOnce) {
        EXPECT_GT(ui->canvasFitCount(), before) << "the change was not noticed";
    }
    const std::vector<Vector3> refitted = AsRefitted(shown);
    // ASSERT stops the test here, as the loop indexes both lists with one counter.
    ASSERT_EQ(framed.size(), refitted.size());
    for (std::size_t i = 0; i < framed.size(); ++i) {
        EXPECT_NEAR(framed[i].x, refitted[i].x, 1e-3f) << "corner " << i;
        EXPECT_NEAR(framed[i].y, refitted[i].y, 1e-3f) << "corner " << i;
    }
    // And once fitted, it rests.
    const std::uint64_t after = ui->canvasFitCount();
    Frames(3);
    EXPECT_EQ(ui->canvasFitCount(), after);
}

namespace {

// The path has to exist, because the result of the lookup is dereferenced at once.
GameObject& Find(Engine::Canvas& hud, const char* path) { return *hud.gameObject().FindChild(path); }
// Casting to a reference throws std::bad_cast if the object has only a plain Transform, so a wrong
// path to a non-element fails loudly.
RectTransform& Rect(Engine::Canvas& hud, const char* path) {
    return dynamic_cast<RectTransform&>(Find(hud, path).transform());
}

// A panel of another size outside any canvas, with a stretched child and a grandchild on its corner.
GameObject& MakeLoosePanel(CanvasChangeTest& t) {
    // While loose, the stretched child measures 300 by 200 like its parent. Moving it under a
    // parent of another size must resize the child and carry the grandchild on its corner along.
    GameObject& loose = t.Create("Loose");
    auto& looseRect = loose.AddComponent<RectTransform>();
    looseRect.SetSizeDelta({300, 200});
    GameObject& fill = t.Create("Fill", &loose);
    auto& fillRect = fill.AddComponent<RectTransform>();
    fillRect.SetAnchors({0, 0}, {1, 1});
    GameObject& corner = t.Create("Corner", &fill);
    auto& cornerRect = corner.AddComponent<RectTransform>();
    cornerRect.SetAnchors({1, 1}, {1, 1});
    cornerRect.SetSizeDelta({10, 10});
    return loose;
}

// The names become part of the test names, so they have to be unique and made of letters, digits
// or underscores.
const FitCase kCases[] = {
    {"CanvasMovedThroughItsTransform",
     [](CanvasChangeTest&, Engine::Canvas& hud) -> Engine::Canvas& {
         hud.rectTransform().SetLocalPosition({5, 6, 0});
         return hud;
     }},
    {"CanvasRectangleSetByHand",
     [](CanvasChangeTest&, Engine::Canvas& hud) -> Engine::Canvas& {
         // The layout must come out as a forced fit would leave it, whatever size was written by
         // hand.
         hud.rectTransform().SetSizeDelta({10, 10});
         return hud;
     }},
    {"ParentOfTheCanvasMoved",
     [](CanvasChangeTest& t, Engine::Canvas& hud) -> Engine::Canvas& {
         GameObject& holder = t.Create("Holder");
         hud.gameObject().SetParent(&holder);
         // Lets the new parent settle first, so that the move and scale below are the only changes
         // left to notice.
         t.Frames(1);
         holder.transform().SetLocalPosition({-50, 70, 0});
         holder.transform().SetLocalScale({2, 2, 2});
         return hud;
     }},
    {"PlatformScreenResized",
     [](CanvasChangeTest& t, Engine::Canvas& hud) -> Engine::Canvas& {
         // Resizes the screen the platform reports; the next case sets a size on the UI system
         // instead. Both routes have to lead to a new fit.
         t.headless->SetScreenSize(720, 1280);
         return hud;
     }},
    {"ScreenSizeOverridden",
     [](CanvasChangeTest& t, Engine::Canvas& hud) -> Engine::Canvas& {
         t.ui->SetScreenSize(1200, 1600);
         return hud;
     }},
    {"ScalerReferenceChanged",
     [](CanvasChangeTest&, Engine::Canvas& hud) -> Engine::Canvas& {
         // The setter fits the canvas itself, so this row sets fitsAtOnce and the test does not
         // ask for a higher fit count.
         hud.GetComponent<Engine::CanvasScaler>()->SetMatchWidthOrHeight(1.0f);
         return hud;
     },
     true},
    {"StretchedPanelResized",
     [](CanvasChangeTest&, Engine::Canvas& hud) -> Engine::Canvas& {
         Rect(hud, "Panel").SetSizeDelta({-200, -100});
         return hud;
     }},
    {"SubtreeMovedIntoTheCanvas",
     [](CanvasChangeTest& t, Engine::Canvas& hud) -> Engine::Canvas& {
         GameObject& loose = MakeLoosePanel(t);
         loose.SetParent(&Find(hud, "Panel"), false);
         return hud;
     }},
    {"SubtreeMovedBetweenParentsOfOtherSizes",
     [](CanvasChangeTest& t, Engine::Canvas& hud) -> Engine::Canvas& {
         GameObject& loose = MakeLoosePanel(t);
         loose.SetParent(&Find(hud, "Panel"), false);
         t.Frames(1);
         // The stretched child now stretches over the panel instead, and its corner has to follow.
         Find(hud, "Panel/Loose/Fill").SetParent(&Find(hud, "Panel"), false);
         return hud;
     }},
    {"PlainObjectUnderTheCanvasBecomesAnElement",
     [](CanvasChangeTest& t, Engine::Canvas& hud) -> Engine::Canvas& {
         // The object starts with a plain Transform and a position of its own, and takes part in
         // the layout only from the moment the Image is added.
         GameObject& plain = t.Create("Plain", &Find(hud, "Panel"));
         plain.transform().SetLocalPosition({25, 35, 0});
         plain.AddComponent<Engine::Image>();
         return hud;
     }},
    {"ElementSwitchedBackOn",
     [](CanvasChangeTest& t, Engine::Canvas& hud) -> Engine::Canvas& {
         // The order matters: the label is off while the panel changes size and a frame passes, so
         // it comes back to a layout that moved on without it.
         Find(hud, "Panel/Row/Label").SetActive(false);
         t.Frames(1);
         Rect(hud, "Panel").SetSizeDelta({-80, -80});
         t.Frames(1);
         Find(hud, "Panel/Row/Label").SetActive(true);
         return hud;
     }},
    {"LabelTextChanged",
     [](CanvasChangeTest&, Engine::Canvas& hud) -> Engine::Canvas& {
         // The row places its labels by their widths, so a longer text on one can shift the
         // others.
         Find(hud, "Panel/Row/Label").GetComponent<Engine::Text>()->SetText("a much longer caption");
         return hud;
     }},
    {"LayoutElementAdded",
     [](CanvasChangeTest&, Engine::Canvas& hud) -> Engine::Canvas& {
         Find(hud, "Panel/Row/Label").AddComponent<Engine::LayoutElement>().SetPreferredWidth(120);
         return hud;
     }},
    {"RowSpacingChanged",
     [](CanvasChangeTest&, Engine::Canvas& hud) -> Engine::Canvas& {
         Find(hud, "Panel/Row").GetComponent<Engine::HorizontalLayoutGroup>()->SetSpacing(30);
         return hud;
     }},
    {"OuterCanvasSwitchedOffLeavesTheInnerOneARoot",
     [](CanvasChangeTest& t, Engine::Canvas& hud) -> Engine::Canvas& {
         GameObject& inner = t.MakeElement("Inner", Find(hud, "Panel"), {100, 100}, {200, 200});
         auto& nested = inner.AddComponent<Engine::Canvas>();
         t.MakeElement("Content", inner, {10, 10}, {20, 20});
         // The inner canvas has to settle as a nested one first. Switching the outer canvas off
         // then turns it into a root without touching the inner object itself.
         t.Frames(1);
         hud.SetEnabled(false);
         return nested;
     }},
    {"InnerCanvasMovedOutOfItsRoot",
     [](CanvasChangeTest& t, Engine::Canvas& hud) -> Engine::Canvas& {
         GameObject& holder = t.Create("Holder");
         holder.AddComponent<RectTransform>().SetSizeDelta({10, 10});
         GameObject& group = t.MakeElement("Group", Find(hud, "Panel"), {100, 100}, {200, 200});
         GameObject& inner = t.MakeElement("Inner", group, {10, 10}, {50, 50});
         auto& nested = inner.AddComponent<Engine::Canvas>();
         t.Frames(1);
         // It is the group above the inner canvas that moves, so the canvas has to notice a change
         // of root that happened to one of its ancestors.
         group.SetParent(&holder, false);
         return nested;
     }},
};

}  // namespace

// The generator names each test after its case instead of giving it a number, so a failure tells
// which change went unnoticed.
INSTANTIATE_TEST_SUITE_P(Changes, CanvasChangeTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<FitCase>& info) { return info.param.name; });
