/*
 * Drives the razor, syringe and tweezers, and the levels built around them, through contacts,
 * presses and drags made by hand, then checks the outcome after a known number of frames.
 * ToolChoresTest adds a FakeInput and builders for hairs, razors and an animator controller to the
 * sub-level fixture; TweezersTest extends it with tweezers, targets and a wiggling finger.
 * Components are wired by assigning their fields before Initialize or activation, because the
 * tested code reads them from there on. Waits are counted in frames at 60 a second, usually with
 * slack over the configured duration.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/LayerMask.h"
#include "engine/core/LogCapture.h"
#include "engine/runtime/Time.h"
#include "engine/camera/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "minigames/interactables/Mover.h"
#include "minigames/tools/Injection.h"
#include "minigames/tools/InjectionLevel.h"
#include "minigames/tools/Pincette.h"
#include "minigames/tools/PincetteTarget.h"
#include "minigames/tools/Razor.h"
#include "minigames/tools/RazorLevel.h"
#include "minigames/tools/TakeOutLevel.h"
#include "minigames/tools/VectorsExtensions.h"
#include "tests/level_play/SubLevelFixture.h"
#include "tests/minigames/tools/FakeInput.h"

using Engine::Vector2;
using Engine::Vector3;

namespace ToolsTests {
namespace {

// Hair puts objects on this layer and MakeRazor builds its mask from it; the two must agree or the
// razor ignores every test hair.
constexpr int kHairLayer = 13;

bool Near(Vector3 a, Vector3 b, float tolerance = 1e-3f) { return Engine::Distance(a, b) < tolerance; }

// The syringe's presses reach it through the engine's pointer callbacks; the test calls them as the
// input dispatch would.
class PressableInjection : public Game::Injection {
public:
    void Press() { OnMouseDown(); }
    void Lift() { OnMouseUp(); }
};

// The sub-level services, plus a finger the test moves by hand.
class ToolChoresTest : public LevelPlayTests::SubLevelFixture {
protected:
    void SetUp() override {
        SubLevelFixture::SetUp();
        // A fatal failure inside the base SetUp returns only from that function, so without this
        // check the lines below would run on services that may not have been built.
        if (HasFatalFailure()) return;
        finger = &Create("Finger").AddComponent<FakeInput>();
        // Must be bound before MakeTweezers runs, since that injects the tweezers from this same
        // container.
        project->container().BindInstance<Game::IInputManager>(*finger);
    }

    // A hair on the hair layer with `pieces` pieces as its children.
    Engine::GameObject& Hair(const std::string& name, int pieces, Engine::GameObject* parent = nullptr) {
        Engine::GameObject& hair = Create(name, parent);
        hair.SetLayer(kHairLayer);
        // Pieces are added in order, and the razor cuts from the first child on, so child(0) is
        // the first to go.
        for (int i = 0; i < pieces; ++i) Create(name + "Piece" + std::to_string(i), &hair);
        return hair;
    }

    // Cuts only kHairLayer and has one burst for a cut piece (big) and one for the hair itself
    // (small). hairsRemoved counts OnEnterHair, which is raised when a whole hair goes and not for
    // its pieces.
    Game::Razor& MakeRazor() {
        Engine::GameObject& object = Create("Razor");
        auto& razor = object.AddComponent<Game::Razor>();
        razor.m_interactiveLayer = Engine::LayerMask::Of(kHairLayer);
        big = &Particles("Big", object);
        small = &Particles("Small", object);
        razor.m_bigParticles = {big};
        razor.m_smalParticles = {small};
        razor.OnEnterHair.Add([this] { ++hairsRemoved; });
        return razor;
    }

    // A burst that waits to be played, as the razor's are.
    Engine::ParticleSystem& Particles(const std::string& name, Engine::GameObject& parent) {
        Engine::GameObject& object = Create(name, &parent);
        // The object stays inactive until play-on-awake is off; otherwise adding the component
        // could start the burst, and isPlaying would no longer show what the razor did.
        object.SetActive(false);
        auto& particles = object.AddComponent<Engine::ParticleSystem>();
        particles.SetPlayOnAwake(false);
        object.SetActive(true);
        return particles;
    }

    // One state whose playback speed is the float "Speed", which starts at 0. The syringe can
    // therefore start and hold its animation just by writing that parameter, and normalizedTime
    // shows whether it ran.
    std::shared_ptr<const Engine::AnimatorController> SpeedController() {
        std::vector<std::string> errors;
        auto controller = Engine::AnimatorController::Parse(
            R"({"parameters": [{"name": "Speed", "type": "float"}],
                "layers": [{"name": "Base", "states": [{"name": "Inject", "speedParameter": "Speed"}]}]})",
            "Syringe.controller.json", errors);
        EXPECT_TRUE(errors.empty()) << ::testing::PrintToString(errors);
        return controller;
    }

    FakeInput* finger = nullptr;
    Engine::ParticleSystem* big = nullptr;
    Engine::ParticleSystem* small = nullptr;
    int hairsRemoved = 0;
};

TEST_F(ToolChoresTest, AHairOfTwoPiecesTakesThreeContactsAndOnlyHairIsCut) {
    Game::Razor& razor = MakeRazor();
    Engine::GameObject& hair = Hair("Hair", 2);
    Engine::GameObject& tip = hair.child(0);
    Engine::GameObject& middle = hair.child(1);

    razor.OnEnter(hair);
    EXPECT_TRUE(tip.IsPendingDestroy()) << "the first child goes first";
    EXPECT_TRUE(big->isPlaying()) << "a piece cut shows clippings";
    EXPECT_FALSE(small->isPlaying());
    // Destruction is deferred, so the cut piece remains a child until a frame has run; after it,
    // the middle piece is the only child left.
    Frames(1);
    ASSERT_EQ(hair.childCount(), 1u);
    razor.OnEnter(hair);
    EXPECT_TRUE(middle.IsPendingDestroy());
    EXPECT_EQ(hairsRemoved, 0);
    Frames(1);
    razor.OnEnter(hair);
    EXPECT_FALSE(hair.activeSelf()) << "the bare hair itself goes";
    EXPECT_TRUE(small->isPlaying());
    EXPECT_EQ(hairsRemoved, 1);
    // Counts contacts that cut something, not whole hairs: two pieces plus the bare hair make 3,
    // while hairsRemoved is 1.
    EXPECT_EQ(razor.ShavedHairs(), 3);

    Engine::GameObject& skin = Create("Skin");
    Create("Mole", &skin);
    razor.OnEnter(skin);
    EXPECT_TRUE(skin.activeSelf());
    EXPECT_EQ(skin.childCount(), 1u);
    EXPECT_FALSE(skin.child(0).IsPendingDestroy()) << "off the hair layer nothing is cut";
    EXPECT_EQ(razor.ShavedHairs(), 3) << "nor counted";

    // Two contacts on one hair in the same frame: the second cuts the next piece, not the one going.
    Engine::GameObject& thick = Hair("Thick", 2);
    razor.OnEnter(thick);
    razor.OnEnter(thick);
    EXPECT_TRUE(thick.child(0).IsPendingDestroy());
    EXPECT_TRUE(thick.child(1).IsPendingDestroy());
    // Both pieces are on their way out but still attached. The hair itself needs a third contact,
    // so it must not vanish with the second.
    EXPECT_TRUE(thick.activeSelf());
}

TEST_F(ToolChoresTest, AfterCapacityPlusOneContactsTheRazorRestsForAFrame) {
    Game::Razor& razor = MakeRazor();
    // With capacity 2 the count passes the limit on the third contact. That one still removes its
    // hair, the fourth is ignored, so hairsRemoved stops at 3 and hairs[3] stays active.
    razor.m_capacity = 2;
    std::vector<Engine::GameObject*> hairs;
    // No pieces, so a single contact removes a whole hair and hairsRemoved equals the number of
    // contacts handled.
    for (int i = 0; i < 6; ++i) hairs.push_back(&Hair("Hair" + std::to_string(i), 0));
    for (int i = 0; i < 4; ++i) razor.OnEnter(*hairs[static_cast<std::size_t>(i)]);
    EXPECT_EQ(hairsRemoved, 3) << "the contact that starts the rest is still handled; the next is not";
    EXPECT_TRUE(hairs[3]->activeSelf());
    EXPECT_FALSE(razor.IsRazorReloaded());
    Frames(2);
    EXPECT_TRUE(razor.IsRazorReloaded());
    // The rest ends by starting the count over, so the razor has its full capacity again.
    EXPECT_EQ(razor.ShavedHairs(), 0);
    razor.OnEnter(*hairs[4]);
    EXPECT_EQ(hairsRemoved, 4);
}

TEST_F(ToolChoresTest, TwentyHairsAtNinetyFivePercentAreWonOnTheNineteenthAndTheLastVanishesWithThem) {
    Game::RazorLevel& level = MakeLevel<Game::RazorLevel>();
    Game::Razor& razor = MakeRazor();
    Engine::GameObject& parent = Create("Hair");
    std::vector<Engine::GameObject*> hairs;
    for (int i = 0; i < 20; ++i) hairs.push_back(&Hair("Hair" + std::to_string(i), 0, &parent));
    // The level counts the children of this transform in Initialize, so the hairs have to be in
    // place before that call.
    level.m_parentHair = &parent.transform();
    level.m_razor = &razor;
    level.Initialize(nullptr);
    EXPECT_EQ(level.HairCount(), 20);
    EXPECT_TRUE(level.IsTutorialShowed());

    // No frame runs between these contacts, so all nineteen up to the winning one must be handled
    // before the razor would need a rest.
    for (int i = 0; i < 18; ++i) razor.OnEnter(*hairs[static_cast<std::size_t>(i)]);
    EXPECT_FALSE(level.IsCompleted()) << "18 of 20 is 90 %";
    EXPECT_FALSE(level.IsTutorialShowed()) << "the drag hint went with the first hair";
    // 19 of 20 is exactly 95 %, so the threshold is met by reaching it, not by passing it.
    razor.OnEnter(*hairs[18]);
    EXPECT_TRUE(level.IsCompleted());
    EXPECT_FALSE(parent.activeSelf()) << "the 20th vanishes with its parent";
    EXPECT_TRUE(hairs[19]->activeSelf()) << "it is only hidden with the parent";
    level.DeInitialize();
    razor.OnEnter(*hairs[19]);
    // HairCount is what remains: 20 - 19 = 1. Had the level still been listening, the contact
    // above would have brought it to 0.
    EXPECT_EQ(level.HairCount(), 1) << "after the level ends, the razor no longer reports to it";
}

TEST_F(ToolChoresTest, TheSyringeRunsItsAnimationOnlyWhilePressedOnceItHasLanded) {
    Engine::GameObject& object = Create("Syringe");
    auto& animator = object.AddComponent<Engine::Animator>();
    animator.SetController(SpeedController());
    auto& syringe = object.AddComponent<PressableInjection>();
    syringe.m_animator = &animator;
    syringe.m_speedInjection = 1.5f;
    Engine::GameObject& point = Create("Point");
    point.transform().SetPosition({1, 0, 2});
    point.transform().SetEulerAngles({0, 0, 30});
    Frames(1);

    syringe.Press();
    EXPECT_EQ(animator.GetFloat("Speed"), 0.0f) << "not placed yet";
    syringe.Lift();
    syringe.Move(&point.transform());
    // Two frames are enough for the move to have begun but not to have ended, so this press falls
    // in mid-flight.
    Frames(2);
    syringe.Press();
    EXPECT_EQ(animator.GetFloat("Speed"), 0.0f) << "travelling";
    syringe.Lift();
    // Presses count only after IsMoving turns false, so the test waits for the landing instead of
    // assuming how long the move takes.
    EXPECT_TRUE(FramesUntil([&] { return !syringe.IsMoving(); }, 60));
    EXPECT_TRUE(Near(object.transform().position(), point.transform().position()));
    EXPECT_LT(Engine::Distance(object.transform().eulerAngles(), {0, 0, 30}), 0.1f) << "turned to the point";

    syringe.Press();
    EXPECT_EQ(animator.GetFloat("Speed"), 1.5f);
    Frames(6);
    EXPECT_GT(animator.GetCurrentAnimatorStateInfo().normalizedTime, 0.1f) << "the injection plays";
    syringe.Lift();
    // Read right after the lift and compared exactly below: at speed 0 the time must not advance
    // at all, not even by a rounding step.
    const float held = animator.GetCurrentAnimatorStateInfo().normalizedTime;
    Frames(6);
    EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().normalizedTime, held) << "and holds when the finger lifts";

    // A finger still down when the syringe hops on does not inject at the next point.
    syringe.Press();
    // Move has to stop the animation itself, because no lift comes between the press and the hop.
    syringe.Move(&point.transform());
    EXPECT_EQ(animator.GetFloat("Speed"), 0.0f);

    int over = 0;
    syringe.OnInjectionIsOver.Add([&] { ++over; });
    syringe.CompleteInjection();
    EXPECT_EQ(over, 1);
}

TEST_F(ToolChoresTest, EachCheckSendsTheMoverToTheNextPointAndTheOneAfterTheLastWins) {
    Game::InjectionLevel& level = MakeLevel<Game::InjectionLevel>();
    Engine::GameObject& spot = Create("Spot");
    auto& mover = spot.AddComponent<Game::Mover>();
    // About 6 frames of travel, so the limit of 30 frames below leaves ample room.
    mover.m_duration = 0.1f;
    std::vector<Engine::Transform*> points;
    for (int i = 0; i < 3; ++i) {
        Engine::Transform& point = Create("Point" + std::to_string(i)).transform();
        point.SetPosition({static_cast<float>(i), 0, 1});
        points.push_back(&point);
        level.m_targetTransforms.emplace_back(&point);
    }
    level.m_mover = &mover;
    level.Initialize(nullptr);
    // Each call sends the mover to the point at the current index and then advances it: the first
    // call goes to point 0 and leaves the index at 1, the third goes to point 2 and leaves 3. With
    // the index at 3 there is no point left, so the fourth call completes the level.
    for (int i = 0; i < 3; ++i) {
        level.CheckFinishLevel();
        EXPECT_EQ(level.CurrentIndexTransform(), i + 1);
        EXPECT_TRUE(FramesUntil([&] { return Near(spot.transform().position(), points[static_cast<std::size_t>(i)]->position()); }, 30))
            << "point " << i;
        EXPECT_FALSE(level.IsCompleted());
    }
    level.CheckFinishLevel();
    EXPECT_TRUE(level.IsCompleted());
}

class TweezersTest : public ToolChoresTest {
protected:
    // Builds the tweezers under a holder, which gives a freed target a parent to be handed to. The
    // object is inactive while its fields are set and the input manager is injected, so that it is
    // complete when activation starts it.
    Game::Pincette& MakeTweezers() {
        Engine::GameObject& holder = Create("Holder");
        Engine::GameObject& object = Create("Tweezers", &holder);
        object.SetActive(false);
        auto& tweezers = object.AddComponent<Game::Pincette>();
        // Finger travel at which the lean is full: 50 units give 0.25, 200 or more give 1.
        tweezers.m_maxMovement = 200.0f;
        tweezers.m_xDirectionRange = {-0.4f, 0.4f};
        tweezers.m_yDirectionRange = {-0.3f, 0.3f};
        tweezers.m_jumpDuration = 0.2f;
        tweezers.Inject(project->container());
        object.SetActive(true);
        tweezers.EventTargetRemoved.Add([this] { ++removed; });
        return tweezers;
    }
    Game::PincetteTarget& MakeTarget(const std::string& name, Vector3 at, float seconds) {
        Engine::GameObject& object = Create(name);
        object.transform().SetPosition(at);
        auto& target = object.AddComponent<Game::PincetteTarget>();
        // The target travels against this vector over m_takeOutTime: one gripped at y = 1 comes
        // out at y = 1.5.
        target.m_takeOutDirection = {0, -0.5f, 0};
        target.m_takeOutTime = seconds;
        return target;
    }
    // One drag a frame, back and forth around the press point.
    void Wiggle(int frames) {
        for (int i = 0; i < frames; ++i) {
            finger->Drag({500.0f + (i % 2 == 0 ? 30.0f : -30.0f), 400.0f});
            Frames(1);
        }
    }

    int removed = 0;
};

TEST_F(TweezersTest, TheyLeanAwayFromTheFingerFullyAtMaxMovementAndStandStraightWhenItLifts) {
    Game::Pincette& tweezers = MakeTweezers();
    finger->Down({500, 500});
    finger->Drag({550, 500});  // a quarter of the way, to the right
    // (550 - 500) / 200 = 0.25, negated because the lean is away from the finger.
    EXPECT_TRUE(Near(tweezers.GetRotationDirection(), {-0.25f, 0, 1}));
    EXPECT_TRUE(Near(tweezers.transform().forward(), glm::normalize(Vector3(-0.25f, 0, 1))));
    finger->Drag({900, 300});  // far past m_maxMovement, right and down
    const Vector3 d = tweezers.GetRotationDirection();
    EXPECT_NEAR(glm::length(Vector2(d.x, d.y)), 1.0f, 1e-4f) << "the lean is full from m_maxMovement on";
    // The offset (400, -200) is longer than 200, so it is cut to unit length and negated, about
    // (-0.89, 0.45). The direction ranges then clamp it to (-0.4, 0.3). They clamp rather than
    // scale, which is why -0.25 came through unchanged above.
    EXPECT_TRUE(Near(tweezers.transform().forward(), glm::normalize(Vector3(-0.4f, 0.3f, 1))))
        << "within the ranges";
    finger->Up({900, 300});
    EXPECT_TRUE(Near(tweezers.transform().forward(), {0, 0, 1}));
    EXPECT_EQ(tweezers.CurrentTarget(), nullptr) << "no target: touches only lean them";
}

TEST_F(TweezersTest, OnlyAMovingFingerPullsAndTheTargetComesOutAfterItsTime) {
    Game::Pincette& tweezers = MakeTweezers();
    Game::PincetteTarget& target = MakeTarget("Splinter", {1, 1, 1}, 0.5f);
    target.m_onTakeOut.AddCall(*probe->GetComponent<LevelPlayTests::Probe>(), "Hit");
    tweezers.SetTarget(&target);
    EXPECT_TRUE(FramesUntil([&] { return tweezers.IsGripping(); }, 30)) << "the jump lands on the target";
    EXPECT_TRUE(Near(tweezers.transform().position(), {1, 1, 1}));
    EXPECT_EQ(target.transform().parent(), &tweezers.transform()) << "and grips it";

    finger->Down({500, 400});
    Frames(20);  // held still
    EXPECT_TRUE(Near(tweezers.transform().position(), {1, 1, 1}, 0.02f)) << "a finger held still pulls nothing";
    Wiggle(15);  // half the pull time at 60 frames a second
    // 15 frames are 0.25 s of the 0.5 s pull, so half of the 0.5 units: 1 + 0.25. One frame moves
    // the target about 0.017, so the tolerance forgives a frame either way.
    EXPECT_TRUE(Near(tweezers.transform().position(), {1, 1.25f, 1}, 0.03f)) << "half way out";
    EXPECT_EQ(removed, 0);
    // 15 more moving frames would finish the pull. The other five cover rounding and the first
    // drag, which repeats the x = 530 where the last wiggle ended.
    Wiggle(20);
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"Probe.Hit"})) << "the target's own event";
    EXPECT_TRUE(Near(target.transform().position(), {1, 1.5f, 1}, 0.02f)) << "out along its path";
    EXPECT_EQ(target.transform().parent(), tweezers.transform().parent()) << "let go beside the tweezers";
    Wiggle(5);
    EXPECT_EQ(removed, 1) << "a target out is out once";
}

TEST_F(TweezersTest, EachTargetOutBringsTheNextAndItsViewAndTheLastWins) {
    Engine::LogCapture log;
    Game::TakeOutLevel& level = MakeLevel<Game::TakeOutLevel>();
    Game::Pincette& tweezers = MakeTweezers();
    level.m_pincette = &tweezers;
    for (int i = 0; i < 3; ++i) {
        level.m_pincetteTargets.emplace_back(&MakeTarget("Target" + std::to_string(i), {static_cast<float>(i), 0, 0}, 0.2f));
    }
    // Two views for three targets: the first target is seen from where the camera starts, and view
    // n is used once target n + 1 becomes current.
    level.m_camerasData = {View({0, 5, 1}, false), View({0, 5, 2}, false)};
    level.m_initializeTargetDelay = 0.3f;
    level.Initialize(nullptr);
    EXPECT_TRUE(level.IsTutorialShowed());
    // 5 frames are well short of the 0.3 s delay, which is about 18.
    Frames(5);
    EXPECT_EQ(tweezers.CurrentTarget(), nullptr) << "the first target comes after the delay";
    EXPECT_TRUE(FramesUntil([&] { return tweezers.IsGripping(); }, 60));
    EXPECT_EQ(tweezers.CurrentTarget(), level.m_pincetteTargets[0].Get());

    finger->Down({500, 400});
    for (int target = 1; target < 3; ++target) {
        EXPECT_TRUE(FramesUntil([&] {
            // Frame parity moves the finger between 500 and 540, so it is somewhere new in each
            // frame without the lambda keeping a counter.
            finger->Drag({500.0f + static_cast<float>(Engine::Time::frameCount() % 2) * 40.0f, 400.0f});
            return level.RemovedTargets() == target;
        }, 120));
        EXPECT_FALSE(level.IsTutorialShowed());
        // The next target is already set when the removal is counted; only the jump to it and the
        // camera's glide take further frames.
        EXPECT_EQ(tweezers.CurrentTarget(), level.m_pincetteTargets[static_cast<std::size_t>(target)].Get());
        const Vector3 view = level.m_camerasData[static_cast<std::size_t>(target - 1)]->m_targetPosition;
        EXPECT_TRUE(FramesUntil([&] { return Near(camera->transform().position(), view); }, 90))
            << "after target " << target << " the camera goes to view " << target - 1;
        // The finger is never lifted in this test, but pulling resumes only with a grip, so wait
        // for it before dragging for the next target.
        EXPECT_TRUE(FramesUntil([&] { return tweezers.IsGripping(); }, 60));
    }
    EXPECT_TRUE(FramesUntil([&] {
        finger->Drag({500.0f + static_cast<float>(Engine::Time::frameCount() % 2) * 40.0f, 400.0f});
        return level.IsCompleted();
    }, 120));
    EXPECT_FALSE(tweezers.gameObject().activeSelf()) << "the tweezers are put away";
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

TEST_F(TweezersTest, TooFewViewsAreReportedAndTheCameraStaysWhereItIs) {
    Engine::LogCapture log;
    Game::TakeOutLevel& level = MakeLevel<Game::TakeOutLevel>("Pulls");
    level.m_pincette = &MakeTweezers();
    for (int i = 0; i < 3; ++i) level.m_pincetteTargets.emplace_back(&MakeTarget("Target" + std::to_string(i), {}, 1.0f));
    level.m_camerasData = {View({0, 5, 1}, false)};
    level.Initialize(nullptr);
    // Fatal on purpose: the next line reads the last log entry, which exists only if something was
    // logged.
    ASSERT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_NE(log.entries().back().text.find("3 targets need 2 camera views in m_camerasData, found 1"), std::string::npos)
        << log.entries().back().text;
    // The removals are reported directly, without dragging. The first moves the camera to view 0;
    // the second would need view 1, which is not in the list, and must leave the camera still.
    level.OnTargetRemoved();
    Frames(90);  // the glide to the one view there is
    level.OnTargetRemoved();
    const Vector3 before = camera->transform().position();
    Frames(90);
    EXPECT_TRUE(Near(camera->transform().position(), before)) << "no view for the third target";
    // Two of three targets are out, so the shortage of views has not ended the level early.
    EXPECT_FALSE(level.IsCompleted());
}

TEST(VectorsExtensionsTest, AbsMakesBothComponentsNonNegative) {
    EXPECT_EQ(Game::VectorsExtensions::Abs({-1.5f, 2.0f}), Vector2(1.5f, 2.0f));
    EXPECT_EQ(Game::VectorsExtensions::Abs({3.0f, -0.0f}), Vector2(3.0f, 0.0f));
}

}  // namespace
}  // namespace ToolsTests
