/*
 * Drives the panel manager through show, hide, change and update requests and checks when each one
 * loads, animates, runs its action and unloads. Test panels write their lifecycle calls to a
 * shared journal, so the order across several panels can be compared as one list. A forced manager
 * finishes one operation before it starts the next, while one that is not forced lets operations
 * overlap and lets a new request cancel a running one for the same key. Asset reference counts and
 * weak panel references show whether an unload really gave everything back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "meta/ui/UIPanels.h"
#include "tests/meta/ui/UiFixture.h"

namespace Tests {
namespace {

using Zarvo::Meta::Core::UIPanel;
using Zarvo::Meta::Core::UIPanels;
using State = UIPanel::PanelState;

// The tag reappears in the journal, which tells apart two loads or updates of the same key.
std::shared_ptr<UiTestData> Tagged(const std::string& tag) { return std::make_shared<UiTestData>(tag); }

// Gives the journal's size when the entry is absent, so a result below the size means it was
// found.
std::size_t IndexOf(const std::vector<std::string>& journal, const std::string& entry) {
    auto it = std::find(journal.begin(), journal.end(), entry);
    return it == journal.end() ? journal.size() : static_cast<std::size_t>(it - journal.begin());
}

class UIManagerTest : public UiFixture {};

// Separates three moments of a show: the request, which starts the load at once; the load's end,
// when IsShow turns true while the panel is still Showing; and the end of the animation, when the
// action runs with the state already at Show.
TEST_F(UIManagerTest, ShowOnAnIdleQueueStartsLoadingInsideTheCallAndCompletesOnceShown) {
    OpenContent();
    auto& ui = MakeManager();
    int shown = 0;
    // Starts at a value other than the expected one, so a state that was not captured cannot pass.
    State stateAtAction = State::Hide;
    ui.ShowPanel(AnimatedA, Tagged("1"), nullptr, [&] {
        ++shown;
        stateAtAction = Panel(AnimatedA)->State();
    }, false);
    EXPECT_TRUE(ui.IsQueueRunning());
    EXPECT_TRUE(ui.IsLoading()) << "the load begins inside the request";
    EXPECT_FALSE(ui.IsShow(AnimatedA));

    // IsShow means loaded, not fully visible. Code that needs the finished animation has to look
    // at the state or use the action.
    ASSERT_TRUE(FramesUntil([&] { return ui.IsShow(AnimatedA); }));
    EXPECT_EQ(Panel(AnimatedA)->State(), State::Showing);
    EXPECT_EQ(shown, 0);
    ASSERT_TRUE(FramesUntil([&] { return shown > 0; }));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(stateAtAction, State::Show);
    EXPECT_EQ(journal, (std::vector<std::string>{"AnimatedA.Initialize(1)"}));
    EXPECT_FALSE(ui.IsLoading());
    // The queue may need a few frames after the action to wind down.
    Frames(3);
    EXPECT_FALSE(ui.IsQueueRunning());
}

TEST_F(UIManagerTest, PanelWithoutAnimatorsCompletesInTheFrameItIsLoaded) {
    OpenContent();
    auto& ui = MakeManager();
    int shown = 0;
    ui.ShowPanel(PlainA, [&] { ++shown; });
    // Stops at the first frame in which the panel is loaded, so the action checked next must have
    // run in that same frame.
    ASSERT_TRUE(FramesUntil([&] { return ui.IsShow(PlainA); }));
    EXPECT_EQ(shown, 1) << "no frame is waited for an animation";
    EXPECT_EQ(Panel(PlainA)->State(), State::Show);
}

// When the second show gets its turn the key is loaded already, so it turns into an update with
// the new data and its action is dropped. In forced mode a caller cannot use the action of a
// repeated show as a sign of completion.
TEST_F(UIManagerTest, ForcedShowOfALoadedKeyOnlyUpdatesAndNeverRunsItsAction) {
    OpenContent();
    auto& ui = MakeManager();
    int first = 0;
    int second = 0;
    ui.ShowPanel(AnimatedA, Tagged("1"), nullptr, [&] { ++first; }, false);
    ui.ShowPanel(AnimatedA, Tagged("2"), nullptr, [&] { ++second; }, false);
    // The first show is running and does not count as pending; only the second one waits.
    EXPECT_EQ(ui.PendingOperationCount(), 1u);
    ASSERT_TRUE(FramesUntil([&] { return !ui.IsQueueRunning(); }));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"AnimatedA.Initialize(1)", "AnimatedA.Update(2)"}));
    EXPECT_EQ(Panel(AnimatedA)->TypedData()->Tag, "2");
    EXPECT_EQ(Panel(AnimatedA)->State(), State::Show);
}

TEST_F(UIManagerTest, ForcedHideThenShowUnloadsAndLoadsAFreshPanel) {
    OpenContent();
    auto& ui = MakeManager();
    ui.ShowPanel(AnimatedA, Tagged("1"));
    ASSERT_TRUE(FramesUntil([&] { return !ui.IsQueueRunning(); }));
    // The reference turns false once its object is destroyed, which lets the test tell the old
    // copy from the fresh one under the same key.
    Engine::Ref<UIPanel> firstCopy = ui.TryGetPanel(AnimatedA);

    std::vector<std::string> order;
    ui.HidePanel(AnimatedA, [&] {
        // Records whether the key still counts as loaded while the action runs, so the action can
        // still reach the panel.
        order.push_back("hidden:" + std::string(ui.IsShow(AnimatedA) ? "loaded" : "unloaded"));
        journal.push_back("hide action");
    }, false);
    ui.ShowPanel(AnimatedA, Tagged("2"), nullptr, [&] { journal.push_back("show action"); }, false);
    // The idle queue starts the hide inside the call, while the show waits behind it, so this is
    // still the first copy.
    EXPECT_EQ(Panel(AnimatedA)->State(), State::Hiding);
    ASSERT_TRUE(FramesUntil([&] { return !ui.IsQueueRunning(); }));

    EXPECT_EQ(order, (std::vector<std::string>{"hidden:loaded"})) << "the action runs before the unload";
    EXPECT_EQ(journal, (std::vector<std::string>{"AnimatedA.Initialize(1)", "hide action", "AnimatedA.DeInitialize",
                                                 "AnimatedA.Initialize(2)", "show action"}));
    EXPECT_FALSE(firstCopy) << "the hidden copy is destroyed";
    // Two loads took two references; a count of 2 here would mean that the hidden panel kept its
    // own.
    EXPECT_EQ(assets->ReferenceCount(AnimatedA), 1) << "the first load's reference went with its panel";
    ASSERT_TRUE(ui.IsShow(AnimatedA));
    EXPECT_EQ(Panel(AnimatedA)->State(), State::Show);
}

// A change overlaps the two panels on purpose: load B, hide A, then unload A and show B in one
// step. The screen is not left without a panel during the load, and the single action belongs to
// the end of B's show.
TEST_F(UIManagerTest, ForcedChangeLoadsTheNewPanelFirstAndRunsOneActionAfterItIsShown) {
    OpenContent();
    auto& ui = MakeManager();
    ui.ShowPanel(AnimatedA, Tagged("a"));
    ASSERT_TRUE(FramesUntil([&] { return !ui.IsQueueRunning(); }));
    Engine::Ref<UIPanel> a = ui.TryGetPanel(AnimatedA);

    int changed = 0;
    State aStateWhenBLoaded = State::Hide;
    State bStateAtAction = State::Hide;
    ui.ChangePanel(AnimatedA, AnimatedB, Tagged("b"), nullptr, [&] {
        ++changed;
        bStateAtAction = Panel(AnimatedB)->State();
    }, false);
    // Stops in the frame in which B's load ends, so the next checks see both panels right at the
    // handover.
    ASSERT_TRUE(FramesUntil([&] { return ui.IsShow(AnimatedB); }));
    aStateWhenBLoaded = a->State();
    EXPECT_EQ(aStateWhenBLoaded, State::Hiding) << "A starts hiding only once B is loaded";
    EXPECT_EQ(Panel(AnimatedB)->State(), State::Hide) << "B waits, loaded, until A is gone";

    // Both conditions are read after the same frame; a gap between A's unload and B's show would
    // appear here as B still at Hide.
    ASSERT_TRUE(FramesUntil([&] { return !ui.IsShow(AnimatedA); }));
    EXPECT_EQ(Panel(AnimatedB)->State(), State::Showing) << "A's unload and B's show happen in one step";
    ASSERT_TRUE(FramesUntil([&] { return !ui.IsQueueRunning(); }));
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(bStateAtAction, State::Show);
    EXPECT_EQ(journal, (std::vector<std::string>{"AnimatedA.Initialize(a)", "AnimatedB.Initialize(b)",
                                                 "AnimatedA.DeInitialize"}));
    // A has left the manager already, but its object goes with the next frame.
    Frames(1);
    EXPECT_FALSE(a);
}

// Shows one key for each root and checks that the panel hangs below it and takes the canvas and
// scaler from it. The root follows from the key alone.
TEST_F(UIManagerTest, KeysArePlacedUnderTheRootTheirProviderNames) {
    OpenContent({{UIPanels::NotificationPopup, PanelPrefab("Notification")},
                 {UIPanels::CoinsPanel, PanelPrefab("Coins")},
                 {UIPanels::MenuPanel, PanelPrefab("Menu")}});
    auto& ui = MakeManager();
    ui.ShowPanel(UIPanels::NotificationPopup, Tagged("n"));
    ui.ShowPanel(UIPanels::CoinsPanel, Tagged("c"));
    ui.ShowPanel(UIPanels::MenuPanel, Tagged("m"));
    ASSERT_TRUE(FramesUntil([&] { return !ui.IsQueueRunning(); }));
    struct Case {
        const char* key;
        Engine::RectTransform* root;
    } cases[] = {{UIPanels::NotificationPopup, messagesRoot}, {UIPanels::CoinsPanel, hudRoot}, {UIPanels::MenuPanel, panelsRoot}};
    for (const Case& c : cases) {
        UIPanel* panel = ui.TryGetPanel(c.key);
        ASSERT_NE(panel, nullptr) << c.key;
        EXPECT_EQ(panel->gameObject().parent(), &c.root->gameObject()) << c.key;
        EXPECT_EQ(panel->Canvas(), c.root->GetComponent<Engine::Canvas>()) << c.key;
        EXPECT_EQ(panel->CanvasScaler(), c.root->GetComponent<Engine::CanvasScaler>()) << c.key;
        EXPECT_EQ(panel->PanelId(), c.key);
        EXPECT_EQ(panel->Manager(), &ui);
    }
    // Several loaded panels may match the type; the typed lookup settles it by load order, and the
    // notification was loaded first.
    EXPECT_EQ(ui.TryGetPanel<UiTestPanel>(), ui.TryGetPanel(UIPanels::NotificationPopup)) << "first in load order";
    // Sorting a key into a group needs no loaded panel: neither of these two popups is shown in
    // this test.
    EXPECT_TRUE(UIPanels::IsMessageBoard(UIPanels::DialoguePopup));
    EXPECT_TRUE(UIPanels::IsMessageBoard(UIPanels::ConfirmPopup));
    EXPECT_FALSE(UIPanels::IsMessageBoard(UIPanels::CoinsPanel));
    EXPECT_FALSE(UIPanels::IsHud(UIPanels::NotificationPopup));
    EXPECT_FALSE(UIPanels::IsMessageBoard("65407DEE9C6AC410A96A3D01C8931C1F")) << "exact comparison";
}

// Unlike a hide of an unloaded key, which is logged as a failure, an update of one is dropped
// without an error. The same call queued behind a show does apply, because the panel is loaded by
// the time its turn comes.
TEST_F(UIManagerTest, UpdateOfAnUnloadedKeyIsIgnoredAndTheQueueGoesOn) {
    OpenContent();
    auto& ui = MakeManager();
    ui.UpdatePanel(PlainA, Tagged("lost"));
    EXPECT_FALSE(ui.IsQueueRunning()) << "ended at once, nothing to wait for";
    int shown = 0;
    ui.ShowPanel(PlainA, Tagged("1"), nullptr, [&] { ++shown; }, false);
    ui.UpdatePanel(PlainA, Tagged("2"));
    ASSERT_TRUE(FramesUntil([&] { return !ui.IsQueueRunning(); }));
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"PlainA.Initialize(1)", "PlainA.Update(2)"}));
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

// At the moment of destruction two panels are loaded, a third is still loading and a hide waits in
// the queue. The loaded ones are deinitialised in reverse load order, the third does not reach
// Initialize, and neither pending action runs.
TEST_F(UIManagerTest, DestroyingTheManagerWithPendingOperationsUnloadsEverythingAndCallsNoAction) {
    OpenContent();
    auto& ui = MakeManager();
    ui.ShowPanel(PlainA, Tagged("a"));
    ui.ShowPanel(PlainB, Tagged("b"));
    ASSERT_TRUE(FramesUntil([&] { return !ui.IsQueueRunning(); }));
    Engine::Ref<UIPanel> a = ui.TryGetPanel(PlainA);
    Engine::Ref<UIPanel> b = ui.TryGetPanel(PlainB);

    int actions = 0;
    ui.ShowPanel(AnimatedA, Tagged("x"), nullptr, [&] { ++actions; }, false);
    ui.HidePanel(PlainA, [&] { ++actions; }, false);
    Frames(1);
    EXPECT_TRUE(ui.IsLoading());
    Engine::Destroy(ui.gameObject());
    Frames(1);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    // Leaves time for the interrupted load to finish, so a late callback into the destroyed
    // manager would show up in the count or the journal.
    Frames(30);
    EXPECT_EQ(actions, 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"PlainA.Initialize(a)", "PlainB.Initialize(b)", "PlainB.DeInitialize",
                                                 "PlainA.DeInitialize"}))
        << "the last loaded goes first";
    EXPECT_EQ(assets->ReferenceCount(PlainA), 0);
    EXPECT_EQ(assets->ReferenceCount(PlainB), 0);
}

TEST_F(UIManagerTest, StartShowsTheStartPanelsInOrderAndTicksLoadedPanels) {
    OpenContent();
    auto& ui = MakeManager(true, {PlainB, PlainA});
    ASSERT_TRUE(FramesUntil([&] { return ui.IsShow(PlainA) && ui.IsShow(PlainB); }));
    EXPECT_EQ(ui.LoadedPanelIds(), (std::vector<std::string>{PlainB, PlainA}));
    // Ticks are compared with a count taken now, because the panel may have ticked while the other
    // one was loading. Three frames must then add exactly three.
    const int before = Panel(PlainB)->ticks;
    Frames(3);
    EXPECT_EQ(Panel(PlainB)->ticks, before + 3);
}

// ---- Failures: logged with the operation and key, no action, the queue goes on --------------------

TEST_F(UIManagerTest, FailedOperationsAreLoggedEndWithoutTheirActionAndDoNotStallTheQueue) {
    // Mixes failing requests with two good shows in one forced queue. A failing request must end
    // by itself, keep its action back and leave no panel or reference behind, or the last show
    // would not complete.
    OpenContent();
    auto& ui = MakeManager();
    int actions = 0;
    auto count = [&] { ++actions; };
    ui.HidePanel(PlainA, count, false);                                        // not loaded
    ui.ShowPanel(Missing, nullptr, nullptr, count, false);                     // no such asset
    ui.ShowPanel(NoPanel, nullptr, nullptr, count, false);                     // no UIPanel on the root
    // Placed before the changes below so that PlainA is loaded when the change from PlainA to
    // itself is tried.
    ui.ShowPanel(PlainA, Tagged("a"));
    // Refused before anything is loaded: AnimatedA does not appear among the loaded panels at the
    // end.
    ui.ChangePanel(PlainB, AnimatedA, nullptr, nullptr, count, false);         // hiding key not loaded
    ui.ChangePanel(PlainA, PlainA, nullptr, nullptr, count, false);            // showing key already loaded
    // The asset loads and the panel is created; the failure comes only when it is handed data of
    // the wrong kind, so this one has to be undone.
    ui.ShowPanel(PlainB, std::make_shared<OtherTestData>(), nullptr, count, false);  // wrong data kind
    int lastShown = 0;
    ui.ShowPanel(AnimatedB, nullptr, nullptr, [&] { ++lastShown; }, false);
    ASSERT_TRUE(FramesUntil([&] { return !ui.IsQueueRunning(); }, 300));

    EXPECT_EQ(actions, 0);
    EXPECT_EQ(lastShown, 1);
    EXPECT_FALSE(ui.IsLoading());
    EXPECT_EQ(ui.LoadedPanelIds(), (std::vector<std::string>{PlainA, AnimatedB}))
        << "nothing half-loaded is left behind";
    const std::vector<std::string> expected = {
        std::string("UIManager: HidePanel ") + PlainA + " failed: Panel " + PlainA + " is not loaded",
        std::string("UIManager: ShowPanel ") + Missing + " failed: the panel asset did not load",
        std::string("UIManager: ShowPanel ") + NoPanel + " failed: Panel " + NoPanel + " has no UIPanel on its root",
        std::string("UIManager: ChangePanel ") + PlainB + " -> " + AnimatedA + " failed: Panel " + PlainB + " is not loaded",
        std::string("UIManager: ChangePanel ") + PlainA + " -> " + PlainA + " failed: Panel " + PlainA + " already showing!",
        std::string("UIManager: ShowPanel ") + PlainB + " failed: panel " + PlainB + ": data of type",
    };
    std::vector<std::string> errors;
    for (const std::string& line : log.Lines(Engine::LogLevel::Error)) {
        // Keeps only lines that begin with the manager's prefix, since a failed load may also be
        // logged by other systems.
        if (line.rfind("UIManager: ", 0) == 0) errors.push_back(line);
    }
    // Asserted rather than expected, because the loop below indexes both lists by the same
    // position.
    ASSERT_EQ(errors.size(), expected.size()) << ::testing::PrintToString(errors);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Compared as prefixes: the last expected entry stops right before the name of the refused
        // data type.
        EXPECT_EQ(errors[i].rfind(expected[i], 0), 0u) << errors[i] << "\n  expected to start with\n" << expected[i];
    }
    // DeInitialize also runs on a panel whose Initialize threw, so it has to cope with one that
    // was only partly set up.
    EXPECT_EQ(IndexOf(journal, "PlainB.DeInitialize") < journal.size(), true) << "the refused panel was unloaded";
    EXPECT_EQ(assets->ReferenceCount(PlainB), 0) << "and its asset released";
    EXPECT_EQ(assets->ReferenceCount(NoPanel), 0);
}

// ---- Not forced: operations overlap, only loads are serialised -------------------------------------

TEST_F(UIManagerTest, NotForcedShowsOverlapWhereForcedOnesWait) {
    for (bool forced : {true, false}) {
        SCOPED_TRACE(forced ? "forced" : "not forced");
        journal.clear();
        OpenContent();
        auto& ui = MakeManager(forced);
        int aShown = 0;
        ui.ShowPanel(AnimatedA, Tagged("a"), nullptr, [&] { ++aShown; }, false);
        ui.ShowPanel(AnimatedB, Tagged("b"));
        ASSERT_TRUE(FramesUntil([&] { return ui.IsShow(AnimatedB); }));
        // Covers both modes: a forced queue needs A's action to have run once by now, an
        // overlapping one needs it not to have run yet.
        EXPECT_EQ(aShown == 1, forced) << "B is loaded only after A is shown when forced";
        if (!forced) {
            EXPECT_EQ(Panel(AnimatedA)->State(), State::Showing);
            // A is still animating while B's show goes on, so both count as running.
            EXPECT_EQ(ui.RunningOperationCount(), 2u);
        }
        ASSERT_TRUE(FramesUntil([&] { return Panel(AnimatedB)->State() == State::Show; }));
        // The manager has to go first and at once, because it still holds panels loaded from the
        // assets released below. The next pass then opens new content.
        Engine::DestroyImmediate(ui.gameObject());
        if (project) project->Teardown();
        project.reset();
        assets.reset();
    }
}

TEST_F(UIManagerTest, NotForcedHideCancelsTheRunningShowOfItsKey) {
    OpenContent();
    auto& ui = MakeManager(false);
    int shown = 0;
    int hidden = 0;
    ui.ShowPanel(AnimatedA, Tagged("a"), nullptr, [&] { ++shown; }, false);
    // Comes while the load is still under way. The load is not abandoned: the panel appears as
    // loaded first and is then hidden and unloaded, as the next two waits show.
    ui.HidePanel(AnimatedA, [&] { ++hidden; }, false);
    ASSERT_TRUE(FramesUntil([&] { return ui.IsShow(AnimatedA); }));
    ASSERT_TRUE(FramesUntil([&] { return !ui.IsShow(AnimatedA); }));
    // Gives the cancelled show time to act, in case it had only been delayed.
    Frames(30);
    EXPECT_EQ(shown, 0) << "a stopped show never calls its action";
    EXPECT_EQ(hidden, 1);
    EXPECT_EQ(ui.RunningOperationCount(), 0u);
    EXPECT_FALSE(ui.IsQueueRunning());
}

TEST_F(UIManagerTest, NotForcedShowThatCancelsAHideShowsThePanelAgain) {
    OpenContent();
    auto& ui = MakeManager(false);
    ui.ShowPanel(AnimatedA, Tagged("a"));
    ASSERT_TRUE(FramesUntil([&] { return ui.IsShow(AnimatedA) && Panel(AnimatedA)->State() == State::Show; }));
    int hidden = 0;
    int shownAgain = 0;
    ui.HidePanel(AnimatedA, [&] { ++hidden; }, false);
    // Three frames are enough to be inside the hide animation but not past it; the assert guards
    // this premise.
    Frames(3);
    ASSERT_EQ(Panel(AnimatedA)->State(), State::Hiding);
    ui.ShowPanel(AnimatedA, Tagged("again"), nullptr, [&] { ++shownAgain; }, false);
    // Here the action does run although the key is loaded, in contrast to the forced repeat,
    // because the show has an interrupted hide to undo.
    ASSERT_TRUE(FramesUntil([&] { return shownAgain > 0; }));
    EXPECT_EQ(Panel(AnimatedA)->State(), State::Show);
    EXPECT_EQ(Panel(AnimatedA)->TypedData()->Tag, "again");
    // A hide that had survived its cancellation would unload the panel or run its action within
    // this time.
    Frames(30);
    EXPECT_EQ(hidden, 0);
    EXPECT_TRUE(ui.IsShow(AnimatedA));
}

}  // namespace
}  // namespace Tests
