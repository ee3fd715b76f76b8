/*
 * Checks how a horizontal layout group places its children, by comparing their rectangles on
 * screen with hand-computed ones. A test makes a row, adds children with minimum and preferred
 * sizes, triggers a layout and reads the corners back. The layout runs when a group setter is
 * called, on an explicit Rebuild, or in the next frame after a child changes, so changes to
 * children need one of these before the assertions. The helpers share the current row through
 * m_row, which makes MakeRow the first call in a test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"

using Engine::GameObject;
using Engine::HorizontalLayoutGroup;
using Engine::LayoutElement;
using Engine::Rect;
using Engine::RectTransform;
using Engine::TextAnchor;
using Engine::Vector2;

class HorizontalLayoutGroupTest : public Tests::UIFixture {
protected:
    // A 600 x 100 row with its lower-left corner at the screen origin, so screen pixels read directly.
    HorizontalLayoutGroup& MakeRow(Vector2 size = {600, 100}) {
        GameObject& canvas = MakeCanvas("Canvas").gameObject();
        m_row = &MakeElement("Row", canvas, {0, 0}, size);
        return m_row->AddComponent<HorizontalLayoutGroup>();
    }
    // Needs MakeRow first, as it adds to m_row. The tests that leave out preferredHeight keep
    // height expansion on, so their children fill the padded height of the row.
    LayoutElement& AddChild(float minWidth, float preferredWidth, float preferredHeight = -1.0f) {
        GameObject& go = Create("Child" + std::to_string(m_row->childCount()), m_row);
        go.AddComponent<RectTransform>();
        auto& element = go.AddComponent<LayoutElement>();
        element.SetMinWidth(minWidth);
        element.SetPreferredWidth(preferredWidth);
        element.SetPreferredHeight(preferredHeight);
        return element;
    }
    // Each child's rectangle on screen.
    std::vector<Rect> ChildRects() const {
        std::vector<Rect> rects;
        for (std::size_t i = 0; i < m_row->childCount(); ++i) {
            // Corners 0 and 2 are the lower-left and upper-right ones, enough for an unrotated
            // rectangle. The cast to a reference throws if a child has no RectTransform.
            const auto corners = dynamic_cast<RectTransform&>(m_row->child(i).transform()).GetWorldCorners();
            rects.push_back(Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y));
        }
        return rects;
    }
    void ExpectRects(const std::vector<Rect>& expected) const {
        const std::vector<Rect> actual = ChildRects();
        // Stops before the loop can index past the shorter list. A fatal assertion leaves just
        // this helper; the calling test runs on.
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < actual.size(); ++i) {
            // The tolerance absorbs float rounding in widths such as 550 / 3.
            EXPECT_NEAR(actual[i].xMin(), expected[i].xMin(), 1e-2f) << "child " << i;
            EXPECT_NEAR(actual[i].xMax(), expected[i].xMax(), 1e-2f) << "child " << i;
            EXPECT_NEAR(actual[i].yMin(), expected[i].yMin(), 1e-2f) << "child " << i;
            EXPECT_NEAR(actual[i].yMax(), expected[i].yMax(), 1e-2f) << "child " << i;
        }
    }

    GameObject* m_row = nullptr;
};

TEST_F(HorizontalLayoutGroupTest, ControlledAndExpandedChildrenShareTheRowInsideThePadding) {
    HorizontalLayoutGroup& row = MakeRow();
    for (int i = 0; i < 3; ++i) AddChild(0, 100);
    // Order is left, right, top, bottom: the 100 px row leaves y from 15 to 95 for the children.
    row.SetPadding({10, 20, 5, 15});
    row.SetSpacing(10);  // rebuilds at once
    // 600 - 30 padding - 20 spacing = 550 shared by three equally flexible children.
    const float w = 550.0f / 3.0f;
    ExpectRects({Rect::MinMaxRect(10, 15, 10 + w, 95), Rect::MinMaxRect(20 + w, 15, 20 + 2 * w, 95),
                 Rect::MinMaxRect(30 + 2 * w, 15, 30 + 3 * w, 95)});
    // Preferred width is 3 * 100 plus 30 padding and 20 spacing. The minimum has the same 50 with
    // children of 0.
    EXPECT_FLOAT_EQ(row.preferredWidth(), 350.0f);
    EXPECT_FLOAT_EQ(row.minWidth(), 50.0f);

    // The last child now comes first, so it starts at the left padding of 10.
    row.SetReverseArrangement(true);
    EXPECT_NEAR(ChildRects()[2].xMin(), 10.0f, 1e-2f);
}

// The padded band runs from y = 15 to 95 with its middle at 55, so a 40 px child sits at 35 to 75
// and the 200 px one is cut to the full 80.
TEST_F(HorizontalLayoutGroupTest, WithoutExpansionChildrenTakeTheirPreferredSizesAndTheRowFollowsTheAlignment) {
    HorizontalLayoutGroup& row = MakeRow();
    row.SetChildForceExpandWidth(false);
    row.SetChildForceExpandHeight(false);
    AddChild(0, 100, 40);
    AddChild(0, 150, 60);
    AddChild(0, 50, 200);  // taller than the row: capped by it
    row.SetPadding({10, 20, 5, 15});
    row.SetSpacing(10);
    row.SetChildAlignment(TextAnchor::MiddleCenter);
    // 320 wide in all, in 570 of padded room: 125 either side of it, after the 10 px left padding.
    ExpectRects({Rect::MinMaxRect(135, 35, 235, 75), Rect::MinMaxRect(245, 25, 395, 85),
                 Rect::MinMaxRect(405, 15, 455, 95)});

    // The 250 px of spare width now lies to the left, so the first child starts at 10 + 250 = 260
    // and the last ends at 580, the right padding. The bottoms line up at 15.
    row.SetChildAlignment(TextAnchor::LowerRight);
    ExpectRects({Rect::MinMaxRect(260, 15, 360, 55), Rect::MinMaxRect(370, 15, 520, 75),
                 Rect::MinMaxRect(530, 15, 580, 95)});
}

TEST_F(HorizontalLayoutGroupTest, ATooNarrowRowShrinksChildrenTowardsTheirMinimum) {
    HorizontalLayoutGroup& row = MakeRow({200, 100});
    row.SetChildForceExpandWidth(false);
    for (int i = 0; i < 3; ++i) AddChild(50, 100);
    // The children were added after the last setter call, so the row has to be laid out explicitly
    // here.
    row.Rebuild();
    // Room for 200 of a wanted 300 (minimum 150): each child gets a third of the way from 50 to 100.
    const float w = 50.0f + 50.0f / 3.0f;
    ExpectRects({Rect::MinMaxRect(0, 0, w, 100), Rect::MinMaxRect(w, 0, 2 * w, 100),
                 Rect::MinMaxRect(2 * w, 0, 3 * w, 100)});
}

TEST_F(HorizontalLayoutGroupTest, UncontrolledChildrenKeepTheirSizeAndSitInTheirCells) {
    HorizontalLayoutGroup& row = MakeRow();
    row.SetChildControlWidth(false);
    row.SetChildControlHeight(false);
    row.SetChildAlignment(TextAnchor::UpperCenter);
    for (int i = 0; i < 2; ++i) {
        // These children have no LayoutElement; their size comes from the size delta alone. Top
        // alignment puts the 30 px height at y 70 to 100.
        GameObject& go = Create("Fixed" + std::to_string(i), m_row);
        go.AddComponent<RectTransform>().SetSizeDelta({100, 30});
    }
    row.Rebuild();
    // Two expanded 300 px cells; each child is centred in its own.
    ExpectRects({Rect::MinMaxRect(100, 70, 200, 100), Rect::MinMaxRect(400, 70, 500, 100)});
}

TEST_F(HorizontalLayoutGroupTest, ChangedChildrenAreLaidOutAgain) {
    HorizontalLayoutGroup& row = MakeRow();
    row.SetChildForceExpandWidth(false);
    AddChild(0, 100);
    AddChild(0, 100);
    Frames(1);
    ExpectRects({Rect::MinMaxRect(0, 0, 100, 100), Rect::MinMaxRect(100, 0, 200, 100)});

    // A new child is picked up by the next frame.
    LayoutElement& third = AddChild(0, 50);
    Frames(1);
    EXPECT_NEAR(ChildRects()[2].xMin(), 200.0f, 1e-2f);

    // So are a deactivated one, one that leaves the layout and a change of preferred size.
    m_row->child(0).SetActive(false);
    Frames(1);
    // Indices still count the inactive child, so the remaining two are 1 and 2; they close up to
    // the left edge.
    EXPECT_NEAR(ChildRects()[1].xMin(), 0.0f, 1e-2f);
    EXPECT_NEAR(ChildRects()[2].xMin(), 100.0f, 1e-2f);
    third.SetIgnoreLayout(true);
    m_row->child(1).GetComponent<LayoutElement>()->SetPreferredWidth(150);
    // A position the layout would not pick, so finding it unchanged after the frame shows that the
    // ignored child was skipped.
    third.gameObject().transform().SetLocalPosition({-7, -7, 0});
    Frames(1);
    EXPECT_NEAR(ChildRects()[1].xMax(), 150.0f, 1e-2f);
    EXPECT_EQ(third.gameObject().transform().localPosition(), Engine::Vector3(-7, -7, 0));  // left alone

    // A text child offers its measured width.
    GameObject& label = Create("Label", m_row);
    auto& text = label.AddComponent<Engine::Text>();
    text.SetFontSize(40);
    text.SetText("Hello");
    row.Rebuild();
    const Rect labelRect = ChildRects()[3];
    EXPECT_NEAR(labelRect.width, text.preferredWidth(), 1e-2f);
    // The label follows child 1, which ends at 150. The inactive and the ignored child take no
    // room.
    EXPECT_NEAR(labelRect.xMin(), 150.0f, 1e-2f);
    text.SetText("Hello, wider world");
    // No Rebuild here: the frame itself must notice that the text now measures wider.
    Frames(1);
    EXPECT_NEAR(ChildRects()[3].width, text.preferredWidth(), 1e-2f);
    EXPECT_GT(ChildRects()[3].width, labelRect.width);
}
