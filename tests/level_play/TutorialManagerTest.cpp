/*
 * Drives the tutorial component through show and hide calls, then steps frames of 1/60 s and reads
 * the result. Two kinds of state are checked: the active flag of a hint object, which changes
 * inside the call, and the opacity of the one CanvasGroup the hints share, which a fade moves over
 * the following frames. Because that opacity is shared, a fade started for one hint also affects
 * another that is showing. The last tests cover placing a hint over a UI element and refusing
 * types that have no object.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "level_play/TutorialManager.h"
#include "support/EngineFixture.h"

namespace {

using Game::TutorialType;

// Six hints under one group, all hidden, the group transparent; fades of 0.5 s in and 0.25 s out,
// linear, so a fade's progress can be read off the opacity.
class TutorialManagerTest : public Tests::EngineFixture {
protected:
    TutorialManagerTest() {
        Engine::GameObject& layer = Create("Tutorials");
        group = &layer.AddComponent<Engine::CanvasGroup>();
        group->SetAlpha(0.0f);
        tutorials = &layer.AddComponent<Game::TutorialManager>();
        // The creation order is the lookup order: Shown turns a TutorialType into an index, and
        // the refusal test expects Drag at entry 1. Reordering these names would make the tests
        // look at the wrong hints.
        for (const char* name : {"Tap", "Drag", "Swipe", "Arrow", "DragAndDrop", "Drop"}) {
            Engine::GameObject& hint = Create(name, &layer);
            hint.SetActive(false);
            tutorials->m_tutorials.emplace_back(&hint);
        }
        tutorials->m_canvasGroup = group;
        tutorials->m_showDuration = 0.5f;
        tutorials->m_hideDuration = 0.25f;
        tutorials->m_animationCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    }
    bool Shown(TutorialType type) { return tutorials->m_tutorials[static_cast<int>(type)]->activeSelf(); }

    Engine::CanvasGroup* group = nullptr;
    Game::TutorialManager* tutorials = nullptr;
};

TEST_F(TutorialManagerTest, AFadedShowBringsTheLayerToFullOpacityOverTheShowDuration) {
    tutorials->ShowTutorial(TutorialType::Drag, true);
    EXPECT_TRUE(Shown(TutorialType::Drag));
    EXPECT_FALSE(Shown(TutorialType::Tap));
    // 15 frames are 0.25 s, half of the fade, so the linear curve gives about 0.5. The wide bounds
    // leave room for a frame more or less.
    Frames(15);
    EXPECT_GT(group->alpha(), 0.3f);
    EXPECT_LT(group->alpha(), 0.7f);
    // 35 frames in all are about 0.58 s, past the end of the fade, so the opacity must have
    // settled at 1.
    Frames(20);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

TEST_F(TutorialManagerTest, ShowingAHintAlreadyShownDoesNotRestartItsFade) {
    tutorials->ShowTutorial(TutorialType::Tap, true);
    Frames(15);
    const float halfway = group->alpha();
    group->SetAlpha(halfway);
    tutorials->ShowTutorial(TutorialType::Tap, true);
    Frames(1);
    EXPECT_GE(group->alpha(), halfway);
    // The first fade ends on time: a restarted one would need another half second.
    Frames(16);
    // 15 + 1 + 16 frames are about 0.53 s since the first call, but just 0.28 s since the second.
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

TEST_F(TutorialManagerTest, HidingAllWithoutFadeMakesTheLayerTransparentAtOnceEvenDuringAFadeIn) {
    tutorials->ShowTutorial(TutorialType::Arrow, false);
    tutorials->ShowTutorial(TutorialType::Tap, true);
    Frames(10);
    ASSERT_GT(group->alpha(), 0.0f);
    tutorials->HideAllTutorial(false);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    EXPECT_FALSE(Shown(TutorialType::Tap));
    EXPECT_FALSE(Shown(TutorialType::Arrow));
    // 40 frames are about 0.67 s, longer than the whole fade in, so a fade that had survived the
    // hide would have raised the opacity by now.
    Frames(40);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
}

TEST_F(TutorialManagerTest, HidingAllWithFadeTakesTheLayerDownOverTheHideDuration) {
    tutorials->ShowTutorial(TutorialType::Swipe, true);
    Frames(40);
    tutorials->HideAllTutorial(true);
    EXPECT_FALSE(Shown(TutorialType::Swipe));
    // The fade has been asked for but no frame has passed, so the opacity is still where the show
    // left it.
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    // 8 of the 15 frames that make up 0.25 s leave a little under half of the opacity.
    Frames(8);
    EXPECT_GT(group->alpha(), 0.2f);
    EXPECT_LT(group->alpha(), 0.8f);
    Frames(10);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
}

TEST_F(TutorialManagerTest, AFadedHideTakesTheHintAtOnceAndStopsAFadeInOfAnotherHint) {
    tutorials->ShowTutorial(TutorialType::DragAndDrop, true);
    Frames(40);
    tutorials->ShowTutorial(TutorialType::Drop, false);
    tutorials->HideTutorial(TutorialType::DragAndDrop, true);
    EXPECT_FALSE(Shown(TutorialType::DragAndDrop));
    // The fade belongs to the layer, so the hint still shown fades with it.
    EXPECT_TRUE(Shown(TutorialType::Drop));
    // 20 frames are about 0.33 s, enough for the whole fade out.
    Frames(20);
    EXPECT_FLOAT_EQ(group->alpha(), 0.0f);

    // Hiding what is not shown changes nothing, not even a running fade.
    tutorials->ShowTutorial(TutorialType::Tap, true);
    // Five frames into a 0.5 s fade the opacity is still far from 1, so it has room to rise after
    // the hide that must not touch it.
    Frames(5);
    const float fading = group->alpha();
    tutorials->HideTutorial(TutorialType::Swipe, true);
    Frames(5);
    EXPECT_GT(group->alpha(), fading);
}

TEST_F(TutorialManagerTest, AHintHiddenWithoutFadeLeavesTheLayerOpaqueForTheNextHintShownWithoutFade) {
    tutorials->ShowTutorial(TutorialType::Tap, true);
    Frames(40);
    tutorials->HideTutorial(TutorialType::Tap, false);
    EXPECT_FALSE(Shown(TutorialType::Tap));
    // Hiding without a fade switches the object off and leaves the shared opacity alone.
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    tutorials->ShowTutorial(TutorialType::Drag, false);
    EXPECT_TRUE(Shown(TutorialType::Drag));
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
    Frames(5);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

TEST_F(TutorialManagerTest, AHintShownOverAnElementIsCentredOnItAndMovesWithoutRestartingItsFade) {
    Engine::GameObject& board = Create("Board");
    board.AddComponent<Engine::Canvas>();
    auto button = [&](const char* name, Engine::Vector2 offset, Engine::Vector2 size) -> Engine::RectTransform& {
        Engine::RectTransform& rect = Engine::RequireRectTransform(Create(name, &board));
        rect.SetSizeDelta(size);
        rect.SetAnchoredPosition(offset);
        return rect;
    };
    Engine::RectTransform& first = button("First", {-250.0f, 260.0f}, {260.0f, 260.0f});
    // A pivot off the centre: the hint still goes to the middle of the rectangle.
    Engine::RectTransform& second = button("Second", {250.0f, 40.0f}, {300.0f, 100.0f});
    // With the pivot on a corner, the middle lies half of 300 x 100 away from the pivot point, so
    // a hint placed on the pivot would miss by far more than 0.01.
    second.SetPivot({0.0f, 1.0f});
    Frames(1);
    auto centreOf = [](const Engine::RectTransform& rect) {
        // Corners 0 and 2 are diagonally opposite, so their midpoint is the centre whatever the
        // pivot is.
        const auto corners = rect.GetWorldCorners();
        return (corners[0] + corners[2]) * 0.5f;
    };
    Engine::Transform& hint = tutorials->m_tutorials[0]->transform();
    hint.SetPosition({0.0f, 0.0f, 4.0f});

    tutorials->ShowTutorialOver(TutorialType::Tap, first, true);
    EXPECT_TRUE(Shown(TutorialType::Tap));
    EXPECT_LT(Engine::Distance(hint.position(), {centreOf(first).x, centreOf(first).y, 4.0f}), 0.01f)
        << "the hint keeps its depth and sits on the element's middle";
    Frames(15);
    const float halfway = group->alpha();
    tutorials->ShowTutorialOver(TutorialType::Tap, second, true);
    EXPECT_LT(Engine::Distance(hint.position(), {centreOf(second).x, centreOf(second).y, 4.0f}), 0.01f);
    // Rules out both position checks passing for a hint that never moved.
    EXPECT_GT(Engine::Distance(centreOf(first), centreOf(second)), 100.0f);
    // The fade in goes on: a restarted one would need another half second.
    Frames(17);
    EXPECT_GE(group->alpha(), halfway);
    EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
}

TEST_F(TutorialManagerTest, ATypeWithoutAHintObjectIsRefusedAndNamesTheEntry) {
    // Keeps Tap, Drag and Swipe; Arrow (3) and Drop (5) now lie past the end.
    tutorials->m_tutorials.resize(3);
    EXPECT_THROW(tutorials->ShowTutorial(TutorialType::Drop, true), std::out_of_range);
    EXPECT_THROW(tutorials->HideTutorial(TutorialType::Arrow, false), std::out_of_range);
    tutorials->m_tutorials[1].Reset();
    try {
        tutorials->ShowTutorial(TutorialType::Drag, true);
        FAIL() << "an empty entry was accepted";
    } catch (const std::logic_error& e) {
        // std::out_of_range is also a std::logic_error, so the catch alone would not tell an empty
        // entry from an index past the end; the message does.
        EXPECT_NE(std::string(e.what()).find("m_tutorials[1] (Drag)"), std::string::npos) << e.what();
    }
    // Hiding everything skips what is missing.
    tutorials->ShowTutorial(TutorialType::Tap, false);
    tutorials->HideAllTutorial(false);
    EXPECT_FALSE(Shown(TutorialType::Tap));
}

}  // namespace
