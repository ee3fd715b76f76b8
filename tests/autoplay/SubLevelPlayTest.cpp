/*
 * Lets the autoplay bot play small sub-levels built in code and checks the outcome it reports
 * against what really happened in the scene. SetUp adds the touch layer, the ticks, the camera
 * pose and the debug overlay to the shared fixture; helpers then build stains, a brush and
 * buttons, and a test initializes its level before calling Play. In Play, SubLevelRun looks at the
 * level and plans gestures on a PointerScript, whose events are injected as input for the game to
 * handle. Presses, journal entries and wins are recorded on the side, so a claimed win can be told
 * from a skip or from a level that finished without help.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "autoplay/AutoplayContext.h"
#include "autoplay/AutoplayReport.h"
#include "autoplay/DebugWin.h"
#include "autoplay/IAutoplayShots.h"
#include "autoplay/PointerScript.h"
#include "autoplay/ScreenLocator.h"
#include "autoplay/SubLevelRun.h"
#include "autoplay/TaskGroupPlayer.h"
#include "engine/input/InputEvent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/runtime/InputInjector.h"
#include "engine/camera/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/PaintableTexture.h"
#include "engine/render/Primitives.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game_flow/DebugController.h"
#include "level_play/AutoCompleteLevel.h"
#include "level_play/InputManager.h"
#include "level_play/TaskGroupLevel.h"
#include "level_play/TutorialManager.h"
#include "level_play/TutorialType.h"
#include "engine/ui/CanvasGroup.h"
#include "level_play/UpdateManager.h"
#include "minigames/interactables/ProgressAnimator.h"
#include "minigames/interactables/WorldButton.h"
#include "minigames/painting/BloodStain.h"
#include "minigames/painting/DefaultBrush.h"
#include "minigames/painting/DrawingLevel.h"
#include "minigames/painting/TextureDrawer.h"
#include "minigames/painting/TextureExtensions.h"
#include "tests/level_play/SubLevelFixture.h"
#include "tests/minigames/painting/PaintingTestScene.h"

namespace {

using Engine::Vector2;
using Engine::Vector3;
using Outcome = Game::SubLevelResult::Outcome;

// Stain puts its floors on this layer and Brush looks for surfaces on the same one. If the two
// differed, the brush would find nothing to clean.
constexpr int kFloorLayer = 8;

// Notes each picture asked for with the number of presses made by then.
class RecordingShots : public Game::IAutoplayShots {
public:
    // Keeps a reference to the caller's counter, not a copy, so each request is stamped with the
    // count of that moment. The counter must outlive this object.
    explicit RecordingShots(const int& presses) : m_presses(presses) {}
    void Request(const std::string& name) override { asked.push_back(name + "@" + std::to_string(m_presses)); }
    std::vector<std::string> asked;

private:
    const int& m_presses;
};

// Sub-levels built for the test in a miniature game scene: the real touch layer (a full-screen input
// manager), the per-frame ticks, the game camera tagged as the main one looking straight down from 10 m
// over the origin, and a debug overlay wired to the flow hub. The bot plays them through the headless
// input queue only.
class SubLevelPlayTest : public LevelPlayTests::SubLevelFixture {
protected:
    // The base SetUp runs first because it provides the project, camera and hub used below.
    void SetUp() override {
        SubLevelFixture::SetUp();
        Engine::DiContainer& c = project->container();
        // The tag marks this camera as the main one, by which code that asks for the main camera
        // can find it.
        camera->gameObject().SetTag(Engine::Camera::kMainCameraTag);
        camera->transform().SetPosition({0, 10, 0});
        // A pitch of 90 degrees turns the view straight down, so world x and z spread over the
        // screen and a scene button is pressed from above.
        camera->transform().SetEulerAngles({90, 0, 0});

        Engine::GameObject& canvasObject = Create("InputCanvas");
        canvasObject.AddComponent<Engine::RectTransform>();
        auto& canvas = canvasObject.AddComponent<Engine::Canvas>();
        canvas.SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
        // Below the canvases of order 5 that the tests add, so their buttons lie on top of the
        // full-screen touch area.
        canvas.SetSortingOrder(-10);
        Engine::GameObject& area = Create("InputArea", &canvasObject);
        auto& rect = area.AddComponent<Engine::RectTransform>();
        // Anchors at opposite corners with no extra size stretch the area over its whole parent.
        rect.SetAnchors(Vector2(0.0f), Vector2(1.0f));
        rect.SetSizeDelta(Vector2(0.0f));
        // Zero alpha: the area covers the screen without being seen in the picture.
        area.AddComponent<Engine::Image>().SetColor(Engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
        auto& input = area.AddComponent<Game::InputManager>();
        input.m_canvas = &canvas;
        c.Inject(input);
        input.Initialize(c);
        Create("Updates").AddComponent<Game::UpdateManager>().Initialize(c);

        overlay = &Create("DebugOverlay").AddComponent<Game::DebugController>();
        // The overlay reports into the fixture's own hub, which is why a skip by debug win shows
        // up in wins.
        overlay->m_levelResult = hub;
    }

    // Runs the sub-level until the bot has an outcome (at most `frames` frames), as the bot's run does:
    // each frame the run looks and queues, and the finger's events go into the input queue.
    Game::SubLevelResult Play(Game::LevelInfo<>& level, float timeLimit = 120.0f, int frames = 60 * 150,
                              Game::IAutoplayShots* shots = nullptr) {
        // Fixed names for the report, matched by the tests as "level 1, sub-level 1 'test'
        // (Test)". The index keeps its default and is printed from 1.
        Game::SubLevelResult identity;
        identity.levelNumber = 1;
        identity.subLevelId = "test";
        identity.kind = "Test";
        Game::SubLevelRun run(level, identity, timeLimit);
        Game::PointerScript pointer;
        Engine::InputInjector input(*app);
        Game::DebugWin debugWin(app->world());
        // The default of 60 * 150 = 9000 frames is 150 s at 60 frames a second, longer than the
        // default limit of 120 s, so the run's own time limit is met first.
        for (int i = 0; i < frames; ++i) {
            // The game advances before the bot looks, so a tick sees the effect of the events
            // injected in the round before.
            Frames(1);
            Game::AutoplayContext context{pointer, app->clock().deltaTime(), shots, "test"};
            // When the run is done the loop ends here, ahead of the pointer update, so no further
            // event is injected. The debug win is passed as a callback and is carried out if the
            // run asks for it.
            if (run.Tick(context, [&] { return debugWin(); })) break;
            std::vector<Engine::InputEvent> events;
            // The finger moves by the same time step as the game, so holds and strokes last in
            // game time.
            pointer.Update(app->clock().deltaTime(), events);
            for (Engine::InputEvent& event : events) {
                // Counted on the way into the input queue, so the number means presses really sent
                // and not gestures merely planned.
                if (event.type == Engine::InputEvent::Type::PointerDown) ++presses;
                input.Inject(std::move(event));
            }
        }
        // This records a failure but does not stop, so the result is returned even when the frames
        // ran out.
        EXPECT_TRUE(run.done()) << "no outcome within " << frames << " frames";
        return run.result();
    }

    // A paintable floor of `size` metres centred at `centre` (on the floor layer), with a blood stain on
    // it that counts every pixel of its mask.
    Game::BloodStain& Stain(const std::string& name, Vector3 centre, Vector2 size) {
        Engine::GameObject& floor = Tests::StainObject(*scene, name, Tests::SolidTexture(64, {200, 40, 40, 255}));
        floor.SetLayer(kFloorLayer);
        floor.transform().SetPosition(centre);
        floor.GetComponent<Engine::MeshFilter>()->SetMesh(Engine::Primitives::Plane(size, 1));
        // Half the size each way, since the corners are given around the object's own centre.
        const float x = size.x / 2, z = size.y / 2;
        // The collider repeats the visible plane as two triangles, with texture coordinates at its
        // corners so that a hit can be turned into a place on the mask. For a size of 2 by 3 the
        // corner (1, 0, 1.5) maps to (1, 1) and the opposite one to (0, 0).
        floor.AddComponent<Engine::MeshCollider>().SetMesh({{-x, 0, -z}, {-x, 0, z}, {x, 0, z}, {x, 0, -z}}, {0, 1, 2, 0, 2, 3},
                                                           {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        // Kept so that a test can count the dirty pixels after play. The scene owns the object.
        drawers.push_back(&floor.AddComponent<Game::TextureDrawer>());
        auto& stain = floor.AddComponent<Game::BloodStain>();
        stain.m_meshRenderer = floor.GetComponent<Engine::MeshRenderer>();
        // Activated last, when the drawer and the stain are attached and the renderer is set.
        floor.SetActive(true);
        return stain;
    }

    // The one brush of the level, sitting `offset` screen pixels from the finger.
    Game::DefaultBrush& Brush(Engine::GameObject& level, Vector2 offset) {
        Engine::GameObject& object = Create("Brush", &level);
        auto& brush = object.AddComponent<Game::DefaultBrush>();
        // Both masks name the floor layer alone: one for the surface the brush moves over, one for
        // what it cleans.
        brush.m_moveLayers = Engine::LayerMask::Of(kFloorLayer);
        brush.m_cleaningLayer = Engine::LayerMask::Of(kFloorLayer);
        brush.m_MoveOffset = {0, 0.2f, 0};
        brush.m_brushData = Tests::RoundBrush(0.5f);
        brush.m_raycastOffset = offset;
        // Injected after the fields are filled in, and before the level is initialized by the
        // test.
        brush.Inject(project->container());
        return brush;
    }

    // Counts the mask pixels whose red channel TextureExtensions does not take for transparent.
    // Zero means the whole mask has been wiped, which is stricter than trusting the level's own
    // verdict. The drawer must already have its mask.
    static int DirtyPixels(const Game::TextureDrawer& drawer) {
        const Engine::PaintableTexture* mask = drawer.alphaTexture();
        int dirty = 0;
        for (int y = 0; y < mask->height(); ++y)
            for (int x = 0; x < mask->width(); ++x) dirty += Game::TextureExtensions::IsTransparent(mask->GetPixel(x, y).r) ? 0 : 1;
        return dirty;
    }

    // A button on an overlay canvas, `size` pixels, with its lower-left corner at `at`.
    Engine::Button& UiButton(const std::string& name, Engine::GameObject& parent, Vector2 at) {
        Engine::GameObject& object = Create(name, &parent);
        auto& rect = object.AddComponent<Engine::RectTransform>();
        // With anchors and pivot at the lower left, the position is the button's corner. A button
        // at (200, 300) has its centre at (300, 360), and one at (600, 300) starts 200 units to
        // the right of its edge.
        rect.SetAnchors(Vector2(0.0f), Vector2(0.0f));
        rect.SetPivot(Vector2(0.0f));
        rect.SetAnchoredPosition(at);
        rect.SetSizeDelta(Vector2(200, 120));
        object.AddComponent<Engine::Image>();
        return object.AddComponent<Engine::Button>();
    }

    Game::WorldButton& SceneButton(const std::string& name, Engine::GameObject& parent, Vector3 at,
                                   Game::WorldButton::TypeActivity activity) {
        Engine::GameObject& object = Create(name, &parent);
        object.transform().SetPosition(at);
        // From above the button shows as a square of one metre around its position. Its events are
        // left for the caller to connect.
        object.AddComponent<Engine::BoxCollider>().SetSize({1, 0.4f, 1});
        auto& button = object.AddComponent<Game::WorldButton>();
        button.m_typeActivity = activity;
        return button;
    }

    // Belongs to the scene. The last test destroys the object, and the pointer must not be used
    // after that.
    Game::DebugController* overlay = nullptr;
    std::vector<Game::TextureDrawer*> drawers;
    // Runs on over several calls of Play within one test; RecordingShots reads it by reference.
    int presses = 0;
};

TEST_F(SubLevelPlayTest, ACleaningLevelIsScrubbedCleanStainByStainThroughTouchesAlone) {
    // The brush sits 150 px above the finger, as a tester sees it beside the fingertip; the sweeps must
    // aim the finger below the stains for the brush to cover them.
    Game::DrawingLevel& level = MakeLevel<Game::DrawingLevel>();
    // No result screen and no camera reset, so the test deals with the cleaning alone.
    level.m_showResult = false;
    level.m_needResetCamera = false;
    // This stain reaches from x = -2.2 to -0.2 and the other from 0.65 to 2.15. The gap between
    // them lets each be finished on its own.
    Game::BloodStain& left = Stain("Left", {-1.2f, 0, 0}, {2, 3});
    Game::BloodStain& right = Stain("Right", {1.4f, 0, 0.5f}, {1.5f, 2});
    left.m_onStainCompleted = Calls("left");
    right.m_onStainCompleted = Calls("right");
    // The order in this list is the order in which the journal is expected to show the stains
    // finished.
    level.m_stains = {&left, &right};
    Brush(level.gameObject(), {0, 150});
    // Comes after the stains and the brush exist and are connected to the level.
    level.Initialize(nullptr);

    RecordingShots shots(presses);
    const Game::SubLevelResult result = Play(level, 120.0f, 60 * 150, &shots);
    EXPECT_EQ(result.outcome, Outcome::WonByPlay) << Game::AutoplayReport::Line(result);
    EXPECT_TRUE(level.IsCompleted());
    EXPECT_EQ(journal, (std::vector<std::string>{"Probe.left", "Probe.right"}));
    // Asserted, because the next two lines index the list.
    ASSERT_EQ(shots.asked.size(), 2u);
    EXPECT_EQ(shots.asked[0], "test-before@0") << "pictured before the first stroke";
    EXPECT_EQ(shots.asked[1], "test-won@" + std::to_string(presses)) << "and once won";
    // Looks at the masks directly: each pixel has to be clean, even if the level would settle for
    // less.
    for (const Game::TextureDrawer* drawer : drawers) EXPECT_EQ(DirtyPixels(*drawer), 0) << drawer->gameObject().name();
    EXPECT_GT(presses, 1) << "it lifts between sweeps";
    EXPECT_GT(result.seconds, 0.5);
    // The level's report can come later than its completion, where Play stops, so up to 240 more
    // frames are allowed for it.
    EXPECT_TRUE(FramesUntil([&] { return wins == 1; }, 240)) << "the win reaches the flow by the level's own report";
}

TEST_F(SubLevelPlayTest, ATaskGroupIsPlayedByTappingAndHoldingTheControlsOfEachStepInTurn) {
    Game::TaskGroupLevel& level = MakeLevel<Game::TaskGroupLevel>();
    level.m_showResult = false;
    level.m_needResetCamera = false;
    level.m_nextStateDelay = 0.3f;
    // A wrong step writes to the journal, so an empty journal at the end shows that the bot never
    // pressed a wrong control.
    level.m_negativeEvent = Calls("wrong");
    Engine::GameObject& ui = Create("Canvas", &level.gameObject());
    ui.AddComponent<Engine::RectTransform>();
    ui.AddComponent<Engine::Canvas>().SetSortingOrder(5);
    std::vector<Engine::GameObject*> steps;
    for (int i = 0; i < 3; ++i) {
        Engine::GameObject& step = Create("Step" + std::to_string(i), &ui);
        step.AddComponent<Engine::RectTransform>();
        // Only step 0 starts active, so the bot cannot get at the controls of a later step early.
        step.SetActive(i == 0);
        steps.push_back(&step);
        level.m_ParentStateObjects.push_back(&step);
    }
    // Step 0: a UI button. A decoy beside it, outside every step, would report a wrong step.
    UiButton("Go", *steps[0], {200, 300}).onClick().Add([&level] { level.HandleEvent(0); });
    // The event -1 belongs to no step. The decoy is visible the whole time, so the bot has to tell
    // it from the controls inside the current step.
    UiButton("Decoy", ui, {600, 300}).onClick().Add([&level] { level.HandleEvent(-1); });
    // Step 1: a disabled scene button and a live one.
    Game::WorldButton& dead = SceneButton("Dead", *steps[1], {-2, 0, 0}, Game::WorldButton::TypeActivity::Click);
    // Pressing this one would report a wrong step as well; the bot has to pass over it and find
    // the live button beside it.
    dead.m_isEnable = false;
    dead.m_editorMouseDown.AddCall(level, "HandleEvent", Engine::MethodArg(-1));
    Game::WorldButton& press = SceneButton("Press", *steps[1], {1, 0, 1}, Game::WorldButton::TypeActivity::Click);
    press.m_editorMouseDown.AddCall(level, "HandleEvent", Engine::MethodArg(1));
    // Step 2: a hold button that fills a one-second meter while held; the full meter reports the step.
    Game::WorldButton& hold = SceneButton("Hold", *steps[2], {0, 0, -2}, Game::WorldButton::TypeActivity::Hold);
    auto& meter = hold.gameObject().AddComponent<Game::ProgressAnimator>();
    meter.m_duration = 1.0f;
    meter.m_OnCompleteEvent.AddCall(level, "HandleEvent", Engine::MethodArg(2));
    // The meter is switched on by the press and off by the lift, so a short tap cannot fill it:
    // the finger has to stay down for about a second.
    hold.m_editorMouseDown.AddCall(meter, "SetActive", Engine::MethodArg(true));
    hold.m_editorMouseUp.AddCall(meter, "SetActive", Engine::MethodArg(false));
    level.Initialize(nullptr);

    const Game::SubLevelResult result = Play(level);
    EXPECT_EQ(result.outcome, Outcome::WonByPlay) << Game::AutoplayReport::Line(result);
    EXPECT_TRUE(level.IsCompleted());
    // The message after the check is evaluated only when it fails, so front() is not called on an
    // empty journal.
    EXPECT_TRUE(journal.empty()) << "no wrong step was reported: " << journal.front();
    EXPECT_GE(meter.Progress(), 1.0f);
    // The meter alone takes one second, so a shorter time would mean that the last step was not
    // really held.
    EXPECT_GT(result.seconds, 1.0) << "the hold lasted until the meter was full";
}

TEST_F(SubLevelPlayTest, TheTapHintIsTappedFirstAndAHintThatLeadsNowhereGivesWayToTheStepsControls) {
    Game::TaskGroupLevel& level = MakeLevel<Game::TaskGroupLevel>();
    level.m_showResult = false;
    level.m_needResetCamera = false;
    Engine::GameObject& ui = Create("Canvas", &level.gameObject());
    ui.AddComponent<Engine::RectTransform>();
    ui.AddComponent<Engine::Canvas>().SetSortingOrder(5);
    Engine::GameObject& step = Create("Step", &ui);
    step.AddComponent<Engine::RectTransform>();
    level.m_ParentStateObjects.push_back(&step);
    int clicks = 0;
    // The way to win: one click handles event 0 and finishes the single step. The counter shows
    // that the bot did not click it again.
    Engine::Button& go = UiButton("Go", step, {200, 300});
    go.onClick().Add([&] {
        ++clicks;
        level.HandleEvent(0);
    });
    // A tap hint shown over an empty spot of the screen.
    Engine::GameObject& hints = Create("Hints", &ui);
    hints.AddComponent<Engine::RectTransform>();
    auto& layer = hints.AddComponent<Engine::CanvasGroup>();
    // The hint's layer lets touches through, so a tap on the hint lands on whatever is beneath it,
    // here nothing that moves the step on.
    layer.SetBlocksRaycasts(false);
    auto& tutorials = Create("Tutorials").AddComponent<Game::TutorialManager>();
    tutorials.m_canvasGroup = &layer;
    Engine::GameObject& hint = Create("TapHint", &hints);
    auto& rect = hint.AddComponent<Engine::RectTransform>();
    rect.SetAnchors(Vector2(0.0f), Vector2(0.0f));
    // On the canvas this is about 1245 units from the button's centre at (300, 360), too far for a
    // tap on the hint to hit the button by accident.
    rect.SetAnchoredPosition({800, 1500});
    tutorials.m_tutorials.push_back(&hint);
    level.m_tutorialManager = &tutorials;
    std::vector<Vector2> pressedAt;
    // Listens to the events as they arrive and keeps where each press landed. Inside this test the
    // local name hides the fixture's counter, which Play still raises.
    auto presses = app->hooks().inputArrived.Subscribe([&](std::vector<Engine::InputEvent>& events) {
        for (const Engine::InputEvent& e : events)
            if (e.type == Engine::InputEvent::Type::PointerDown) pressedAt.push_back(e.position);
    });
    level.Initialize(nullptr);

    const Game::SubLevelResult result = Play(level);
    EXPECT_EQ(result.outcome, Outcome::WonByPlay) << Game::AutoplayReport::Line(result);
    EXPECT_EQ(clicks, 1);
    // The hint gets its full number of tries and the button a single press. Asserted because the
    // loop below indexes the list.
    ASSERT_EQ(pressedAt.size(), static_cast<std::size_t>(Game::TaskGroupPlayer::kHintTaps) + 1);
    // Taken from the same locator the bot uses, so the positions can be compared exactly.
    const Vector2 hintAt = *Game::ScreenLocator::CentreOf(hint);
    for (int i = 0; i < Game::TaskGroupPlayer::kHintTaps; ++i) EXPECT_EQ(pressedAt[i], hintAt) << i;
    EXPECT_EQ(pressedAt.back(), *Game::ScreenLocator::CentreOf(go.gameObject())) << "then the step's button";
    // Makes sure the two targets are far apart; otherwise the comparisons above would prove
    // little.
    EXPECT_GT(Engine::Distance(Vector3(hintAt, 0.0f), Vector3(pressedAt.back(), 0.0f)), 100.0f);
}

TEST_F(SubLevelPlayTest, AKindWithNoPlayerIsSkippedWithTheDebugWinAndReported) {
    LevelPlayTests::TestLevel& level = MakeLevel<LevelPlayTests::TestLevel>();
    level.Initialize(nullptr);

    const Game::SubLevelResult result = Play(level);
    EXPECT_EQ(result.outcome, Outcome::Skipped);
    EXPECT_EQ(result.reason, "no player for this kind");
    // A skip is visible in the flow but not in the level: the hub hears of one win while the level
    // itself stays uncompleted.
    EXPECT_EQ(wins, 1) << "the debug win told the flow";
    EXPECT_FALSE(level.IsCompleted()) << "the sub-level itself was not won";
    EXPECT_EQ(presses, 0);
    // The half second is the time the run let pass before it gave up on a kind it cannot play.
    EXPECT_EQ(Game::AutoplayReport::Line(result),
              "Autoplay: level 1, sub-level 1 'test' (Test): skipped (no player for this kind), 0.50 s");
}

// A sub-level that wins while the finger never pressed is not a win by play, whatever its player did.
TEST_F(SubLevelPlayTest, ASubLevelWonWithoutAPressCompletedByItself) {
    Game::AutoCompleteLevel& level = MakeLevel<Game::AutoCompleteLevel>();
    level.Initialize(nullptr);

    const Game::SubLevelResult result = Play(level);
    EXPECT_EQ(result.outcome, Outcome::CompletedByItself);
    EXPECT_FALSE(result.wonByPlay());
    EXPECT_FALSE(result.skipped());
    EXPECT_TRUE(level.IsCompleted());
    EXPECT_EQ(presses, 0);
    // Searching from position 0 compares just the beginning, which leaves the time at the end
    // free.
    EXPECT_EQ(Game::AutoplayReport::Line(result).rfind("Autoplay: level 1, sub-level 1 'test' (Test): completed by itself, ", 0),
              0u)
        << Game::AutoplayReport::Line(result);
}

TEST_F(SubLevelPlayTest, ASubLevelNotWonInTimeIsSkippedAndWithoutAnOverlaySaysSo) {
    // A task group whose only step has nothing to press.
    Game::TaskGroupLevel& level = MakeLevel<Game::TaskGroupLevel>();
    // A bare object with no button, so the level can never move on and the time limit has to end
    // the run.
    Engine::GameObject& step = Create("Step", &level.gameObject());
    level.m_ParentStateObjects.push_back(&step);
    level.Initialize(nullptr);

    Game::SubLevelResult result = Play(level, 2.0f);
    EXPECT_EQ(result.outcome, Outcome::Skipped);
    // The reason names the limit that ran out and what the player was stuck on, with steps counted
    // from 1: index 0 is step 1.
    EXPECT_EQ(result.reason, "not won within 2 s: nothing to press in step 1");
    // The tolerance of 0.05 s is three frames at 60 frames a second.
    EXPECT_NEAR(result.seconds, 2.0, 0.05);
    EXPECT_EQ(wins, 1) << "the debug win told the flow";

    // Takes the debug win away, and one frame is run before the next level is built. The second
    // Play makes a new DebugWin, which finds no overlay in the world.
    Engine::Destroy(overlay->gameObject());
    Frames(1);
    Game::TaskGroupLevel& again = MakeLevel<Game::TaskGroupLevel>("Again");
    again.m_ParentStateObjects.push_back(&Create("Step", &again.gameObject()));
    again.Initialize(nullptr);
    result = Play(again, 1.0f);
    // The first reason stays and the lack of a debug win is added to it, so the report still tells
    // why the level was not won.
    EXPECT_EQ(result.reason, "not won within 1 s: nothing to press in step 1; no debug win to skip it with");
}

}  // namespace
