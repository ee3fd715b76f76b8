/*
 * Feeds synthetic pointer input to the UI event system on a headless screen and compares what the
 * receivers write to a shared journal with the expected sequence. Down, Move, Up and Tap only
 * queue input; Frames lets the application process it, so a journal check normally follows a
 * Frames call. The raycast tests skip the queue and ask the event system directly what lies under
 * a point. Canvases here have no scaler, so the coordinates are screen pixels counted from the
 * lower-left corner.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "tests/engine/ui/UIFixture.h"

using Engine::GameObject;
using Engine::Image;
using Engine::Vector2;
using Tests::PointerProbe;
using Tests::Strings;

class EventSystemTest : public Tests::UIFixture {
protected:
    // Keeps the order RaycastAll returns, topmost first. Comparing the whole list therefore checks
    // the stacking and also that nothing else was hit.
    std::vector<std::string> HitNames(Vector2 at) {
        std::vector<std::string> names;
        for (const Engine::RaycastResult& hit : ui->eventSystem().RaycastAll(at)) {
            names.push_back(hit.gameObject->name());
        }
        return names;
    }
    // The Image gives the raycast a graphic to hit; MakeElement alone adds only a rectangle. The
    // position counts from the parent's lower-left corner, so nested elements at {0, 0} share one
    // corner.
    GameObject& MakeImage(const std::string& name, GameObject& parent, Vector2 bottomLeft, Vector2 size) {
        GameObject& go = MakeElement(name, parent, bottomLeft, size);
        go.AddComponent<Image>();
        return go;
    }

    // One list for all probes of a test, which hold it by reference, so the calls to different
    // receivers appear in the order they happened.
    Strings journal;
};

// The rectangles share a corner and differ in size, so moving the point outwards drops the smaller
// ones from the result.
TEST_F(EventSystemTest, RaycastGoesByCanvasSortingOrderThenHierarchy) {
    GameObject& a = MakeCanvas("A", 5).gameObject();
    GameObject& b = MakeCanvas("B", 0).gameObject();
    GameObject& c = MakeCanvas("C", 5).gameObject();
    MakeImage("InA", a, {0, 0}, {500, 500});
    MakeImage("InB", b, {0, 0}, {500, 500});
    GameObject& parent = MakeImage("Parent", c, {0, 0}, {500, 500});
    GameObject& first = MakeImage("First", parent, {0, 0}, {100, 100});
    // A child lies above its parent but below the parent's later siblings, so this one ends up
    // between First and Second.
    MakeImage("Grandchild", first, {0, 0}, {50, 50});
    MakeImage("Second", parent, {0, 0}, {100, 100});

    // C and A share an order; C comes later in the hierarchy, so it is on top.
    EXPECT_EQ(HitNames({10, 10}), (Strings{"Second", "Grandchild", "First", "Parent", "InA", "InB"}));
    // 75 is outside the 50 pixel Grandchild but inside the 100 pixel First and Second.
    EXPECT_EQ(HitNames({75, 75}), (Strings{"Second", "First", "Parent", "InA", "InB"}));
    EXPECT_EQ(HitNames({400, 400}), (Strings{"Parent", "InA", "InB"}));
    EXPECT_TRUE(HitNames({600, 600}).empty());

    // 10 beats the 5 of A and C, so InB goes from last to first. No frame runs in between: the
    // next raycast must already see the new order.
    b.GetComponent<Engine::Canvas>()->SetSortingOrder(10);
    EXPECT_EQ(HitNames({400, 400}), (Strings{"InB", "Parent", "InA"}));

    // Moving a child to the end of its siblings puts it, and what is under it, on top of them.
    first.transform().SetAsLastSibling();
    EXPECT_EQ(HitNames({10, 10}), (Strings{"InB", "Grandchild", "First", "Second", "Parent", "InA"}));
}

// Each step changes one thing that can hide a graphic and keeps the rest hittable, until the last
// one empties the result.
TEST_F(EventSystemTest, RaycastSkipsNonTargetsDisabledGraphicsAndGroupsThatDoNotBlock) {
    GameObject& canvas = MakeCanvas("Canvas").gameObject();
    GameObject& back = MakeImage("Back", canvas, {0, 0}, {500, 500});
    GameObject& panel = MakeImage("Panel", canvas, {0, 0}, {500, 500});
    GameObject& inner = MakeImage("Inner", panel, {0, 0}, {200, 200});
    GameObject& island = MakeImage("Island", panel, {0, 0}, {100, 100});
    EXPECT_EQ(HitNames({50, 50}), (Strings{"Island", "Inner", "Panel", "Back"}));

    // This takes out the one graphic and leaves what is behind it. It is set back afterwards so
    // that the group checks start from all four hits.
    island.GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_EQ(HitNames({50, 50}), (Strings{"Inner", "Panel", "Back"}));
    island.GetComponent<Image>()->SetRaycastTarget(true);

    auto& group = panel.AddComponent<Engine::CanvasGroup>();
    // The group covers Panel and everything below it. Back is a sibling of Panel, so it remains.
    group.SetBlocksRaycasts(false);
    EXPECT_EQ(HitNames({50, 50}), (Strings{"Back"}));

    // A group below that ignores its parents brings its own subtree back.
    auto& islandGroup = island.AddComponent<Engine::CanvasGroup>();
    islandGroup.SetIgnoreParentGroups(true);
    EXPECT_EQ(HitNames({50, 50}), (Strings{"Island", "Back"}));

    // A disabled group counts for nothing.
    group.SetEnabled(false);
    EXPECT_EQ(HitNames({50, 50}), (Strings{"Island", "Inner", "Panel", "Back"}));

    // Two ways to drop out: Inner loses only its graphic component, while Island is deactivated as
    // a whole object.
    inner.GetComponent<Image>()->SetEnabled(false);
    island.SetActive(false);
    EXPECT_EQ(HitNames({50, 50}), (Strings{"Panel", "Back"}));
    back.GetComponent<Image>()->SetEnabled(false);
    // Panel's own image is still enabled, so the empty result depends on the disabled canvas
    // taking its graphics out.
    canvas.GetComponent<Engine::Canvas>()->SetEnabled(false);
    EXPECT_TRUE(HitNames({50, 50}).empty());
}

// Follows one pointer through a whole press. The probe stores a copy of the data for each journal
// entry, so received[n] belongs to the nth entry.
TEST_F(EventSystemTest, DownDragUpAndClickGoToThePressedElement) {
    GameObject& canvas = MakeCanvas("Canvas").gameObject();
    GameObject& target = MakeImage("Target", canvas, {100, 100}, {200, 200});
    auto& probe = target.AddComponent<PointerProbe>(journal, "T");

    Down({150, 150});
    Frames(1);
    EXPECT_EQ(journal, (Strings{"T.down"}));
    EXPECT_EQ(probe.received[0].pointerPress, &target);
    EXPECT_EQ(probe.received[0].pressPosition, Vector2(150, 150));
    EXPECT_TRUE(ui->eventSystem().IsPointerPressed(0));

    Move({150, 150});  // no movement, no drag
    Move({160, 170});
    Frames(1);
    Move({500, 600});  // off the element: the drag still goes to it
    Frames(1);
    EXPECT_EQ(journal, (Strings{"T.down", "T.drag", "T.drag"}));
    // The delta counts from the last position, not from the press: 160 - 150 = 10 and 170 - 150 =
    // 20 here, then 500 - 160 = 340 and 600 - 170 = 430 for the next drag. The press position
    // stays at {150, 150} throughout.
    EXPECT_EQ(probe.received[1].delta, Vector2(10, 20));
    EXPECT_EQ(probe.received[2].delta, Vector2(340, 430));
    EXPECT_EQ(probe.received[2].pressPosition, Vector2(150, 150));
    EXPECT_EQ(probe.received[2].pointerDrag, &target);

    // The target spans 100 to 300 on both axes, so the pointer is back on it and the release
    // counts as a click. The release is at the position just moved to, so it adds no drag of its
    // own.
    Move({200, 200});
    Up({200, 200});
    Frames(1);
    EXPECT_EQ(journal, (Strings{"T.down", "T.drag", "T.drag", "T.drag", "T.up", "T.click"}));
    EXPECT_FALSE(probe.received.back().pressed);
    EXPECT_FALSE(ui->eventSystem().IsPointerPressed(0));
}

TEST_F(EventSystemTest, ReleaseOutsideGivesUpButNoClickAndReleaseOverAnotherClicksNeither) {
    GameObject& canvas = MakeCanvas("Canvas").gameObject();
    MakeImage("A", canvas, {0, 0}, {100, 100}).AddComponent<PointerProbe>(journal, "A");
    MakeImage("B", canvas, {200, 0}, {100, 100}).AddComponent<PointerProbe>(journal, "B");

    Down({50, 50});
    Up({900, 900});  // a release lands where the last position was not: it drags there first
    Frames(1);
    EXPECT_EQ(journal, (Strings{"A.down", "A.drag", "A.up"}));

    journal.clear();
    // This time a frame separates press and release, and the release is over B. The up still
    // belongs to A, and B gets nothing because the press did not start there.
    Down({50, 50});
    Frames(1);
    Up({250, 50});
    Frames(1);
    EXPECT_EQ(journal, (Strings{"A.down", "A.drag", "A.up"}));
}

// Icon has no handler of its own and Label handles only clicks, so both rely on Card, their
// parent, for the rest.
TEST_F(EventSystemTest, AnEventGoesToTheNearestAncestorThatHandlesIt) {
    GameObject& canvas = MakeCanvas("Canvas").gameObject();
    GameObject& card = MakeImage("Card", canvas, {0, 0}, {400, 400});
    auto& cardProbe = card.AddComponent<PointerProbe>(journal, "Card");
    GameObject& icon = MakeImage("Icon", card, {0, 0}, {100, 100});
    GameObject& label = MakeImage("Label", card, {200, 0}, {100, 100});
    label.AddComponent<Tests::ClickOnlyProbe>(journal, "Label");

    Tap({50, 50});
    Frames(1);
    EXPECT_EQ(journal, (Strings{"Card.down", "Card.up", "Card.click"}));
    // The raw press is the element that was hit; the press is the ancestor whose handler took the
    // down.
    EXPECT_EQ(cardProbe.received[0].rawPointerPress, &icon);
    EXPECT_EQ(cardProbe.received[0].pointerPress, &card);

    // Down and up climb to the card, the click is the label's own.
    journal.clear();
    Tap({250, 50});
    Frames(1);
    EXPECT_EQ(journal, (Strings{"Card.down", "Card.up", "Label.click"}));

    // A disabled handler is passed over.
    journal.clear();
    // Only the probe is disabled. The images are still hit, but no enabled handler is left on the
    // way up from Icon.
    cardProbe.SetEnabled(false);
    Tap({50, 50});
    Frames(1);
    EXPECT_TRUE(journal.empty());
}

// The events of two pointers are interleaved in one frame, and each must act on its own press. The
// drag of pointer 0 reaches A although pointer 1 went down later on B.
TEST_F(EventSystemTest, PointersAreTrackedIndependently) {
    GameObject& canvas = MakeCanvas("Canvas").gameObject();
    MakeImage("A", canvas, {0, 0}, {100, 100}).AddComponent<PointerProbe>(journal, "A");
    MakeImage("B", canvas, {200, 0}, {100, 100}).AddComponent<PointerProbe>(journal, "B");

    Down({50, 50}, 0);
    Down({250, 50}, 1);
    Move({60, 60}, 0);
    Up({250, 50}, 1);
    Frames(1);
    EXPECT_EQ(journal, (Strings{"A.down", "B.down", "A.drag", "B.up", "B.click"}));
    EXPECT_EQ(ui->eventSystem().pressedPointerCount(), 1u);

    journal.clear();
    // Pointer 0 is already at {60, 60}, so its release brings no further drag, and it is still
    // over A, so it clicks.
    Up({60, 60}, 0);
    Frames(1);
    EXPECT_EQ(journal, (Strings{"A.up", "A.click"}));
}

TEST_F(EventSystemTest, PausingReleasesEveryPressedPointerWithoutAClick) {
    GameObject& canvas = MakeCanvas("Canvas").gameObject();
    MakeImage("A", canvas, {0, 0}, {100, 100}).AddComponent<PointerProbe>(journal, "A");
    MakeImage("B", canvas, {200, 0}, {100, 100}).AddComponent<PointerProbe>(journal, "B");
    Down({50, 50}, 0);
    // The ids 0 and 3 leave a gap, so the release has to go by the pointers that are pressed, not
    // by a run of consecutive ids.
    Down({250, 50}, 3);
    Frames(1);

    // The journal is checked without running a frame: the ups must be delivered inside this call.
    // No click follows although both pointers are still over their elements.
    app->SetPaused(true);
    EXPECT_EQ(journal, (Strings{"A.down", "B.down", "A.up", "B.up"}));
    EXPECT_EQ(ui->eventSystem().pressedPointerCount(), 0u);
    Frames(2);  // the platform's lifted pointers arrive now and find nothing to finish
    app->SetPaused(false);
    Up({50, 50}, 0);
    Frames(1);
    EXPECT_EQ(journal, (Strings{"A.down", "B.down", "A.up", "B.up"}));
}

TEST_F(EventSystemTest, ReceiversDestroyedOrDisabledDuringAPressAreSkipped) {
    GameObject& canvas = MakeCanvas("Canvas").gameObject();
    GameObject& doomed = MakeImage("Doomed", canvas, {0, 0}, {100, 100});
    doomed.AddComponent<PointerProbe>(journal, "D");
    GameObject& sleepy = MakeImage("Sleepy", canvas, {200, 0}, {100, 100});
    sleepy.AddComponent<PointerProbe>(journal, "S");

    Down({50, 50}, 0);
    Down({250, 50}, 1);
    Frames(1);
    // One receiver is destroyed and the other only deactivated, both while pressed. The moves and
    // releases that follow must reach neither.
    Engine::Destroy(doomed);
    sleepy.SetActive(false);
    Frames(1);
    Move({60, 60}, 0);
    Move({260, 60}, 1);
    Up({60, 60}, 0);
    Up({260, 60}, 1);
    Frames(1);
    EXPECT_EQ(journal, (Strings{"D.down", "S.down"}));
    // The presses must end even though nobody was there to take the up.
    EXPECT_EQ(ui->eventSystem().pressedPointerCount(), 0u);

    // A press on nothing goes nowhere.
    Tap({700, 700});
    Frames(1);
    EXPECT_EQ(journal, (Strings{"D.down", "S.down"}));
}

namespace {
// Fails on the down only; it handles no other event, so up and click are left to whatever else is
// on the object.
class ThrowingHandler : public Engine::Component, public Engine::IPointerDownHandler {
public:
    void OnPointerDown(const Engine::PointerEventData&) override { throw std::runtime_error("handler broke"); }
};
}  // namespace

TEST_F(EventSystemTest, AThrowingHandlerIsLoggedAndTheOthersStillRun) {
    Engine::LogCapture log;
    GameObject& canvas = MakeCanvas("Canvas").gameObject();
    GameObject& target = MakeImage("Target", canvas, {0, 0}, {100, 100});
    // Both handlers sit on one object and take the same down. P.down in the journal shows that the
    // exception did not cut off the delivery, and the later up and click show that the press
    // survived it.
    target.AddComponent<ThrowingHandler>();
    target.AddComponent<PointerProbe>(journal, "P");
    Tap({50, 50});
    Frames(1);
    EXPECT_EQ(journal, (Strings{"P.down", "P.up", "P.click"}));
    // The log has to name the callback that failed as well as carry the exception's text.
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "OnPointerDown"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "handler broke"));
}

TEST_F(EventSystemTest, PressingASelectableSelectsItAndPressingElsewhereDeselects) {
    GameObject& canvas = MakeCanvas("Canvas").gameObject();
    GameObject& button = MakeImage("Button", canvas, {0, 0}, {100, 100});
    auto& b = button.AddComponent<Engine::Button>();
    MakeImage("Plain", canvas, {200, 0}, {100, 100});

    Tap({50, 50});
    Frames(1);
    EXPECT_EQ(ui->eventSystem().currentSelectedGameObject(), &button);
    EXPECT_TRUE(b.isSelected());
    // Plain has an image but nothing selectable, so it is hit and still clears the selection.
    Tap({250, 50});
    Frames(1);
    EXPECT_EQ(ui->eventSystem().currentSelectedGameObject(), nullptr);
    EXPECT_FALSE(b.isSelected());

    // Selected from code this time, so the next tap shows that a press hitting no element at all
    // deselects too.
    ui->eventSystem().SetSelectedGameObject(&button);
    Tap({800, 800});  // nothing there
    Frames(1);
    EXPECT_EQ(ui->eventSystem().currentSelectedGameObject(), nullptr);
}
