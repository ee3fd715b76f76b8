/*
 * Plays the two workshop levels of the shipped game with taps and holds, and checks that the
 * objects in them move, fill, spawn and light up as each step is done. For every sub-level a test
 * looks at its parts while they are still untouched, waits for the camera to arrive, and then
 * plays it step by step. The step players share ButtonOfStep and TapStep, which wait for the level
 * to reach a step before they touch anything. The part checks also collect the kinds of motion
 * helper they meet, and the long test compares that tally with the full list at the end.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/GameServices.h"
#include "engine/anim/Animator.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Math.h"
#include "engine/di/DiContainer.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SceneContextRegistry.h"
#include "engine/input/InputEvent.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/EngineSystems.h"
#include "engine/reflect/ContentError.h"
#include "engine/camera/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/prefab/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/runtime/Screen.h"
#include "engine/ui/Text.h"
#include "game_flow/DataModel.h"
#include "game_flow/GameCoreConfig.h"
#include "game_flow/LevelLoader.h"
#include "game_flow/LevelsConfig.h"
#include "level_play/CameraData.h"
#include "level_play/CompletePanel.h"
#include "level_play/GamePanel.h"
#include "level_play/ICameraManager.h"
#include "level_play/LevelEventHandler.h"
#include "level_play/TaskGroupLevel.h"
#include "level_play/TutorialManager.h"
#include "level_play/TutorialType.h"
#include "meta/ui/UIManager.h"
#include "meta/ui/UIPanels.h"
#include "minigames/interactables/Mover.h"
#include "minigames/interactables/Nail.h"
#include "minigames/interactables/ProgressAnimator.h"
#include "minigames/interactables/Rotator.h"
#include "minigames/interactables/Scaler.h"
#include "minigames/interactables/Spawner.h"
#include "minigames/interactables/WorldButton.h"
#include "minigames/lighting/LightSettings.h"
#include "minigames/lighting/VignetteRenderer.h"
#include "support/ShippedGameFixture.h"
#include "support/ShippedCatalogue.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace Tests::WorkshopScenario {
namespace {

namespace GameCore = Zarvo::Meta::GameCore;
namespace Core = Zarvo::Meta::Core;

// The workshop levels and their sub-levels, in catalogue order.
constexpr const char* kShelfLevel = "fix_up";
constexpr const char* kLaundryLevel = "laundry_day";
// The outer list follows the levels from the shelf level on, and its index is added to that
// level's index in the catalogue. The inner lists give the sub-level ids in playing order.
const std::vector<std::vector<std::string>> kWorkshopSubLevels = {{"shelf", "bucket"}, {"washer"}};

// Strictly closer than the tolerance, in world units.
bool Near(const Engine::Vector3& a, const Engine::Vector3& b, float tolerance = 0.01f) {
    return Engine::Distance(a, b) < tolerance;
}

// A quaternion and its negative are the same rotation, hence the absolute value; the cap at 1
// keeps rounding from pushing acos out of its range and giving NaN. For two rotations 90 degrees
// apart the dot product is about 0.707, acos gives 45 degrees, and doubling gives 90.
float AngleBetween(const Engine::Quaternion& a, const Engine::Quaternion& b) {
    const float d = std::min(1.0f, std::abs(glm::dot(a, b)));
    return glm::degrees(2.0f * std::acos(d));
}

// The shipped game, headless at its default 1080 x 1920, played by touch only: taps and holds aimed at
// where the workshop's buttons show through the main camera, as a tester plays them.
class WorkshopLevelsScenarioTest : public ShippedGameFixture {
protected:
    // The workshop needs the tutorial hints and the main camera besides the flow.
    bool GameSceneReady() const override { return graph && loader && tutorials && cameras; }

    // Valid only once GameSceneReady holds, since neither pointer is checked here.
    Engine::Camera& MainCamera() const { return *cameras->Camera(); }

    // The centre of a button's collider as the main camera shows it; it has to be on screen, in front.
    Engine::Vector2 ScreenPointOf(const Game::WorldButton& button) const {
        // These checks are not fatal, because a fatal assertion cannot be used in a function that
        // returns a value. Without a collider the button's own position stands in, so a point
        // always comes back.
        const Engine::Collider* collider = button.GetComponent<Engine::Collider>();
        EXPECT_NE(collider, nullptr) << button.gameObject().name() << " has nothing to press";
        const Engine::Vector3 centre = collider ? collider->bounds().center : button.transform().position();
        // x and y are pixels and z is the depth. The depth needs its own check, since a point
        // behind the camera can still give x and y inside the screen.
        const Engine::Vector3 onScreen = MainCamera().WorldToScreenPoint(centre);
        EXPECT_GT(onScreen.z, 0.0f) << button.gameObject().name() << " is behind the camera";
        EXPECT_TRUE(onScreen.x > 0.0f && onScreen.x < static_cast<float>(Engine::Screen::width()) && onScreen.y > 0.0f &&
                    onScreen.y < static_cast<float>(Engine::Screen::height()))
            << button.gameObject().name() << " shows off screen at " << onScreen.x << ", " << onScreen.y;
        return {onScreen.x, onScreen.y};
    }

    using ShippedGameFixture::Tap;  // UI elements, as the complete panel's button
    // Down and up go out in separate frames, at a point taken once, so a button that starts to
    // move on the press does not shift the lift. The using line above is needed because this
    // overload would otherwise hide the fixture's Tap.
    void Tap(const Game::WorldButton& button) {
        const Engine::Vector2 at = ScreenPointOf(button);
        headless->Enqueue(Engine::InputEvent::PointerDown(at));
        app->Frame();
        headless->Enqueue(Engine::InputEvent::PointerUp(at));
        app->Frame();
    }
    // Leaves the finger down for a hold. Release has to follow before anything else is pressed.
    void Press(const Game::WorldButton& button) {
        headless->Enqueue(Engine::InputEvent::PointerDown(ScreenPointOf(button)));
        app->Frame();
    }
    // The point is worked out again here, as the button or the camera may have moved during the
    // hold.
    void Release(const Game::WorldButton& button) {
        headless->Enqueue(Engine::InputEvent::PointerUp(ScreenPointOf(button)));
        app->Frame();
    }

    // What every workshop sub-level is made of, and which motion helpers it brings to the tally.
    void CheckParts(Game::TaskGroupLevel& level) {
        // Has to run before anything in the sub-level is pressed: it expects the first step to be
        // the active one.
        SCOPED_TRACE(level.gameObject().name());
        EXPECT_FALSE(level.m_levelTask.empty());
        ASSERT_TRUE(level.m_cameraData);
        ASSERT_TRUE(level.m_defaultCameraData);
        // Fewer than two steps would leave nothing to switch between.
        ASSERT_GE(level.m_ParentStateObjects.size(), 2u);
        for (std::size_t i = 0; i < level.m_ParentStateObjects.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            const Engine::GameObject* step = level.m_ParentStateObjects[i].Get();
            ASSERT_NE(step, nullptr);
            // Exactly the object at index 0 is on; the others wait for their turn.
            EXPECT_EQ(step->activeSelf(), i == 0) << "only the current step's object is active";
            // Steps after the first are still switched off here, so the search has to take in
            // inactive objects to find their buttons.
            const auto buttons = step->GetComponentsInChildren<Game::WorldButton>(true);
            ASSERT_EQ(buttons.size(), 1u) << "one thing to press per step";
            EXPECT_TRUE(buttons[0]->m_isEnable);
            EXPECT_NE(buttons[0]->GetComponent<Engine::Collider>(), nullptr);
            // The kinds are kept in a set, so meeting the same one in several steps or sub-levels
            // changes nothing.
            kinds.insert(buttons[0]->m_typeActivity == Game::WorldButton::TypeActivity::Hold ? "WorldButton hold"
                                                                                             : "WorldButton click");
        }
        const Engine::GameObject& root = level.gameObject();
        EXPECT_NE(root.GetComponentInChildren<Game::LightSettings>(true), nullptr);
        const auto* vignette = root.GetComponentInChildren<Game::VignetteRenderer>(true);
        ASSERT_NE(vignette, nullptr);
        ASSERT_NE(vignette->camera(), nullptr);
        EXPECT_FALSE(vignette->camera()->enabled()) << "its camera only carries the frame; the main camera draws";
        EXPECT_NE(vignette->root(), nullptr);
        const auto* events = root.GetComponent<Game::LevelEventHandler>();
        ASSERT_NE(events, nullptr);
        bool hintOnArrival = false;
        // One event is enough, provided that it has both a delay above zero and something to run.
        for (const Game::CustomEditorEvent& e : events->m_endMoveCameraStartLevel) {
            hintOnArrival = hintOnArrival || (e.m_delay > 0.0f && !e.m_editorEvent.empty());
        }
        EXPECT_TRUE(hintOnArrival) << "the hint, placed for the sub-level's view, comes a moment after the camera";
        EXPECT_FALSE(events->m_startLevelEditorEvent.empty());
        // From here on absence is no failure. A sub-level adds only the helpers it has, and the
        // whole list is asked for once all three have been visited.
        if (!root.GetComponentsInChildren<Game::Mover>(true).empty()) kinds.insert("Mover");
        if (!root.GetComponentsInChildren<Game::Rotator>(true).empty()) kinds.insert("Rotator");
        if (!root.GetComponentsInChildren<Game::Scaler>(true).empty()) kinds.insert("Scaler");
        if (!root.GetComponentsInChildren<Game::Spawner>(true).empty()) kinds.insert("Spawner");
        if (!root.GetComponentsInChildren<Game::ProgressAnimator>(true).empty()) kinds.insert("ProgressAnimator");
        if (!root.GetComponentsInChildren<Game::Nail>(true).empty()) kinds.insert("Nail");
    }

    // The HUD shows the task and the camera reaches the sub-level's view before anything is pressed.
    void WaitForTheView(Game::TaskGroupLevel& level) {
        // Set inside the wait, which asks for the panel again every frame. Once the wait has
        // succeeded the pointer and its text are there for the check below.
        Game::GamePanel* hud = nullptr;
        ASSERT_TRUE(FramesUntil([&] {
            hud = ui->TryGetPanel<Game::GamePanel>(Core::UIPanels::GamePanel);
            return hud && ui->IsShow(Core::UIPanels::GamePanel) && hud->m_taskText.Get();
        }, 120));
        // The panel may already be open with the task of the sub-level before, so the text gets
        // two frames to change.
        EXPECT_TRUE(FramesUntil([&] { return hud->m_taskText->text() == level.m_levelTask; }, 2));
        // The later steps aim through the main camera, so playing during the glide would press
        // where a button no longer shows.
        EXPECT_TRUE(FramesUntil([&] { return Near(MainCamera().transform().position(), level.m_cameraData->m_targetPosition); },
                                240))
            << "the camera glides to the sub-level's view";
    }

    // The button of step `index`, once that step is up and no switch is pending.
    Game::WorldButton* ButtonOfStep(Game::TaskGroupLevel& level, int index) {
        // The index alone is not enough: while a switch is still delayed the step is not ready to
        // be pressed.
        const bool up = FramesUntil([&] { return level.m_currentStateIndex == index && !level.m_isDelayTime; }, 240);
        EXPECT_TRUE(up) << "step " << index << " never came up";
        // Gives null after the failure is recorded, and callers stop on it with a fatal assertion.
        if (!up) return nullptr;
        Engine::GameObject* step = level.m_ParentStateObjects.at(static_cast<std::size_t>(index)).Get();
        auto* button = step ? step->GetComponentInChildren<Game::WorldButton>() : nullptr;
        EXPECT_NE(button, nullptr) << "step " << index << " shows nothing to press";
        return button;
    }

    // How far the tap hint, shown and faded in, sits from where the button shows on screen; a hint not
    // shown is infinitely far.
    float TapHintDistance(const Game::WorldButton& button) const {
        // The hint list is indexed by the tutorial type, so it has to keep the order of the enum.
        const auto index = static_cast<std::size_t>(Game::TutorialType::Tap);
        const Engine::GameObject* hint = tutorials->m_tutorials.at(index).Get();
        const Engine::CanvasGroup* layer = tutorials->m_canvasGroup.Get();
        // A hint that is still fading in counts as not shown, and the huge number keeps every
        // distance check false until it is fully opaque.
        if (!hint || !hint->activeInHierarchy() || !layer || layer->alpha() < 1.0f) return 1e9f;
        const auto corners = hint->GetComponent<Engine::RectTransform>()->GetWorldCorners();
        // Corners 0 and 2 lie opposite each other, so their midpoint is the centre of the hint
        // whatever its size.
        const Engine::Vector3 at = (corners[0] + corners[2]) * 0.5f;
        const Engine::Vector2 over = ScreenPointOf(button);
        // The hint's world position is compared directly with screen pixels, so this rests on a
        // canvas whose world units are pixels.
        return Engine::Distance({at.x, at.y, 0.0f}, {over.x, over.y, 0.0f});
    }
    // Two pixels are allowed between the hint and the button's centre.
    bool TapHintShownOver(const Game::WorldButton& button) const { return TapHintDistance(button) < 2.0f; }

    // A tap on the step's button once the hint points at it, then the wait while the button is busy.
    void TapStep(Game::TaskGroupLevel& level, int index) {
        SCOPED_TRACE("step " + std::to_string(index));
        // Waits for the step itself, so callers may call TapStep for one step after another
        // without pausing in between.
        Game::WorldButton* button = ButtonOfStep(level, index);
        ASSERT_NE(button, nullptr);
        // Not fatal: with a hint that is late or misplaced the tap still goes to the button, and
        // the message tells how far off the hint was.
        EXPECT_TRUE(FramesUntil([&] { return TapHintShownOver(*button); }, 90))
            << "the tap hint shows what to press; it is " << TapHintDistance(*button) << " px away";
        Tap(*button);
        // Lets the press play out, so that callers can check its result straight away.
        EXPECT_TRUE(FramesUntil([&] { return !button->IsMoving(); }, 120));
    }

    // Waits up to 240 frames, as the win may come some time after the last press.
    void ExpectWon(Game::TaskGroupLevel& level) {
        EXPECT_TRUE(FramesUntil([&] { return level.IsCompleted(); }, 240)) << "the last step wins the sub-level";
    }

    void ContinueFromTheCompletePanel() {
        // Fatal, with the state and the log in the message, because the lines below need the
        // panel.
        ASSERT_TRUE(FramesUntil([&] { return State() == "LevelComplete" && ui->IsShow(Core::UIPanels::CompletePanel); }))
            << "state " << State() << "\n" << LogText();
        auto* panel = ui->TryGetPanel<Game::CompletePanel>(Core::UIPanels::CompletePanel);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->m_continueButton.Get());
        const auto* group = panel->gameObject().GetComponent<Engine::CanvasGroup>();
        // The tap is held back until the panel is fully opaque; a panel without a canvas group is
        // ready at once.
        ASSERT_TRUE(FramesUntil([&] { return !group || group->alpha() >= 1.0f; }, 240));
        Tap(panel->m_continueButton->gameObject());
        EXPECT_TRUE(FramesUntil([&] { return State() != "LevelComplete"; }, 30)) << "the continue button goes on";
    }

    // Steps 0 to 2 are strikes on the nail and step 3 moves the box. What one step sets up, the
    // next one uses, so the order is fixed.
    void PlayShelf(Game::TaskGroupLevel& level) {
        Engine::GameObject& root = level.gameObject();
        auto* nail = root.FindChild("Props/Shelf/Nail")->GetComponent<Game::Nail>();
        Engine::GameObject* box = root.FindChild("Props/Box");
        Engine::Transform* spawnPoint = &root.FindChild("Props/BoxSpawn")->transform();
        Engine::Transform* shelfSpot = &root.FindChild("Props/Shelf/ShelfSpot")->transform();
        ASSERT_TRUE(nail && box);
        auto* bounce = root.FindChild("Props/Box/Body")->GetComponent<Game::Scaler>();
        // Read before the first strike, as every later depth is measured from here.
        const Engine::Vector3 nailStart = nail->transform().localPosition();
        EXPECT_FALSE(box->activeSelf()) << "the box comes once the shelf holds";

        for (int strike = 0; strike < 3; ++strike) {
            TapStep(level, strike);
            if (HasFatalFailure()) return;
            EXPECT_EQ(nail->m_currentNumberStrokes, strike + 1) << "one strike per tap";
            // Each strike drives the nail in by a third of its full depth. With a depth of 0.3 it
            // would sit 0.1, 0.2 and 0.3 below its start after the three taps.
            EXPECT_NEAR(nail->transform().localPosition().y, nailStart.y - nail->m_depth * (strike + 1) / 3.0f, 1e-4f);
        }
        // The third strike does two things at once: it fixes the nail and brings the box. No
        // further wait is needed, since TapStep has already waited for the button to finish.
        EXPECT_TRUE(nail->IsFixed());
        EXPECT_TRUE(box->activeInHierarchy()) << "the spawner brought the box";
        EXPECT_TRUE(Near(box->transform().position(), spawnPoint->position()));
        EXPECT_TRUE(bounce->m_enableAutoPunchScale) << "the box bounces to be noticed";

        // The box is now the thing to press.
        TapStep(level, 3);
        if (HasFatalFailure()) return;
        EXPECT_TRUE(FramesUntil([&] { return Near(box->transform().position(), shelfSpot->position()); }, 120))
            << "the box jumps onto the shelf";
        // The position alone could be passed through on the way; being a child of the spot shows
        // that the box has settled there.
        EXPECT_EQ(box->transform().parent(), shelfSpot) << "and stays there";
        EXPECT_FALSE(bounce->m_enableAutoPunchScale);
        ExpectWon(level);
    }

    // Step 0 is a hold, done in two parts to show that the fill pauses, and step 1 is a tap that
    // sends the mop into the bucket.
    void PlayBucket(Game::TaskGroupLevel& level) {
        Engine::GameObject& root = level.gameObject();
        auto* fill = root.FindChild("Props/Bucket")->GetComponent<Game::ProgressAnimator>();
        Engine::GameObject* stream = root.FindChild("Props/Tap/Stream");
        Engine::GameObject* still = root.FindChild("Props/Tap/HandleStill");
        Engine::GameObject* turning = root.FindChild("Props/Tap/HandleTurning");
        Engine::Transform* water = &root.FindChild("Props/Bucket/Water/Body")->transform();
        ASSERT_TRUE(fill && stream && still && turning);
        auto* handle = turning->GetComponent<Game::Rotator>();
        ASSERT_NE(handle, nullptr);
        // The handle's rotation and the water's height are noted before the first press, because
        // the checks below compare against the untouched state.
        const Engine::Quaternion handleStart = turning->transform().localRotation();
        const float emptyLevel = water->localScale().y;

        Game::WorldButton* tap = ButtonOfStep(level, 0);
        ASSERT_NE(tap, nullptr);
        // The rest of this step holds the button, which means nothing for a button of the click
        // kind, so the check is fatal.
        ASSERT_EQ(tap->m_typeActivity, Game::WorldButton::TypeActivity::Hold);
        EXPECT_TRUE(FramesUntil([&] { return TapHintShownOver(*tap); }, 90));

        // A short hold fills a little and stops when the finger lifts.
        Press(*tap);
        // Long enough to show some filling and too short to finish it, as the two bounds on the
        // progress below confirm.
        Frames(30);
        EXPECT_TRUE(stream->activeInHierarchy()) << "water runs while the tap is held";
        EXPECT_TRUE(turning->activeInHierarchy());
        EXPECT_GT(AngleBetween(turning->transform().localRotation(), handleStart), 1.0f) << "the handle turns";
        Release(*tap);
        // Taken after the frame of the lift, so it is the value at which the fill has to stay. The
        // comparison 30 frames later is exact for that reason.
        const float paused = fill->Progress();
        EXPECT_GT(paused, 0.1f);
        EXPECT_LT(paused, 1.0f);
        EXPECT_GT(water->localScale().y, emptyLevel) << "the water rose";
        EXPECT_FALSE(stream->activeInHierarchy());
        EXPECT_TRUE(still->activeInHierarchy());
        Frames(30);
        EXPECT_EQ(fill->Progress(), paused) << "the fill waits for the finger";
        // A partly filled bucket must not move the level on.
        EXPECT_EQ(level.m_currentStateIndex, 0);

        // Held again until the step changes: full to the brim.
        Press(*tap);
        // The finger stays down until the level itself leaves the step, so the test needs no
        // knowledge of how long a fill takes.
        EXPECT_TRUE(FramesUntil([&] { return level.m_currentStateIndex != 0; }, 400)) << "holding fills the bucket";
        Release(*tap);
        EXPECT_GE(fill->Progress(), 1.0f);
        // Looks at the water as it shows, in addition to the progress number, so a fill that
        // counts up without moving the water is caught.
        EXPECT_NEAR(water->localScale().y, 0.36f, 0.01f) << "the fill state played to its end";
        // The rotation is compared only after the rotator has switched itself off, since the
        // handle is still on its way back until then.
        EXPECT_TRUE(FramesUntil([&] { return !handle->Enable(); }, 120)) << "the handle winds back and stops";
        EXPECT_LT(AngleBetween(turning->transform().localRotation(), handleStart), 0.5f);

        Engine::GameObject* mop = root.FindChild("Props/Mop");
        Engine::Transform* slot = &root.FindChild("Props/Bucket/MopSlot")->transform();
        ASSERT_TRUE(mop);
        TapStep(level, 1);
        if (HasFatalFailure()) return;
        // The mop has to reach the slot and also become its child, as the box did with the shelf.
        EXPECT_TRUE(FramesUntil([&] { return Near(mop->transform().position(), slot->position()); }, 120))
            << "the mop hops into the bucket";
        EXPECT_EQ(mop->transform().parent(), slot);
        ExpectWon(level);
    }

    // First a press out of turn, which must leave the level as it was, then the three buttons in
    // order, and last the drum from its start to its stop.
    void PlayWasher(Game::TaskGroupLevel& level) {
        Engine::GameObject& root = level.gameObject();
        // These names build the object paths: Power stands for Props/Washer/PowerButton and
        // Props/Washer/PowerLedOn. Their order is the order of the steps.
        const char* buttons[] = {"Power", "Warm", "Start"};
        Engine::GameObject* still = root.FindChild("Props/Washer/Door/LaundryStill");
        Engine::GameObject* spin = root.FindChild("Props/Washer/Door/LaundrySpin");
        ASSERT_TRUE(still && spin);
        auto* drum = spin->GetComponent<Game::Rotator>();
        ASSERT_NE(drum, nullptr);
        const Engine::Quaternion drumStart = spin->transform().localRotation();
        // Finds the scaler of a button by its short name, anew on each call.
        auto scaler = [&](const char* name) {
            return root.FindChild(std::string("Props/Washer/") + name + "Button")->GetComponent<Game::Scaler>();
        };
        EXPECT_TRUE(FramesUntil([&] { return scaler("Power")->m_enableAutoPunchScale; }, 120))
            << "the first button bounces to be noticed";

        // A button out of turn buzzes and changes nothing.
        auto* buzz = root.FindChild("Buzz")->GetComponent<Engine::ParticleSystem>();
        // A separate object beside the real Start button, so pressing it tests the wrong turn
        // without touching the button of the last step.
        auto* wrong = root.FindChild("Decoys/StartDecoy")->GetComponent<Game::WorldButton>();
        ASSERT_TRUE(buzz && wrong);
        // Has to be asked before the tap; otherwise the check after it would not show that the tap
        // started the effect.
        EXPECT_FALSE(buzz->isPlaying());
        Tap(*wrong);
        EXPECT_TRUE(buzz->isPlaying()) << "the wrong press is answered";
        // Three signs that nothing happened: the step is the same, no switch is pending and the
        // Start light is still off.
        EXPECT_EQ(level.m_currentStateIndex, 0);
        EXPECT_FALSE(level.m_isDelayTime);
        EXPECT_FALSE(root.FindChild("Props/Washer/StartLedOn")->activeSelf());

        for (int i = 0; i < 3; ++i) {
            TapStep(level, i);
            if (HasFatalFailure()) return;
            const std::string name = buttons[i];
            EXPECT_TRUE(root.FindChild("Props/Washer/" + name + "LedOn")->activeSelf()) << name << " lights up";
            EXPECT_FALSE(scaler(buttons[i])->m_enableAutoPunchScale);
            // The last button has no next one to bounce.
            if (i < 2) {
                EXPECT_TRUE(scaler(buttons[i + 1])->m_enableAutoPunchScale) << "the next button bounces";
            }
        }
        EXPECT_TRUE(spin->activeInHierarchy()) << "the drum turns";
        EXPECT_FALSE(still->activeSelf());
        // Ten frames give the drum time to turn far enough to be told from its starting rotation.
        Frames(10);
        EXPECT_GT(AngleBetween(spin->transform().localRotation(), drumStart), 5.0f);
        ExpectWon(level);
        // The drum goes on turning after the win, so it has its own wait. Once stopped it has to
        // be back within half a degree of where it began.
        EXPECT_TRUE(FramesUntil([&] { return !drum->Enable(); }, 240)) << "the drum winds down a while after the win";
        EXPECT_LT(AngleBetween(spin->transform().localRotation(), drumStart), 0.5f);
    }

    // Google Test makes a new fixture object for each test, so the tally starts empty and does not
    // carry over.
    std::set<std::string> kinds;  // the motion helpers and button modes the sub-levels use
};

TEST_F(WorkshopLevelsScenarioTest, TheWorkshopLevelsComeTogetherAndComeRoundAgain) {
    // Levels authored by others may come first or follow; the workshop's pair comes together.
    const int shelf = ShippedLevelIndex(kShelfLevel);
    // The check is on the distance between the two, not on their place in the catalogue; the long
    // test below counts on it when it goes from one to the next.
    EXPECT_EQ(ShippedLevelIndex(kLaundryLevel), shelf + 1);
    StartGameAt(shelf);
    for (std::size_t l = 0; l < kWorkshopSubLevels.size(); ++l) {
        const auto& level = config->LevelsConfig().GetLevelConfig(shelf + static_cast<int>(l));
        std::vector<std::string> ids;
        // Collected into a plain list so that a difference in number, name or order shows in a
        // single comparison.
        for (const auto& sub : level.SubLevels) ids.push_back(sub.SubLevelId);
        EXPECT_EQ(ids, kWorkshopSubLevels[l]);
        EXPECT_TRUE(level.RepeatLevel) << "replayed once the catalogue is exhausted";
    }
}

// One unbroken run over three sub-levels. The game is started once, and the second level is
// reached through the continue button, so the flow between levels is tested along with the play.
TEST_F(WorkshopLevelsScenarioTest, BothWorkshopLevelsArePlayedByTapsAndHoldsAndTheMotionHelpersDoTheirPart) {
    const int first = ShippedLevelIndex(kShelfLevel);
    StartGameAt(first);

    Game::TaskGroupLevel* shelf = RunToSubLevel<Game::TaskGroupLevel>(first, 0);
    ASSERT_NE(shelf, nullptr);
    // The order of these three calls matters: the parts are checked untouched, the view has to
    // stand still before aiming, and only then is anything pressed.
    CheckParts(*shelf);
    WaitForTheView(*shelf);
    PlayShelf(*shelf);
    if (HasFatalFailure()) return;

    Game::TaskGroupLevel* bucket = RunToSubLevel<Game::TaskGroupLevel>(first, 1);
    ASSERT_NE(bucket, nullptr);
    CheckParts(*bucket);
    WaitForTheView(*bucket);
    PlayBucket(*bucket);
    if (HasFatalFailure()) return;
    // The first level is over only after its second sub-level, so there is no complete panel
    // between the shelf and the bucket.
    ContinueFromTheCompletePanel();
    if (HasFatalFailure()) return;

    // No new start here: the tap on the continue button has to have led to this level.
    Game::TaskGroupLevel* washer = RunToSubLevel<Game::TaskGroupLevel>(first + 1, 0);
    ASSERT_NE(washer, nullptr);
    CheckParts(*washer);
    WaitForTheView(*washer);
    PlayWasher(*washer);
    if (HasFatalFailure()) return;
    ContinueFromTheCompletePanel();
    if (HasFatalFailure()) return;
    // Both conditions are asked for in the same frame: the state could be a sub-level start of the
    // level just left, and the index alone would not show that the next one is running.
    EXPECT_TRUE(FramesUntil([&] { return State() == "SubLevelStart" && progress->Data().CurrentLevelIndex.Value() == first + 2; }))
        << "the next level starts";

    const std::set<std::string> everyKind = {"Mover", "Rotator", "Scaler", "Spawner", "ProgressAnimator", "Nail",
                                             "WorldButton click", "WorldButton hold"};
    // Equality works both ways: a helper that no sub-level uses any more fails it, and so does a
    // kind missing from this list.
    EXPECT_EQ(kinds, everyKind) << "each motion helper and both button modes are used";
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u) << LogText();
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u) << LogText();
}

}  // namespace
}  // namespace Tests::WorkshopScenario
