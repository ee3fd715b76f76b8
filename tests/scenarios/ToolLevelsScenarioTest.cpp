/*
 * Plays the shaving, injection, tweezers and throwing sub-levels of the shipped game through to
 * the end, with queued pointer events as the only input. Each test finds its level by id, starts
 * the game there and hands each running sub-level to one of four players: Shave, Inject, PullOut
 * or Throw. A player first checks the common start through ExpectStarted, then sends touches and
 * reads the game's own objects to judge the result. A fatal assertion leaves only the helper it
 * stands in, so callers ask HasFatalFailure before going on. Every test closes with the complete
 * panel and then a check of the log.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/ScreenLocator.h"
#include "autoplay/ThrowPlayer.h"
#include "engine/anim/Animator.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Math.h"
#include "engine/input/InputEvent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/camera/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game_flow/LevelsConfig.h"
#include "level_play/CameraData.h"
#include "level_play/CompletePanel.h"
#include "level_play/GamePanel.h"
#include "level_play/ICameraManager.h"
#include "level_play/TutorialManager.h"
#include "level_play/TutorialType.h"
#include "meta/ui/UIManager.h"
#include "meta/ui/UIPanels.h"
#include "minigames/lighting/LightSettings.h"
#include "minigames/lighting/VignetteRenderer.h"
#include "minigames/throwing/Throwable.h"
#include "minigames/throwing/ThrowLevel.h"
#include "minigames/throwing/TrajectoryAim.h"
#include "minigames/tools/Injection.h"
#include "minigames/tools/InjectionLevel.h"
#include "minigames/tools/Pincette.h"
#include "minigames/tools/PincetteTarget.h"
#include "minigames/tools/Razor.h"
#include "minigames/tools/RazorLevel.h"
#include "minigames/tools/TakeOutLevel.h"
#include "support/ShippedCatalogue.h"
#include "support/ShippedGameFixture.h"

namespace Tests::ToolLevelsScenario {
namespace {

namespace Core = Zarvo::Meta::Core;
using Engine::Vector2;
using Engine::Vector3;

// The shipped game, headless at 1080 x 1920, with the hand-tool and throwing chores played by touches in
// the input queue only, aimed at where things show through the main camera, as a tester plays them.
class ToolLevelsScenarioTest : public ShippedGameFixture {
protected:
    // All four pointers have to be set, because the helpers below dereference the cameras and the
    // tutorials without checking them again.
    bool GameSceneReady() const override { return graph && loader && tutorials && cameras; }

    // Looked up anew on each call, so no test holds on to a camera of its own.
    Engine::Camera& MainCamera() const { return *cameras->Camera(); }
    // The depth is dropped, so the result alone does not tell whether the point lies in front of
    // the camera.
    Vector2 OnScreen(Vector3 world) const {
        const Vector3 p = MainCamera().WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // Clamping matters for strokes and pulls whose computed ends may lie past the screen edge:
    // Shave, for one, starts 40 pixels outside the hair's box.
    void Down(Vector2 at) { Touch(Engine::InputEvent::PointerDown(Game::ScreenLocator::ClampToScreen(at))); }
    void Move(Vector2 at) { Touch(Engine::InputEvent::PointerMove(Game::ScreenLocator::ClampToScreen(at))); }
    void Up(Vector2 at) { Touch(Engine::InputEvent::PointerUp(Game::ScreenLocator::ClampToScreen(at))); }
    // One event is one frame. PullOut relies on this when it turns its count of moves into
    // seconds, so a second Frame here would upset its timing check.
    void Touch(const Engine::InputEvent& event) {
        headless->Enqueue(event);
        app->Frame();
    }

    // The tutorial type serves as the index into the hint list, so the list has to keep the order
    // of the enum. An entry without an object counts as not shown.
    bool HintShown(Game::TutorialType type) const {
        const Engine::GameObject* hint = tutorials->m_tutorials.at(static_cast<std::size_t>(type)).Get();
        return hint && hint->activeInHierarchy();
    }

    // Task on the HUD, the camera at the chore's view, the look of the shipped chores.
    void ExpectStarted(Game::PuzzleLevelInfo& level) {
        SCOPED_TRACE(level.gameObject().name());
        EXPECT_FALSE(level.m_levelTask.empty());
        // Fatal, since the wait below reads the camera data in every frame.
        ASSERT_TRUE(level.m_cameraData);
        // Waiting here also keeps the players from aiming too early: they project world positions
        // through this camera, and a point taken during the glide would be stale a frame later.
        EXPECT_TRUE(FramesUntil([&] {
            return Engine::Distance(MainCamera().transform().position(), level.m_cameraData->TargetPosition()) < 0.01f;
        }, 240)) << "the camera glides to the chore's view";
        auto* hud = ui->TryGetPanel<Game::GamePanel>(Core::UIPanels::GamePanel);
        ASSERT_TRUE(hud && hud->m_taskText.Get());
        EXPECT_EQ(hud->m_taskText->text(), level.m_levelTask);
        const Engine::GameObject& root = level.gameObject();
        EXPECT_NE(root.GetComponentInChildren<Game::LightSettings>(true), nullptr);
        EXPECT_NE(root.GetComponentInChildren<Engine::DirectionalLight>(true), nullptr);
        const auto* vignette = root.GetComponentInChildren<Game::VignetteRenderer>(true);
        ASSERT_NE(vignette, nullptr);
        EXPECT_GT(vignette->transparency, 0.0f);
    }

    // Not fatal, so the checks after it still run. Callers pass a shorter limit where the win
    // should follow closely on their last action.
    void ExpectWon(Game::PuzzleLevelInfo& level, int limit = 240) {
        EXPECT_TRUE(FramesUntil([&] { return level.IsCompleted(); }, limit)) << level.gameObject().name() << " is won";
    }

    // Three waits in a fixed order: the panel is up in the right state, it has faded in, and the
    // tap has moved the flow on. It has to come after the last sub-level of a level, as the state
    // is not reached before.
    void ContinueFromTheCompletePanel() {
        ASSERT_TRUE(FramesUntil([&] { return State() == "LevelComplete" && ui->IsShow(Core::UIPanels::CompletePanel); }))
            << "state " << State() << "\n" << LogText();
        auto* panel = ui->TryGetPanel<Game::CompletePanel>(Core::UIPanels::CompletePanel);
        ASSERT_TRUE(panel && panel->m_continueButton.Get());
        const auto* group = panel->gameObject().GetComponent<Engine::CanvasGroup>();
        // The tap waits for full opacity. A panel without a canvas group has nothing to fade and
        // passes at once.
        ASSERT_TRUE(FramesUntil([&] { return !group || group->alpha() >= 1.0f; }, 240));
        Tap(panel->m_continueButton->gameObject());
        EXPECT_TRUE(FramesUntil([&] { return State() != "LevelComplete"; }, 30));
    }

    // Called last, so that it covers the whole run. Warnings fail the test as well as errors, and
    // the log text is printed with either.
    void ExpectNoProblemsLogged() {
        EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u) << LogText();
        EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u) << LogText();
    }

    // ---- shaving --------------------------------------------------------------------------------

    // The screen box around the hair still standing; empty once none is.
    std::optional<Engine::Rect> HairOnScreen(const Game::RazorLevel& level) const {
        // Left unset until the first hair is found, which then gives the starting box. Starting
        // from a box at the origin instead would stretch the result to take in the origin.
        std::optional<Engine::Bounds> all;
        const Engine::Transform* parent = level.m_parentHair.Get();
        // Without a parent the loop does not run and the result is empty, as it is when no hair
        // stands.
        for (std::size_t i = 0; parent && i < parent->childCount(); ++i) {
            const Engine::GameObject& hair = parent->gameObject().child(i);
            // Hair that is gone is inactive and no longer counts, so the box shrinks from pass to
            // pass. Once the parent itself is switched off, no child is active in the hierarchy
            // and the box is empty.
            if (!hair.activeInHierarchy()) continue;
            // The collider is used unchecked here; Shave asserts that each hair has one before it
            // first calls this.
            const Engine::Bounds b = hair.GetComponent<Engine::Collider>()->bounds();
            if (all) {
                all->Encapsulate(b);
            } else {
                all = b;
            }
        }
        if (!all) return std::nullopt;
        return Game::ScreenLocator::RectOf(*all, MainCamera());
    }

    // Checks the razor and the hair as authored, then sweeps the finger over the remaining hair in
    // rows until the level is won, and last looks at what was seen on the way.
    void Shave(Game::RazorLevel& level) {
        ExpectStarted(level);
        if (HasFatalFailure()) return;
        Game::Razor* razor = level.m_razor.Get();
        ASSERT_NE(razor, nullptr);
        const auto* blade = razor->GetComponent<Engine::Collider>();
        const auto* body = razor->GetComponent<Engine::Rigidbody>();
        ASSERT_TRUE(blade && blade->isTrigger() && body && body->isKinematic()) << "a trigger on a kinematic body";
        Engine::Transform* parent = level.m_parentHair.Get();
        ASSERT_TRUE(parent && parent->childCount() >= 20u);
        int pieces = 0;
        // The setup is checked hair by hair, since a hair on a layer outside the razor's mask
        // would make the strokes fail later with a far less telling message.
        for (std::size_t i = 0; i < parent->childCount(); ++i) {
            const Engine::GameObject& hair = parent->gameObject().child(i);
            EXPECT_TRUE(razor->m_interactiveLayer.Contains(hair.layer())) << hair.name();
            ASSERT_NE(hair.GetComponent<Engine::Collider>(), nullptr) << hair.name();
            pieces += static_cast<int>(hair.childCount());
        }
        EXPECT_GT(pieces, 0) << "some hair comes off in pieces";
        EXPECT_TRUE(HintShown(Game::TutorialType::Drag));

        // Strokes along the screen's rows over what is left, a row a few pixels apart, each its own press.
        bool clipped = false;
        // Both flags latch: one frame in which it holds is enough, and later frames cannot clear
        // it.
        bool followed = false;
        // Each pass measures the remaining hair afresh. Forty passes bound the loop, so a razor
        // that cuts nothing ends in a failed win check and not in an endless run.
        for (int pass = 0; pass < 40 && !level.IsCompleted(); ++pass) {
            const std::optional<Engine::Rect> hair = HairOnScreen(level);
            if (!hair) break;
            const float rowStep = 24.0f;
            bool leftToRight = pass % 2 == 0;
            for (float y = hair->yMin() - 20.0f + (pass % 3) * 8.0f; y <= hair->yMax() + 20.0f && !level.IsCompleted();
                 y += rowStep) {
                // The stroke begins and ends 40 pixels outside the box, so hair at its very edge
                // is crossed completely.
                const float from = leftToRight ? hair->xMin() - 40.0f : hair->xMax() + 40.0f;
                const float to = leftToRight ? hair->xMax() + 40.0f : hair->xMin() - 40.0f;
                Down({from, y});
                // Moves are about 12 pixels long. Hair 400 pixels wide gives a stroke of 480
                // pixels and 40 moves; a very short stroke still gets two.
                const int steps = std::max(2, static_cast<int>(std::abs(to - from) / 12.0f));
                for (int s = 1; s <= steps; ++s) {
                    Move({from + (to - from) * static_cast<float>(s) / static_cast<float>(steps), y});
                    clipped = clipped || razor->m_bigParticles.front()->isPlaying();
                    // The razor's position is projected back to the screen and compared with the
                    // finger's point for the same step, with less than 4 pixels allowed between
                    // them.
                    followed = followed || glm::distance(OnScreen(razor->transform().position()),
                                                         Vector2(from + (to - from) * s / steps, y)) < 4.0f;
                }
                Up({to, y});
                // Turning round after each row keeps the next press on the side where the last
                // stroke ended.
                leftToRight = !leftToRight;
            }
        }
        ExpectWon(level, 60);
        EXPECT_TRUE(followed) << "the razor stayed under the finger";
        EXPECT_TRUE(clipped) << "cut pieces showed clippings";
        EXPECT_FALSE(parent->gameObject().activeSelf()) << "the rest of the hair vanished at the target share";
        EXPECT_FALSE(level.IsTutorialShowed());
    }

    // ---- injection ------------------------------------------------------------------------------

    void Inject(Game::InjectionLevel& level) {
        // For each point in turn: wait for the syringe to arrive, press briefly, lift and see it
        // hold, then press until it is done.
        ExpectStarted(level);
        if (HasFatalFailure()) return;
        auto* syringe = level.gameObject().GetComponentInChildren<Game::Injection>();
        ASSERT_NE(syringe, nullptr);
        Engine::Animator* animator = syringe->m_animator.Get();
        ASSERT_NE(animator, nullptr);
        ASSERT_GE(level.m_targetTransforms.size(), 3u);
        for (std::size_t point = 0; point < level.m_targetTransforms.size(); ++point) {
            SCOPED_TRACE("point " + std::to_string(point + 1));
            const Engine::Transform* target = level.m_targetTransforms[point].Get();
            ASSERT_NE(target, nullptr);
            // Both conditions are needed. A syringe at rest on the previous point is not moving
            // either, and one passing over the target has not landed.
            ASSERT_TRUE(FramesUntil([&] {
                return !syringe->IsMoving() && Engine::Distance(syringe->transform().position(), target->position()) < 0.01f;
            }, 180)) << "the syringe lands on the point";
            EXPECT_TRUE(FramesUntil([&] { return HintShown(Game::TutorialType::Tap); }, 30)) << "the press hint shows";
            // Taken again for every point, because the syringe has moved since the last one.
            const auto at = Game::ScreenLocator::TapPointOf(*syringe->GetComponent<Engine::Collider>(), MainCamera());
            ASSERT_TRUE(at) << "the syringe shows to be pressed";
            Down(*at);
            EXPECT_GT(animator->GetFloat("Speed"), 0.0f) << "the press runs the injection";
            // Read after the frame of the press, and the next value after the frame of the lift.
            // The animation time may grow between the two, but from the lift on it has to stand
            // still.
            const float started = animator->GetCurrentAnimatorStateInfo().normalizedTime;
            Up(*at);
            const float lifted = animator->GetCurrentAnimatorStateInfo().normalizedTime;
            app->Frame();
            app->Frame();
            // Exact equality is meant: a held animation is not advanced at all, so there is no
            // rounding to allow for.
            EXPECT_EQ(animator->GetCurrentAnimatorStateInfo().normalizedTime, lifted) << "it holds while lifted";
            EXPECT_GE(lifted, started);
            Down(*at);
            // An injection ends in one of two ways: the syringe sets off for the next point or, at
            // the last one, the level completes. The outcome is kept in a variable so that the
            // finger is lifted before a failure leaves the helper.
            const bool done = FramesUntil([&] { return syringe->IsMoving() || level.IsCompleted(); }, 240);
            Up(*at);
            ASSERT_TRUE(done) << "holding on finishes the injection";
        }
        ExpectWon(level, 30);
        int plasters = 0;
        for (const Engine::Transform* t : level.gameObject().GetComponentsInChildren<Engine::Transform>()) {
            // The container named Plasters begins with the same word, so the parent's name is
            // checked too; only objects directly below the container are counted.
            if (t->gameObject().name().rfind("Plaster", 0) == 0 && t->parent() &&
                t->parent()->gameObject().name() == "Plasters") {
                ++plasters;
            }
        }
        EXPECT_EQ(static_cast<std::size_t>(plasters), level.m_targetTransforms.size()) << "a plaster on every point";
    }

    // ---- tweezers -------------------------------------------------------------------------------

    void PullOut(Game::TakeOutLevel& level) {
        // Goes through the targets in order. Each has to be gripped and in view, has to resist a
        // still finger, and has to come out after enough movement.
        ExpectStarted(level);
        if (HasFatalFailure()) return;
        Game::Pincette* tweezers = level.m_pincette.Get();
        ASSERT_NE(tweezers, nullptr);
        ASSERT_FALSE(level.m_pincetteTargets.empty());
        // The first target is seen from the level's own view, so three targets go with two further
        // views.
        EXPECT_EQ(level.m_camerasData.size() + 1, level.m_pincetteTargets.size()) << "a view for every later target";
        EXPECT_TRUE(HintShown(Game::TutorialType::Drag));
        // A fixed spot on the screen, not aimed at the target: the movement of the finger does the
        // pulling, not its place.
        const Vector2 press{540.0f, 560.0f};
        for (std::size_t i = 0; i < level.m_pincetteTargets.size(); ++i) {
            SCOPED_TRACE("target " + std::to_string(i + 1));
            Game::PincetteTarget* target = level.m_pincetteTargets[i].Get();
            ASSERT_NE(target, nullptr);
            ASSERT_TRUE(FramesUntil([&] { return tweezers->IsGripping() && tweezers->CurrentTarget() == target; }, 120))
                << "the tweezers grip it";
            // Taken before the press, as the reference for both the resting check and the length
            // of the pull.
            const Vector3 grip = target->transform().position();
            if (i > 0) {
                EXPECT_TRUE(FramesUntil([&] {
                    // The views start with the second target, so target i uses view i - 1.
                    return Engine::Distance(MainCamera().transform().position(),
                                            level.m_camerasData[i - 1]->TargetPosition()) < 0.01f;
                }, 120)) << "the camera shows it";
            }
            Down(press);
            // The finger is down but no move events are sent, so these frames show that time alone
            // pulls nothing.
            for (int still = 0; still < 30; ++still) app->Frame();
            EXPECT_LT(Engine::Distance(target->transform().position(), grip), 0.05f) << "a finger held still pulls nothing";
            int frames = 0;
            // The count of removed targets equals i until this one is out. The limit of 720 frames
            // is twelve seconds at 60 frames a second.
            while (level.RemovedTargets() <= static_cast<int>(i) && frames < 60 * 12) {
                // The finger jumps between 60 pixels right and 60 left while its height steps from
                // 0 to -70 over eight frames, so no two moves in a row share a position and every
                // frame counts as movement.
                Move(press + Vector2(frames % 2 == 0 ? 60.0f : -60.0f, static_cast<float>(frames % 8) * -10.0f));
                ++frames;
            }
            Up(press);
            EXPECT_EQ(level.RemovedTargets(), static_cast<int>(i) + 1) << "wiggling pulls it out";
            // Each move took one frame, so frames / 60 is the time spent moving. For a take-out
            // time of 2 seconds, about 108 to 132 frames would pass.
            EXPECT_NEAR(static_cast<float>(frames) / 60.0f, target->TakeOutTime(), 0.2f)
                << "after about its take-out time of moving";
            // The direction is subtracted: it points from the end of the path back to the grip,
            // and its length is the distance travelled.
            EXPECT_LT(Engine::Distance(target->transform().position(), grip - target->TakeOutDirection()), 0.02f)
                << "out along its path";
            EXPECT_NE(target->transform().parent(), &tweezers->transform()) << "and let go";
        }
        ExpectWon(level, 30);
        EXPECT_FALSE(tweezers->gameObject().activeSelf());
        // The move to the dish may still be going on after the win, so every target gets its own
        // wait. The parent's name only has to begin with Slot.
        for (const auto& target : level.m_pincetteTargets) {
            EXPECT_TRUE(FramesUntil([&] { return target->transform().parent()->gameObject().name().rfind("Slot", 0) == 0; }, 90))
                << target->gameObject().name() << " ends up on the dish";
        }
    }

    // ---- throwing -------------------------------------------------------------------------------

    std::vector<Vector3> Dots(const Game::ThrowLevel& level) const {
        // Gives the positions of the dots that are showing, in path order. The result is empty
        // when no path is drawn or when the level aims in some other way.
        std::vector<Vector3> dots;
        const auto* aim = dynamic_cast<const Game::TrajectoryAim*>(level.m_aim.Get());
        if (!aim) return dots;
        for (const auto& dot : aim->Points()) {
            if (dot && dot->activeInHierarchy()) dots.push_back(dot->transform().position());
        }
        return dots;
    }

    // Tries a grid of pulls with the finger kept down, remembers the one whose drawn path passes
    // nearest the target, then returns to it and lets go.
    void Throw(Game::ThrowLevel& level) {
        ExpectStarted(level);
        if (HasFatalFailure()) return;
        Game::Throwable* ball = level.m_throwable.Get();
        ASSERT_TRUE(ball && level.m_target.Get());
        EXPECT_TRUE(ball->IsHeld());
        EXPECT_TRUE(HintShown(Game::TutorialType::Drop));
        const Vector3 aimAt = level.m_target->GetComponent<Engine::Collider>()->bounds().center;
        // Pull back, watch the dotted path for each pull, and let go at the pull whose dots pass nearest.
        const Vector2 press{540.0f, 1150.0f};
        Down(press);
        Vector2 best{0.0f};
        // Starts at infinity so that the first finite miss is taken. The comparison is strict, so
        // the earlier of two equal pulls stays.
        float bestMiss = std::numeric_limits<float>::infinity();
        int most = 0;
        // 21 distances by 21 sideways offsets make 441 pulls of one frame each. Nothing is thrown
        // meanwhile, because the finger is not lifted.
        for (float down = 120.0f; down <= 720.0f; down += 30.0f) {
            for (float side = -300.0f; side <= 300.0f; side += 30.0f) {
                Move(press + Vector2(side, -down));
                const std::vector<Vector3> dots = Dots(level);
                most = std::max(most, static_cast<int>(dots.size()));
                const float miss = Game::ThrowPlayer::Miss(ball->transform().position(), dots, aimAt);
                if (miss < bestMiss) {
                    bestMiss = miss;
                    best = Vector2(side, -down);
                }
            }
        }
        EXPECT_GT(most, 5) << "the pull draws a dotted path";
        EXPECT_LT(bestMiss, 0.25f) << "some pull's path passes through the target";
        // The search ends on its last pull, not its best one, so the finger has to go back before
        // the lift.
        Move(press + best);
        Up(press + best);
        EXPECT_FALSE(ball->IsHeld()) << "the lift throws";
        EXPECT_TRUE(Dots(level).empty()) << "and the path goes";
        ASSERT_TRUE(FramesUntil([&] { return level.HasHit(); }, 180)) << "it lands";
        Engine::GameObject* burst = level.gameObject().FindChild("ThrowHit");
        ASSERT_NE(burst, nullptr) << "the target was hit: the burst shows there";
        // Only the ground plane is compared: x and z go into the two components, and the height of
        // the burst is left out.
        EXPECT_LT(glm::distance(Vector2(burst->transform().position().x, burst->transform().position().z),
                                Vector2(aimAt.x, aimAt.z)), 0.6f);
        // Has to be checked directly after the hit, before ExpectWon lets further frames run.
        EXPECT_FALSE(level.IsCompleted()) << "the end waits a moment";
        ExpectWon(level, 60);
    }
};

// Both sub-levels are shaved with the same player. The complete panel is awaited only after the
// second, since it closes the level and not a sub-level.
TEST_F(ToolLevelsScenarioTest, BothLegAndBackAreShavedByRazorStrokes) {
    const int index = ShippedLevelIndex("shave_day");
    StartGameAt(index);
    for (int sub = 0; sub < 2; ++sub) {
        auto* level = RunToSubLevel<Game::RazorLevel>(index, sub);
        ASSERT_NE(level, nullptr);
        Shave(*level);
        if (HasFatalFailure()) return;
    }
    ContinueFromTheCompletePanel();
    ExpectNoProblemsLogged();
}

// Two different chores in one level: the syringe sub-level has to be won before the tweezers one
// can be reached.
TEST_F(ToolLevelsScenarioTest, FluShotsByHoldingTheSyringeThenSplintersByWigglingTheTweezers) {
    const int index = ShippedLevelIndex("clinic");
    StartGameAt(index);
    auto* shots = RunToSubLevel<Game::InjectionLevel>(index, 0);
    ASSERT_NE(shots, nullptr);
    Inject(*shots);
    if (HasFatalFailure()) return;
    auto* splinters = RunToSubLevel<Game::TakeOutLevel>(index, 1);
    ASSERT_NE(splinters, nullptr);
    PullOut(*splinters);
    if (HasFatalFailure()) return;
    ContinueFromTheCompletePanel();
    ExpectNoProblemsLogged();
}

// The same player as for the splinters; the camera following is checked inside it, from the second
// target on.
TEST_F(ToolLevelsScenarioTest, TheWobblyTeethComeOutOneAfterTheOtherWithTheCameraFollowing) {
    const int index = ShippedLevelIndex("dentist");
    StartGameAt(index);
    auto* teeth = RunToSubLevel<Game::TakeOutLevel>(index, 0);
    ASSERT_NE(teeth, nullptr);
    PullOut(*teeth);
    if (HasFatalFailure()) return;
    ContinueFromTheCompletePanel();
    ExpectNoProblemsLogged();
}

// Both throws go through the same search, so neither depends on a pull written down beforehand.
TEST_F(ToolLevelsScenarioTest, ThePaperBallAndTheSockAreThrownInByPullingBackAlongTheShownPath) {
    const int index = ShippedLevelIndex("target_practice");
    StartGameAt(index);
    for (int sub = 0; sub < 2; ++sub) {
        auto* level = RunToSubLevel<Game::ThrowLevel>(index, sub);
        ASSERT_NE(level, nullptr);
        Throw(*level);
        if (HasFatalFailure()) return;
    }
    ContinueFromTheCompletePanel();
    ExpectNoProblemsLogged();
}

}  // namespace
}  // namespace Tests::ToolLevelsScenario
