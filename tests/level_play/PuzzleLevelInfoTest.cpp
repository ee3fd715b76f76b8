/*
 * Plays sub-levels frame by frame in the headless scene of SubLevelFixture and checks when the
 * start, the win, the celebration and the report to the flow happen. A test makes a level, sets
 * its fields before Initialize, wins it through Win, the Tab key or a step event, then moves time
 * on with Frames or FramesTaken. The evidence lands in shared fixture state: journal takes the
 * fired events, wins the reports and ads->placements the interstitial requests. Event lists and
 * reports run from timers, so a check straight after a call and one a frame later see different
 * results.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"
#include "engine/camera/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "level_play/TutorialManager.h"
#include "level_play/AutoCompleteLevel.h"
#include "level_play/CustomEditorEvent.h"
#include "level_play/LevelEventHandler.h"
#include "level_play/TaskGroupLevel.h"
#include "tests/level_play/SubLevelFixture.h"

namespace LevelPlayTests {

namespace {

using Strings = std::vector<std::string>;

class PuzzleLevelInfoTest : public SubLevelFixture {
protected:
    // A level that goes straight from the win to the report: no caption, no camera return, no pauses.
    TestLevel& PlainLevel() {
        // MakeLevel injects the level but does not initialise it, which leaves room to switch the
        // caption and the camera return off before Initialize.
        TestLevel& level = MakeLevel<TestLevel>();
        level.m_showResult = false;
        level.m_needResetCamera = false;
        return level;
    }
    // Puts the handler on the level's own object and links it by hand. The lists are still empty
    // when the component is added, so the caller fills them afterwards, before Initialize or Win
    // is due to fire them.
    Game::LevelEventHandler& Handler(Game::PuzzleLevelInfo& level) {
        auto& handler = level.gameObject().AddComponent<Game::LevelEventHandler>();
        level.m_eventHandler = &handler;
        return handler;
    }
    // The tag comes back in the journal behind the probe's name: Entry("start") is later read as
    // "Probe.start". The delay is in seconds.
    Game::CustomEditorEvent Entry(const std::string& tag, float delay = 0.0f) {
        Game::CustomEditorEvent entry;
        entry.m_editorEvent = Calls(tag);
        entry.m_delay = delay;
        return entry;
    }
    Engine::Vector3 CameraPosition() const { return camera->transform().position(); }
};

TEST_F(PuzzleLevelInfoTest, StartShowsTheTaskAndGlidesTheCameraThenFiresTheArrivalList) {
    TestLevel& level = MakeLevel<TestLevel>();
    level.m_levelTask = "Scrub the plate";
    // Not forced, so the camera glides here over the fixture's moving time of 1 s, about 60
    // frames.
    level.m_cameraData = View({0.0f, 5.0f, -3.0f}, false);
    Game::LevelEventHandler& handler = Handler(level);
    handler.m_startLevelEditorEvent = {Entry("start")};
    handler.m_endMoveCameraStartLevel = {Entry("arrived")};

    level.Initialize(nullptr);
    EXPECT_EQ(Hud().m_taskText->text(), "Scrub the plate");
    EXPECT_FALSE(level.IsCompleted());
    Frames(1);
    EXPECT_EQ(journal, Strings({"Probe.start"})) << "the start list does not wait for the camera";
    // With the frame above that makes 31 frames, about half of the glide, so the arrival list must
    // still be silent.
    Frames(30);
    EXPECT_TRUE(journal.size() == 1) << "the glide lasts the manager's moving time (1 s)";
    // FramesTaken also returns a positive number when it runs into its limit; the check of the
    // journal's last entry is what proves that the arrival really came.
    EXPECT_GT(FramesTaken([&] { return journal.size() == 2; }), 0);
    EXPECT_EQ(journal.back(), "Probe.arrived");
    EXPECT_NEAR(CameraPosition().y, 5.0f, 1e-4f);
}

// Both lists have no delay and run on the same frame, so the journal shows the order in which they
// were fired: a jump arrives during Initialize, ahead of the start list.
TEST_F(PuzzleLevelInfoTest, AForcedViewFiresTheArrivalListBeforeTheStartList) {
    TestLevel& level = MakeLevel<TestLevel>();
    level.m_cameraData = View({1.0f, 2.0f, 3.0f}, true);
    Game::LevelEventHandler& handler = Handler(level);
    handler.m_startLevelEditorEvent = {Entry("start")};
    handler.m_endMoveCameraStartLevel = {Entry("arrived")};

    level.Initialize(nullptr);
    EXPECT_NEAR(CameraPosition().x, 1.0f, 1e-5f) << "a jump is done inside the start";
    EXPECT_TRUE(journal.empty()) << "event lists run from their timers, never inside the call";
    Frames(1);
    EXPECT_EQ(journal, Strings({"Probe.arrived", "Probe.start"}));
}

// Three wins are tried at different moments: the first counts, the second comes before the report
// has gone out, the third after it. The score -1 stands for a win without a sorting result.
TEST_F(PuzzleLevelInfoTest, TheFlowHearsOfAPlainWinOnTheFirstTimerUpdateAndASecondWinIsIgnored) {
    TestLevel& level = PlainLevel();
    level.m_editorEvent = Calls("won");
    level.Initialize(nullptr);
    Frames(1);

    level.Win(-1);
    EXPECT_TRUE(level.IsCompleted());
    EXPECT_EQ(journal, Strings({"Probe.won"})) << "the win's own event runs at the moment of the win";
    EXPECT_EQ(wins, 0) << "not inside the winning call";
    level.Win(-1);
    Frames(1);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(ads->placements, Strings({""})) << "from the second level on, every won sub-level asks, with no placement";

    // Both ways to win are tried again after the report. Thirty frames leave time for a late
    // report or a second run of the won event to show up.
    level.Win(-1);
    headless->Enqueue(Engine::InputEvent::KeyDown(Engine::Key::Tab));
    Frames(30);
    EXPECT_EQ(wins, 1) << "a sub-level is won at most once per start";
    EXPECT_EQ(journal, Strings({"Probe.won"}));
}

TEST_F(PuzzleLevelInfoTest, TheTabKeyWinsAnySubLevel) {
    TestLevel& level = PlainLevel();
    level.Initialize(nullptr);
    Frames(1);
    // The key is only queued here; the next frame delivers it and wins the level, and the report
    // follows a frame later, as after a direct win.
    headless->Enqueue(Engine::InputEvent::KeyDown(Engine::Key::Tab));
    Frames(1);
    EXPECT_TRUE(level.IsCompleted());
    Frames(1);
    EXPECT_EQ(wins, 1);
}

// Runs the same plain win for several level numbers. Number 1 asks for nothing even where the
// sub-level allows it, number 2 asks once, and a refusal by the sub-level holds back the request
// at number 2 too.
TEST_F(PuzzleLevelInfoTest, TheInterstitialFollowsOnlyFromTheSecondLevelAndOnlyWhereTheSubLevelAllowsIt) {
    struct Case {
        int levelNumber;
        bool hasInter;
        std::size_t requests;
    };
    for (const Case& c : {Case{0, true, 0}, Case{1, true, 0}, Case{1, false, 0}, Case{2, false, 0}, Case{2, true, 1},
                          Case{7, true, 1}}) {
        SCOPED_TRACE("level number " + std::to_string(c.levelNumber) + (c.hasInter ? ", allowed" : ", refused"));
        // The fixture is shared by all cases of the loop, so the requests of the case before must
        // go first or the counts would add up.
        ads->placements.clear();
        progress->Data().CurrentLevelNumber = c.levelNumber;
        TestLevel& level = PlainLevel();
        level.hasInter = c.hasInter;
        level.Initialize(nullptr);
        level.Win(-1);
        Frames(2);
        EXPECT_EQ(ads->placements.size(), c.requests);
        // The level of this case is destroyed, and a frame passes, before the next one is made, so
        // two levels do not run at once.
        Engine::Destroy(level.gameObject());
        Frames(1);
    }
}

// Walks through the whole celebration and measures each stage from the end of the one before. At
// 60 frames a second the stages are 15 frames of pause, 90 of caption, 60 of glide and 30 of
// pause, 195 in all.
TEST_F(PuzzleLevelInfoTest, TheCelebrationWaitsForTheCaptionAndTheCameraReturnBeforeReporting) {
    TestLevel& level = MakeLevel<TestLevel>();
    // The start view is forced to the origin, so no glide from the start is still under way when
    // the level is won; the return then has 10 units to travel.
    level.m_cameraData = View({0.0f, 0.0f, 0.0f}, true);
    level.m_defaultCameraData = View({0.0f, 10.0f, 0.0f}, false);
    level.m_delay = 0.25f;
    level.m_delayChangingLevel = 0.5f;
    Game::LevelEventHandler& handler = Handler(level);
    handler.m_levelCompletedEditorEvent = {Entry("completed")};
    handler.m_endMoveCameraCompletedLevel = {Entry("back")};
    level.Initialize(nullptr);
    Frames(1);
    Engine::ParticleSystem& confetti = *fx->m_confettiParticles;
    // The wait below ends as soon as the confetti plays. An effect that was already running would
    // end it after 0 frames and the first pause would not be measured.
    confetti.Stop(Engine::ParticleStopBehavior::StopEmittingAndClear);

    level.Win(-1);
    // This frame already uses up one of the 15 frames of the 0.25 s pause, which is why about 14
    // are expected below.
    Frames(1);
    EXPECT_EQ(journal, Strings({"Probe.completed"}));
    // 0.25 s pause, 1.5 s caption, 1 s glide, 0.5 s pause: 3.25 s at 60 frames a second.
    const int untilConfetti = FramesTaken([&] { return confetti.isPlaying(); });
    EXPECT_NEAR(untilConfetti, 14, 2);
    EXPECT_EQ(Hud().m_resultText->text(), "Great!") << "a plain win praises";
    EXPECT_EQ(Hud().m_taskText->text(), "") << "the caption replaces the task";
    const int untilBack = FramesTaken([&] { return journal.size() == 2; });
    EXPECT_NEAR(untilBack, 150, 3) << "1.5 s caption, then the 1 s glide home";
    EXPECT_EQ(journal.back(), "Probe.back");
    EXPECT_NEAR(CameraPosition().y, 10.0f, 1e-4f);
    EXPECT_EQ(wins, 0);
    EXPECT_NEAR(FramesTaken([&] { return wins == 1; }), 30, 2) << "the report waits m_delayChangingLevel";
}

// Scores 1, 7 and 12 pick the second, third and fourth caption of MoneySortAnnouncer in the
// fixture's config. Scores 0 and -1 take the plain praise instead, so "Nothing sorted" does not
// appear through a win.
TEST_F(PuzzleLevelInfoTest, APositiveScoreAnnouncesItsMoneySortBand) {
    for (const auto& [score, caption] : std::vector<std::pair<int, std::string>>{
             {7, "Good sorting"}, {1, "Not bad"}, {12, "Perfect sorting"}, {0, "Great!"}, {-1, "Great!"}}) {
        SCOPED_TRACE("score " + std::to_string(score));
        TestLevel& level = MakeLevel<TestLevel>();
        // Without the camera return the caption is the part of the celebration that remains, and
        // two frames are enough for it to appear.
        level.m_needResetCamera = false;
        level.Initialize(nullptr);
        level.Win(score);
        Frames(2);
        EXPECT_EQ(Hud().m_resultText->text(), caption);
        Engine::Destroy(level.gameObject());
        Frames(1);
    }
}

// With no camera data set, both camera steps have nowhere to go. They must still fire their
// arrival lists, because the report comes after the return and would otherwise never be reached.
TEST_F(PuzzleLevelInfoTest, NoCameraViewLeavesTheCameraWhereItIsAndTheSequenceGoesOn) {
    TestLevel& level = MakeLevel<TestLevel>();
    level.m_showResult = false;
    Game::LevelEventHandler& handler = Handler(level);
    handler.m_endMoveCameraStartLevel = {Entry("arrived")};
    handler.m_endMoveCameraCompletedLevel = {Entry("back")};
    // A position away from the origin, so that a move to a default view at zero would be noticed.
    camera->transform().SetPosition({4.0f, 4.0f, 4.0f});
    level.Initialize(nullptr);
    level.Win(-1);
    Frames(3);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(journal, Strings({"Probe.arrived", "Probe.back"}));
    EXPECT_NEAR(CameraPosition().x, 4.0f, 1e-5f);
}

TEST_F(PuzzleLevelInfoTest, ALevelDestroyedMidCelebrationReportsNothing) {
    TestLevel& level = MakeLevel<TestLevel>();
    level.m_needResetCamera = false;
    level.Initialize(nullptr);
    level.Win(-1);
    // Ten frames lie well inside the 1.5 s caption, so the level dies with its report still to
    // come. The 200 frames after that are longer than the rest of the sequence would take.
    Frames(10);
    Engine::Destroy(level.gameObject());
    Frames(200);
    EXPECT_EQ(wins, 0);
    EXPECT_TRUE(ads->placements.empty());
}

TEST_F(PuzzleLevelInfoTest, DeInitialiseHidesTheHintsFading) {
    Engine::GameObject& hints = Create("Hints");
    auto& group = hints.AddComponent<Engine::CanvasGroup>();
    auto& tutorials = Create("Tutorials").AddComponent<Game::TutorialManager>();
    tutorials.m_canvasGroup = &group;
    // Hints are found by position: the Drag hint shown below is checked as m_tutorials[1], and the
    // tap hint of the task group tests is m_tutorials[0].
    for (int i = 0; i < 6; ++i) tutorials.m_tutorials.push_back(&Create("Hint" + std::to_string(i), &hints));
    tutorials.Initialize(project->container());
    TestLevel& level = PlainLevel();
    // The hint is shown by the test and not by the level, so DeInitialize has to hide whatever
    // hint is up. The hint object goes inactive at once, while the layer's alpha needs frames to
    // reach 0.
    tutorials.ShowTutorial(Game::TutorialType::Drag, false);
    level.Initialize(nullptr);
    level.DeInitialize();
    EXPECT_FALSE(tutorials.m_tutorials[1]->activeSelf());
    EXPECT_EQ(group.alpha(), 1.0f) << "the layer fades out rather than vanishing";
    Frames(60);
    EXPECT_EQ(group.alpha(), 0.0f);
    EXPECT_EQ(level.BaseLevelConfig(), nullptr);
}

// ---- Timed event lists ----------------------------------------------------------------------------

TEST_F(PuzzleLevelInfoTest, ACustomEventRunsFromItsTimerEvenWithoutDelay) {
    // The delay is 0 here, yet the call still goes through a timer, so nothing is written until
    // the next frame updates it.
    Game::CustomEditorEvent entry = Entry("now");
    entry.Invoke();
    EXPECT_TRUE(journal.empty());
    Frames(1);
    EXPECT_EQ(journal, Strings({"Probe.now"}));
}

TEST_F(PuzzleLevelInfoTest, TheTimersOfOneListRunSideBySideFromTheMomentItFired) {
    Engine::GameObject& object = Create("Events");
    // The awake list fires when the component wakes. Keeping the object inactive until the lists
    // are filled stops it from firing while still empty.
    object.SetActive(false);
    auto& handler = object.AddComponent<Game::LevelEventHandler>();
    handler.m_awakeEditorEvent = {Entry("awake")};
    // The default-made entry in the middle has no event and must not hold up or break the ones
    // after it. If delays added up, "also half" would come at frame 60 instead of 30, and "one" at
    // 120 instead of 60.
    handler.m_startLevelEditorEvent = {Entry("half", 0.5f), Game::CustomEditorEvent{}, Entry("also half", 0.5f),
                                       Entry("one", 1.0f)};
    object.SetActive(true);
    EXPECT_TRUE(journal.empty());
    Frames(1);
    EXPECT_EQ(journal, Strings({"Probe.awake"})) << "the awake list fires when the handler is created";

    journal.clear();
    handler.InvokeStartLevelEditorEvent();
    EXPECT_NEAR(FramesTaken([&] { return journal.size() == 2; }), 30, 1);
    EXPECT_EQ(journal, Strings({"Probe.half", "Probe.also half"})) << "delays are not cumulative; the blank entry is skipped";
    EXPECT_NEAR(FramesTaken([&] { return journal.size() == 3; }), 30, 1);
}

// ---- Ready-made sub-levels --------------------------------------------------------------------------

TEST_F(PuzzleLevelInfoTest, AnAutoCompleteLevelWinsOnItsFirstFrame) {
    // The level wins without any call from the test: not during Initialize, but on the frame after
    // it, with the report one frame later.
    auto& level = MakeLevel<Game::AutoCompleteLevel>();
    level.m_showResult = false;
    level.m_needResetCamera = false;
    level.Initialize(nullptr);
    EXPECT_FALSE(level.IsCompleted()) << "not inside the start";
    Frames(1);
    EXPECT_TRUE(level.IsCompleted());
    Frames(1);
    EXPECT_EQ(wins, 1);
}

// Adds a level of three ordered steps to the helpers above. Its tests drive it through HandleEvent
// with a step index: the right index runs that step's positive event and moves on after a pause of
// half a second, a wrong one runs the negative event and changes nothing.
class TaskGroupLevelTest : public PuzzleLevelInfoTest {
protected:
    // Returns the group already initialised, so the steps and events are filled in first. Step i
    // owns the object "Step<i>" and the event "right<i>", and just Step0 starts active.
    Game::TaskGroupLevel& Group() {
        auto& level = MakeLevel<Game::TaskGroupLevel>();
        level.m_showResult = false;
        level.m_needResetCamera = false;
        for (int i = 0; i < 3; ++i) {
            Engine::GameObject& step = Create("Step" + std::to_string(i), &level.gameObject());
            step.SetActive(i == 0);
            level.m_ParentStateObjects.push_back(&step);
            level.m_positiveEvents.push_back(Calls("right" + std::to_string(i)));
        }
        level.m_negativeEvent = Calls("wrong");
        level.Initialize(nullptr);
        return level;
    }
    // Reads each step's own active flag in step order, so two steps active at once would show up
    // as two names.
    static Strings Active(const Game::TaskGroupLevel& level) {
        Strings names;
        for (const auto& step : level.m_ParentStateObjects) {
            if (step->activeSelf()) names.push_back(step->name());
        }
        return names;
    }
};

// Half a second is 30 frames, and the counts here are exact. After the last step the pause ends in
// the win instead of a new step, so its object has no successor to make way for.
TEST_F(TaskGroupLevelTest, StepsInOrderWinHalfASecondAfterTheLast) {
    Game::TaskGroupLevel& level = Group();
    level.HandleEvent(0);
    EXPECT_EQ(FramesTaken([&] { return level.m_currentStateIndex == 1; }), 30);
    EXPECT_EQ(Active(level), Strings({"Step1"}));
    level.HandleEvent(1);
    Frames(30);
    EXPECT_EQ(Active(level), Strings({"Step2"}));
    level.HandleEvent(2);
    EXPECT_EQ(FramesTaken([&] { return level.IsCompleted(); }), 30);
    EXPECT_EQ(Active(level), Strings({"Step2"})) << "the last step's object stays";
    Frames(1);
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(journal, Strings({"Probe.right0", "Probe.right1", "Probe.right2"}));
}

// Forty frames outlast the 30-frame pause, so an advance wrongly started by the bad step would
// have shown by then. The repeat comes 10 frames into the pause: its event runs again, but the
// step index still rises just once.
TEST_F(TaskGroupLevelTest, AWrongStepRunsOnlyTheNegativeEventAndARepeatDuringThePauseSkipsNothing) {
    Game::TaskGroupLevel& level = Group();
    level.HandleEvent(2);
    Frames(40);
    EXPECT_EQ(journal, Strings({"Probe.wrong"}));
    EXPECT_EQ(level.m_currentStateIndex, 0);
    EXPECT_FALSE(level.m_isDelayTime);

    journal.clear();
    level.HandleEvent(0);
    Frames(10);
    level.HandleEvent(0);
    Frames(40);
    EXPECT_EQ(journal, Strings({"Probe.right0", "Probe.right0"}));
    EXPECT_EQ(level.m_currentStateIndex, 1) << "one step, not two";
    EXPECT_EQ(Active(level), Strings({"Step1"}));
}

TEST_F(TaskGroupLevelTest, TheTapHintFollowsTheStepsAndGoesOnTheLastOne) {
    Engine::GameObject& hints = Create("Hints");
    auto& group = hints.AddComponent<Engine::CanvasGroup>();
    // Starting from a hidden layer makes the later alpha of 1 proof that showing the hint faded it
    // in.
    group.SetAlpha(0.0f);
    auto& tutorials = Create("Tutorials").AddComponent<Game::TutorialManager>();
    tutorials.m_canvasGroup = &group;
    for (int i = 0; i < 6; ++i) {
        Engine::GameObject& hint = Create("Hint" + std::to_string(i), &hints);
        hint.SetActive(false);
        tutorials.m_tutorials.push_back(&hint);
    }
    // Done before Group(): the level is injected from this container when it is made, and the test
    // gives it no other reference to the hints.
    tutorials.Initialize(project->container());
    std::vector<Engine::RectTransform*> bubbles;
    for (int i = 0; i < 3; ++i) {
        Engine::RectTransform& rect = Engine::RequireRectTransform(Create("Bubble" + std::to_string(i)));
        // The bubbles get different places, (100, 0), (200, -40) and (300, -80), so that the
        // hint's position tells which one it points at.
        rect.SetAnchoredPosition({100.0f * static_cast<float>(i + 1), -40.0f * static_cast<float>(i)});
        bubbles.push_back(&rect);
    }
    Game::TaskGroupLevel& level = Group();
    Engine::GameObject& tap = *tutorials.m_tutorials[0];
    // True when the hint is active and within 0.01 of the bubble's centre, taken as the midpoint
    // of two opposite corners.
    auto over = [&](int i) {
        const auto corners = bubbles[static_cast<std::size_t>(i)]->GetWorldCorners();
        const Engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
        return tap.activeSelf() && Engine::Distance(tap.transform().position(), centre) < 0.01f;
    };

    level.ShowTapHint(bubbles[0]);
    EXPECT_TRUE(over(0));
    Frames(30);
    EXPECT_FLOAT_EQ(group.alpha(), 1.0f);

    level.HandleEvent(0);
    // Asked for during the pause after step 0, so the hint is held back until step 1 begins 30
    // frames later.
    level.ShowTapHintForNextStep(bubbles[1]);
    EXPECT_FALSE(tap.activeSelf()) << "no hint at a bubble whose step has not begun";
    EXPECT_EQ(FramesTaken([&] { return over(1); }), 30) << "back with the next step";
    EXPECT_EQ(level.m_currentStateIndex, 1);

    // A used-up control gets no hint.
    bubbles[0]->gameObject().SetActive(false);
    // The bubble is inactive now, so the call is ignored and the hint stays over bubble 1.
    level.ShowTapHint(bubbles[0]);
    EXPECT_TRUE(over(1));

    Frames(30);
    level.HandleEvent(1);
    Frames(30);
    level.HandleEvent(2);
    // The request is made during the pause that ends in the win. The 60 frames after it give a
    // wrongly kept request time to appear and the layer time to fade out.
    level.ShowTapHintForNextStep(bubbles[2]);
    EXPECT_FALSE(tap.activeSelf());
    EXPECT_EQ(FramesTaken([&] { return level.IsCompleted(); }), 30);
    Frames(60);
    EXPECT_FALSE(tap.activeSelf()) << "the last step has no next one";
    EXPECT_FLOAT_EQ(group.alpha(), 0.0f);
}

}  // namespace
}  // namespace LevelPlayTests
