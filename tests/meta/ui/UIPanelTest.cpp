/*
 * Checks that panels and their animators move together between hidden and shown. ShowPanel and
 * HidePanel set parameters and triggers on the animators, the controller picks a clip from those,
 * and the panel leaves Showing or Hiding once its animators stand in their end states. Apart from
 * panels without animators this takes frames, and one frame has to pass after the animators are
 * made before they are in their hidden state. The remaining tests cover typed panel data, data
 * that reads a module's arguments, and a widget that plays an animator without keeping a panel
 * state.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/EngineSystems.h"
#include "engine/runtime/EngineAssets.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "meta/modules/ModuleWithArgs.h"
#include "meta/ui/ModuleUiPanel.h"
#include "meta/ui/UIAnimatedWidget.h"
#include "meta/ui/UIPanel.h"
#include "meta/ui/UiPanel.h"
#include "support/EngineFixture.h"

namespace Tests {
namespace {

using Zarvo::Meta::Core::MoveHorizontalAlign;
using Zarvo::Meta::Core::MoveVerticalAlign;
using Zarvo::Meta::Core::UIPanel;
using Zarvo::Meta::Core::UIPanelAnimator;
using State = UIPanel::PanelState;

// Two unrelated kinds of panel data: TypedPanel accepts the first, and the second exists to make
// its cast fail.
class PanelData : public Zarvo::Meta::Core::UIPanelData {};
class OtherData : public Zarvo::Meta::Core::UIPanelData {};

// Opens the panel's typed and untyped data to the tests, so that they can see the two differ after
// a refused cast.
class TypedPanel : public Zarvo::Meta::Core::UiPanel<PanelData> {
public:
    const std::shared_ptr<PanelData>& Typed() const { return Data(); }
    const std::shared_ptr<Zarvo::Meta::Core::UIPanelData>& Base() const { return BaseData(); }
};

// Panels over animators that play the shipped panel controller.
class UIPanelTest : public EngineFixture {
protected:
    UIPanelTest() : systems(*app, Engine::EngineSystems::Options{true}) {
        Engine::ContentErrors errors;
        assets = Engine::OpenEngineAssets(ODDJOBS_CONTENT_DIR, errors);
        if (assets) Serve(*assets);
        EXPECT_TRUE(assets) << errors.ToString();
        controller = assets->LoadNow<Engine::AnimatorController>("Animators/UIPanel");
        EXPECT_TRUE(controller);
    }
    void TearDown() override {
        // The world is destroyed first, because its animators play a controller that was loaded
        // from this asset database.
        EngineFixture::TearDown();
        assets.reset();
    }

    // The clips fade and move the object itself, so it gets a CanvasGroup for the alpha and a
    // RectTransform for the position before the controller is set.
    Engine::Animator& MakeAnimator(const std::string& name, Engine::GameObject& parent) {
        Engine::GameObject& object = Create(name, &parent);
        object.AddComponent<Engine::RectTransform>();
        object.AddComponent<Engine::CanvasGroup>();
        auto& animator = object.AddComponent<Engine::Animator>();
        animator.SetController(controller);
        return animator;
    }
    static UIPanelAnimator::Config Delayed(float delay) {
        UIPanelAnimator::Config config;
        config.m_delay = delay;
        return config;
    }
    static bool InShowClip(const Engine::Animator& animator) {
        // rfind with start position 0 can match only at the beginning, so this is a prefix test.
        // It covers the moving clips, while the second half covers the end state they lead to.
        // Both are needed to notice a show that has already finished.
        return animator.GetCurrentStateName(0).rfind("ui_panel_show_", 0) == 0 ||
               animator.IsName(0, UIPanelAnimator::ShowStateName);
    }

    Engine::EngineSystems systems;
    std::unique_ptr<Engine::AssetDatabase> assets;
    std::shared_ptr<Engine::AnimatorController> controller;
};

// With nothing to wait for, the panel must not pass through Showing or Hiding, whatever the
// instant flag says. No frame is run here, so a state set by a later resume would fail.
TEST_F(UIPanelTest, PanelWithoutAnimatorsReachesItsStateInsideTheCall) {
    auto& panel = Create("Panel").AddComponent<TypedPanel>();
    EXPECT_EQ(panel.State(), State::Hide);
    panel.ShowPanel(false);
    EXPECT_EQ(panel.State(), State::Show);
    panel.HidePanel(true);
    EXPECT_EQ(panel.State(), State::Hide);
}

TEST_F(UIPanelTest, DelayedAnimatorStartsWhenSummedFrameTimesReachItsDelayAndThePanelWaitsForBoth) {
    Engine::GameObject& root = Create("Panel");
    auto& panel = root.AddComponent<TypedPanel>();
    Engine::Animator& first = MakeAnimator("First", root);
    Engine::Animator& second = MakeAnimator("Second", root);
    panel.SetAnimators({UIPanelAnimator(&first, Delayed(0.0f), {}), UIPanelAnimator(&second, Delayed(0.3f), {})});
    // This frame also gives deltaTime the value that the loop below adds up.
    Frames(1);  // the animators enter their default (hidden) state
    ASSERT_TRUE(first.IsName(0, UIPanelAnimator::HideStateName));

    panel.ShowPanel(false);
    EXPECT_EQ(panel.State(), State::Showing);
    EXPECT_TRUE(first.GetBool(UIPanelAnimator::PlayShowTrigger)) << "the undelayed animator starts inside ShowPanel";
    EXPECT_FALSE(second.GetBool(UIPanelAnimator::PlayShowTrigger));

    // The frame at which the summed frame durations first reach 0.3 s.
    int expectedFrame = 0;
    // Adds the same float step as often as the panel has to, so rounding falls the same way on
    // both sides; 0.3 divided by the step could be off by one frame. No frame runs inside the
    // loop, so deltaTime stays constant, and it must be above zero for the loop to end.
    for (float elapsed = 0.0f; elapsed < 0.3f; ++expectedFrame) elapsed += Engine::Time::deltaTime();

    int secondStarted = -1;
    int bothShown = -1;
    int panelShown = -1;
    for (int frame = 1; frame <= 90 && panelShown < 0; ++frame) {
        Frames(1);
        // The trigger has to be set and used within the same frame: the frame in which the delay
        // runs out is already the one that shows the clip.
        if (secondStarted < 0 && InShowClip(second)) secondStarted = frame;
        const bool both = first.IsName(0, UIPanelAnimator::ShowStateName) && second.IsName(0, UIPanelAnimator::ShowStateName);
        if (bothShown < 0 && both) bothShown = frame;
        if (panel.State() == State::Show) {
            panelShown = frame;
            EXPECT_TRUE(both) << "Show only once every animator is in its end state";
        }
    }
    EXPECT_EQ(secondStarted, expectedFrame);
    ASSERT_GT(bothShown, secondStarted);
    // Within a frame the panel's routine looks at the animators before they advance. An end state
    // reached in frame n is therefore noticed in frame n + 1.
    EXPECT_EQ(panelShown, bothShown + 1) << "seen by the routine at its next resume";
}

// The late animator would start its show after 0.5 seconds, and the hide comes after five frames,
// well before that. The hide must cancel the pending start, or the late animator would pop up
// while the panel is hiding.
TEST_F(UIPanelTest, HideDuringShowingStopsTheShowSoLateAnimatorsNeverGetItsTrigger) {
    Engine::GameObject& root = Create("Panel");
    auto& panel = root.AddComponent<TypedPanel>();
    Engine::Animator& early = MakeAnimator("Early", root);
    Engine::Animator& late = MakeAnimator("Late", root);
    panel.SetAnimators({UIPanelAnimator(&early, Delayed(0.0f), {}), UIPanelAnimator(&late, Delayed(0.5f), Delayed(0.0f))});
    Frames(1);
    panel.ShowPanel(false);
    Frames(5);
    panel.HidePanel(false);
    EXPECT_EQ(panel.State(), State::Hiding);
    bool lateEverShown = false;
    for (int i = 0; i < 90 && panel.State() != State::Hide; ++i) {
        Frames(1);
        // Looks at the trigger as well as the clip, since a trigger that was set but not yet used
        // would show the animator later.
        lateEverShown = lateEverShown || InShowClip(late) || late.GetBool(UIPanelAnimator::PlayShowTrigger);
    }
    EXPECT_EQ(panel.State(), State::Hide);
    EXPECT_FALSE(lateEverShown);
    EXPECT_TRUE(early.IsName(0, UIPanelAnimator::HideStateName));
    // Runs on for about a second, past the moment when the cancelled delay of 0.5 seconds would
    // have ended, to prove that nothing is left waiting to set Show.
    Frames(60);
    EXPECT_EQ(panel.State(), State::Hide) << "the stopped show never sets its state";
}

// The instance parameter is the argument or the config value, so either one is enough to skip the
// clip; the four cases are the full truth table. No frame is run, so the triggers are still set
// when they are read.
TEST_F(UIPanelTest, PlaySetsSpeedAndParametersFromTheConfigAndTheInstantFlag) {
    struct Case {
        bool instantArgument;
        bool configInstance;
        bool expectedInstance;
    } cases[] = {{true, false, true}, {false, true, true}, {false, false, false}, {true, true, true}};
    Engine::GameObject& root = Create("Root");
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "argument " << c.instantArgument << ", config " << c.configInstance);
        Engine::Animator& animator = MakeAnimator("A", root);
        UIPanelAnimator::Config show;
        show.m_useInstance = c.configInstance;
        show.m_speed = 2.0f;
        show.m_useScale = true;
        show.m_horizontalAlign = MoveHorizontalAlign::Right;
        show.m_verticalAlign = MoveVerticalAlign::Top;
        UIPanelAnimator entry(&animator, show, {});
        // Leaves a hide request pending on purpose. If PlayShow did not clear it, the animator
        // would hold both triggers at once and could go on to hide straight after the show.
        animator.SetTrigger(UIPanelAnimator::PlayHideTrigger);
        entry.PlayShow(c.instantArgument);
        EXPECT_EQ(animator.GetBool(UIPanelAnimator::UseInstanceParameter), c.expectedInstance);
        EXPECT_FLOAT_EQ(animator.speed(), 2.0f);
        EXPECT_TRUE(animator.GetBool(UIPanelAnimator::UseScaleParameter));
        // The controller compares plain integers, so the numeric values of the align enums are
        // part of its contract: Right has to stay 2 and Top has to stay 1.
        EXPECT_EQ(animator.GetInteger(UIPanelAnimator::HorizontalAlignParameter), 2);
        EXPECT_EQ(animator.GetInteger(UIPanelAnimator::VerticalAlignParameter), 1);
        EXPECT_TRUE(animator.GetBool(UIPanelAnimator::PlayShowTrigger));
        EXPECT_FALSE(animator.GetBool(UIPanelAnimator::PlayHideTrigger)) << "the other trigger is reset";
    }
}

// The shipped controller: which clip each parameter set plays, and where it ends.
TEST_F(UIPanelTest, SharedControllerPicksTheClipFromTheParametersAndEndsInTheEndStates) {
    struct Case {
        const char* what;
        UIPanelAnimator::Config config;
        bool instant;
        const char* showState;
        const char* hideState;
    };
    auto config = [](bool scale, MoveHorizontalAlign h, MoveVerticalAlign v) {
        UIPanelAnimator::Config c;
        c.m_useScale = scale;
        c.m_horizontalAlign = h;
        c.m_verticalAlign = v;
        return c;
    };
    // The rows also fix the priority. "instant" beats everything, "left" shows that a horizontal
    // align wins over scale, and "right" shows that it wins over the vertical Bottom. Scale
    // decides between the scale and fade clips when both aligns are Center.
    const Case cases[] = {
        {"fade", config(false, MoveHorizontalAlign::Center, MoveVerticalAlign::Center), false, "ui_panel_show_fade",
         "ui_panel_hide_fade"},
        {"scale", config(true, MoveHorizontalAlign::Center, MoveVerticalAlign::Center), false, "ui_panel_show_scale",
         "ui_panel_hide_scale"},
        {"left", config(true, MoveHorizontalAlign::Left, MoveVerticalAlign::Center), false, "ui_panel_show_left",
         "ui_panel_hide_left"},
        {"right", config(false, MoveHorizontalAlign::Right, MoveVerticalAlign::Bottom), false, "ui_panel_show_right",
         "ui_panel_hide_right"},
        {"top", config(false, MoveHorizontalAlign::Center, MoveVerticalAlign::Top), false, "ui_panel_show_top",
         "ui_panel_hide_top"},
        {"bottom", config(false, MoveHorizontalAlign::Center, MoveVerticalAlign::Bottom), false, "ui_panel_show_bottom",
         "ui_panel_hide_bottom"},
        {"instant", config(true, MoveHorizontalAlign::Left, MoveVerticalAlign::Top), true, "ui_panel_anim_show",
         "ui_panel_anim_hide"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::GameObject& root = Create(std::string("Panel ") + c.what);
        root.AddComponent<Engine::RectTransform>();
        auto& panel = root.AddComponent<TypedPanel>();
        Engine::Animator& animator = MakeAnimator("Body", root);
        panel.SetAnimators({UIPanelAnimator(&animator, c.config, c.config)});
        // Enters the hidden default state, so that alpha is 0 before the show begins.
        Frames(1);
        auto* group = animator.GetComponent<Engine::CanvasGroup>();
        EXPECT_FLOAT_EQ(group->alpha(), 0.0f) << "starts hidden";

        panel.ShowPanel(c.instant);
        Frames(1);
        EXPECT_EQ(animator.GetCurrentStateName(0), c.showState);
        // The lambda runs frames until the state is reached, 60 at most, and then reports whether
        // it was. Being called inside ASSERT_TRUE in the test body, a timeout ends the test
        // instead of checking a half-played pose.
        ASSERT_TRUE([&] {
            for (int i = 0; i < 60 && panel.State() != State::Show; ++i) Frames(1);
            return panel.State() == State::Show;
        }());
        EXPECT_FLOAT_EQ(group->alpha(), 1.0f);
        // Whichever clip was played, it must end at scale 1 and position 0; a leftover offset from
        // a sliding clip would leave the panel misplaced.
        EXPECT_FLOAT_EQ(animator.transform().localScale().x, 1.0f);
        EXPECT_NEAR(animator.transform().localPosition().x, 0.0f, 1e-3f);
        EXPECT_NEAR(animator.transform().localPosition().y, 0.0f, 1e-3f);

        panel.HidePanel(c.instant);
        Frames(1);
        EXPECT_EQ(animator.GetCurrentStateName(0), c.hideState);
        ASSERT_TRUE([&] {
            for (int i = 0; i < 60 && panel.State() != State::Hide; ++i) Frames(1);
            return panel.State() == State::Hide;
        }());
        Frames(1);
        EXPECT_FLOAT_EQ(group->alpha(), 0.0f);
    }
}

// The base data is stored before the cast is tried, so after the exception Base() already holds
// the refused object. A caller that catches the error must not assume the old data is still there;
// DeInitialize clears both views.
TEST_F(UIPanelTest, TypedPanelCastsItsDataAndRefusesAnotherKindAfterSettingTheBase) {
    auto& panel = Create("Panel").AddComponent<TypedPanel>();
    auto data = std::make_shared<PanelData>();
    panel.Initialize(data);
    EXPECT_EQ(panel.Typed(), data);
    panel.UpdatePanel(nullptr);
    EXPECT_EQ(panel.Typed(), nullptr) << "none stays none";

    auto other = std::make_shared<OtherData>();
    EXPECT_THROW(panel.UpdatePanel(other), Zarvo::Meta::Core::PanelDataCastError);
    EXPECT_EQ(panel.Base(), other);
    panel.DeInitialize();
    EXPECT_EQ(panel.Typed(), nullptr);
    EXPECT_EQ(panel.Base(), nullptr);
}

class TestArgs : public Zarvo::Meta::Core::BaseModule::AbstractArgs {
public:
    explicit TestArgs(int value) : Value(value) {}
    int Value;
};
class ArgsModule : public Zarvo::Meta::Core::ModuleWithArgs<TestArgs> {};

// The data object asks the module on each call and does not keep the arguments it was built with.
// Args() is therefore null before the first Show and follows the second Show from 1 to 2 without a
// new data object.
TEST_F(UIPanelTest, ModuleWithArgsPanelDataReadsTheModulesCurrentArguments) {
    auto& module = Create("Module").AddComponent<ArgsModule>();
    Zarvo::Meta::Core::ModuleWithArgsUiPanelData<ArgsModule, TestArgs> data(&module);
    EXPECT_EQ(data.Module(), &module);
    EXPECT_EQ(data.ModuleBase(), &module);
    EXPECT_EQ(data.Args(), nullptr);
    module.Show(std::make_shared<TestArgs>(1));
    ASSERT_NE(data.Args(), nullptr);
    EXPECT_EQ(data.Args()->Value, 1);
    module.Show(std::make_shared<TestArgs>(2));
    EXPECT_EQ(data.Args()->Value, 2);
}

TEST_F(UIPanelTest, WidgetPlaysItsAnimatorWithoutState) {
    Engine::GameObject& root = Create("Widget");
    auto& widget = root.AddComponent<Zarvo::Meta::Core::UIAnimatedWidget>();
    Engine::Animator& animator = MakeAnimator("Body", root);
    // PanelAnimator() hands out the widget's own entry by reference, so this assignment configures
    // the widget in place.
    widget.PanelAnimator() = UIPanelAnimator(&animator, {}, {});
    widget.ShowWidget(false);
    EXPECT_TRUE(animator.GetBool(UIPanelAnimator::PlayShowTrigger));
    // No frame has used up the show trigger, so this also proves that hiding withdraws a show that
    // is still pending.
    widget.HideWidget(true);
    EXPECT_TRUE(animator.GetBool(UIPanelAnimator::PlayHideTrigger));
    EXPECT_FALSE(animator.GetBool(UIPanelAnimator::PlayShowTrigger));
    EXPECT_TRUE(animator.GetBool(UIPanelAnimator::UseInstanceParameter));
}

}  // namespace
}  // namespace Tests
