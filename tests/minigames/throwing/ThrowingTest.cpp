/*
 * Plays the throwing sub-level through a fake finger and checks the aim dots separately. A press,
 * drag and release on the finger reach the level through the injected input manager; the level
 * shows the aim, throws the held ball and then waits for a contact or brings the ball back. The
 * fixture wires ball, target, aim and level together, and the tests advance time in frames, with
 * 60 counted as one second. Two tests work on the aim alone, without a level.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/runtime/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/ContentError.h"
#include "engine/scene/GameObject.h"
#include "engine/prefab/PrefabAsset.h"
#include "engine/scene/Transform.h"
#include "level_play/ThrowInputLogic.h"
#include "minigames/throwing/Throwable.h"
#include "minigames/throwing/ThrowLevel.h"
#include "minigames/throwing/TrajectoryAim.h"
#include "tests/level_play/SubLevelFixture.h"
#include "tests/minigames/tools/FakeInput.h"

using Engine::Vector2;
using Engine::Vector3;

namespace ThrowingTests {
namespace {

// The comparison is strict and the default tolerance is a millimetre in world units.
bool Near(Vector3 a, Vector3 b, float tolerance = 1e-3f) { return Engine::Distance(a, b) < tolerance; }

// Builds a prefab with a name and no components, enough for code that only instantiates and places
// it. The name is pasted into the JSON as it is, so it must not contain quotes or backslashes.
std::shared_ptr<Engine::PrefabAsset> Template(const std::string& name) {
    Engine::ContentErrors errors;
    auto prefab = Engine::PrefabAsset::Parse(R"({"name": ")" + name + R"(", "components": []})",
                                             "prefabs/" + name + ".prefab.json", errors);
    // An EXPECT, since the ASSERT macros return without a value and cannot be used in a function
    // that returns one.
    EXPECT_TRUE(errors.empty()) << errors.ToString();
    return prefab;
}

class ThrowingTest : public LevelPlayTests::SubLevelFixture {
protected:
    void SetUp() override {
        SubLevelFixture::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so without this check the
        // lines below would run on a half-built fixture.
        if (HasFatalFailure()) return;
        finger = &Create("Finger").AddComponent<ToolsTests::FakeInput>();
        // Bound before a test makes an aim or a level, so that whatever resolves the input manager
        // from this container gets the fake finger.
        project->container().BindInstance<Game::IInputManager>(*finger);
    }

    // Returns an aim that is still inactive, with its fields set and injection done; Show is what
    // activates it. Note that samples goes into m_maxAimLength, which is a count of path samples
    // and not a distance.
    Game::TrajectoryAim& MakeAim(int maxPoints, int samples, float spacing, float step) {
        Engine::GameObject& object = Create("Aim");
        object.SetActive(false);
        auto& aim = object.AddComponent<Game::TrajectoryAim>();
        aim.m_pointTemplate = Template("Dot");
        aim.m_maxPoints = maxPoints;
        aim.m_maxAimLength = samples;
        aim.m_distanceBetweenPoints = spacing;
        aim.m_timeStep = step;
        aim.Inject(project->container());
        return aim;
    }
    // Positions of the dots now visible, in the order of Points(). Empty slots and inactive dots
    // are skipped, so dots left over from a longer path do not count.
    static std::vector<Vector3> Shown(const Game::TrajectoryAim& aim) {
        std::vector<Vector3> shown;
        for (const auto& dot : aim.Points()) {
            if (dot && dot->activeSelf()) shown.push_back(dot->transform().position());
        }
        return shown;
    }

    // A ball held 2 m above a floor (when there is one), the level around it, the target a trigger box.
    Game::ThrowLevel& MakeThrow(bool floor) {
        Engine::GameObject& ball = Create("Ball");
        ball.SetActive(false);  // woken once its fields are set, as content is
        ball.transform().SetPosition({0, 2, 0});
        ball.AddComponent<Engine::SphereCollider>().SetRadius(0.1f);
        auto& body = ball.AddComponent<Engine::Rigidbody>();
        throwable = &ball.AddComponent<Game::Throwable>();
        throwable->m_rigidbody = &body;
        ball.SetActive(true);
        if (floor) {
            Engine::GameObject& ground = Create("Floor");
            // The box is 1 high and centred at -0.5, which puts the floor's top at y = 0.
            ground.transform().SetPosition({0, -0.5f, 0});
            ground.AddComponent<Engine::BoxCollider>().SetSize({20, 1, 20});
        }
        target = &Create("Target");
        // With the unit box below, the target covers y 0.7 to 1.7 and z 2.5 to 3.5. As a trigger
        // it reports the ball without stopping it, so the ball can go on to touch the floor.
        target->transform().SetPosition({0, 1.2f, 3});
        auto& box = target->AddComponent<Engine::BoxCollider>();
        box.SetSize({1, 1, 1});
        box.SetIsTrigger(true);

        Game::ThrowLevel& level = MakeLevel<Game::ThrowLevel>();
        auto logic = std::make_shared<Game::ThrowInputLogic>();
        logic->m_yDireciton = 0.0f;
        level.m_inputLogic = logic;
        level.m_aim = &MakeAim(20, 30, 0.3f, 0.05f);
        level.m_throwable = throwable;
        level.m_target = target;
        level.m_vfxObject = Template("Burst");
        level.m_forceMultiplier = 10.0f;
        // Comes after the fields are set, so the level starts with its aim, ball, target and
        // effect in place.
        level.Initialize(nullptr);
        Frames(1);  // its first frame: it listens from here
        return level;
    }
    // Searches under every root by name, so an effect is counted wherever it was parented. The
    // name must match the template given to m_vfxObject.
    int Bursts() const {
        int count = 0;
        for (std::size_t i = 0; i < scene->rootCount(); ++i) {
            for (const auto* object : scene->root(i).GetComponentsInChildren<Engine::Transform>(true)) {
                count += object->gameObject().name() == "Burst" ? 1 : 0;
            }
        }
        return count;
    }

    // Non-owning pointers to objects in the scene. The last two stay null until MakeThrow has run.
    ToolsTests::FakeInput* finger = nullptr;
    Game::Throwable* throwable = nullptr;
    Engine::GameObject* target = nullptr;
};

struct CountCase {
    int maxPoints;
    float force;
    int dots;
};

TEST_F(ThrowingTest, TheDotCountIsMaxPointsTimesForceRoundedHalfToEven) {
    Game::TrajectoryAim& aim = MakeAim(20, 10, 0.3f, 0.1f);
    const std::vector<CountCase> cases = {
        {20, 0.5f, 10}, {20, 0.0f, 0}, {20, 1.0f, 20}, {20, -0.3f, 0},
        {5, 0.5f, 2},    // 2.5 goes down to the even 2
        {5, 0.7f, 4},    // 3.5 goes up to the even 4
        {5, 0.3f, 2},    // 1.5 goes up to 2
        {4, 0.6f, 2},    // 2.4
    };
    for (const CountCase& c : cases) {
        // The count is taken from the field at the time of the call, so one aim serves all cases.
        // A negative force gives 0 dots, where the plain product would be 20 x -0.3 = -6.
        aim.m_maxPoints = c.maxPoints;
        EXPECT_EQ(aim.PointCount(c.force), c.dots) << c.maxPoints << " x " << c.force;
    }
}

TEST_F(ThrowingTest, DotsFollowTheSampledPathAndAreSpacedByPathLengthNotTime) {
    Game::TrajectoryAim& aim = MakeAim(20, 12, 2.5f, 0.1f);
    Engine::Physics::SetGravity({0, 0, 0});  // a straight path, so the spacing reads plainly
    // Samples start at the origin, so 12 of them reach 11 m. A dot goes on the first sample at
    // least 2.5 m past the last dot: 3, 6 and 9, while the next would need 12.
    aim.Show({0, 1, 0}, {0, 0, 1}, 1.0f, 10.0f);  // 10 m/s: samples 1 m apart
    EXPECT_TRUE(aim.gameObject().activeSelf());
    std::vector<Vector3> fast = Shown(aim);
    ASSERT_EQ(fast.size(), 3u) << "12 samples give room for three dots every 3 m";
    EXPECT_TRUE(Near(fast[0], {0, 1, 3}) && Near(fast[1], {0, 1, 6}) && Near(fast[2], {0, 1, 9}));

    // The last sample now lies at 5.5 m, so dots fit at 2.5 and 5 but not at 7.5. The third dot of
    // the previous call must be hidden again.
    aim.Show({0, 1, 0}, {0, 0, 1}, 0.5f, 10.0f);  // 5 m/s: samples 0.5 m apart, and ten dots wanted
    std::vector<Vector3> slow = Shown(aim);
    ASSERT_EQ(slow.size(), 2u) << "the samples run out before the dots do";
    EXPECT_TRUE(Near(slow[0], {0, 1, 2.5f}) && Near(slow[1], {0, 1, 5}));

    Engine::Physics::SetGravity({0, -10, 0});
    aim.FillAimPoses({0, 1, 0}, {0, 5, 2});
    ASSERT_EQ(aim.AimPoses().size(), 12u);
    // Sample 3 is at t = 0.3 s: y = 1 + 1.5 - 0.45 = 2.05 and z = 2 x 0.3 = 0.6.
    EXPECT_TRUE(Near(aim.AimPoses()[3], {0, 1 + 5 * 0.3f - 5 * 0.09f, 0.6f})) << "from + v t + g t^2 / 2";

    aim.Hide();
    EXPECT_TRUE(Shown(aim).empty());
    EXPECT_FALSE(aim.gameObject().activeSelf());
}

TEST_F(ThrowingTest, ALiftWithoutAPullDropsTheBallAndItsFirstTouchEndsTheSubLevelWithoutAnEffect) {
    Game::ThrowLevel& level = MakeThrow(true);
    EXPECT_TRUE(throwable->IsHeld());
    // Ten frames under gravity show that a held ball does not sink.
    Frames(10);
    EXPECT_TRUE(Near(throwable->transform().position(), {0, 2, 0})) << "held where it rests";
    finger->Down({500, 500});
    EXPECT_TRUE(level.m_aim->gameObject().activeSelf()) << "the aim shows from the press on";
    finger->Up({500, 500});
    EXPECT_FALSE(throwable->IsHeld()) << "thrown with no force: it falls";
    EXPECT_FALSE(level.m_aim->gameObject().activeSelf());
    EXPECT_TRUE(FramesUntil([&] { return level.HasHit(); }, 120)) << "it lands on the floor";
    const int landed = static_cast<int>(Engine::Time::frameCount());
    EXPECT_TRUE(FramesUntil([&] { return level.IsCompleted(); }, 60));
    // Completion follows the landing by a delay, measured in frames: 0.55 s give or take 0.05 is
    // 30 to 36 frames.
    EXPECT_NEAR(static_cast<float>(static_cast<int>(Engine::Time::frameCount()) - landed) / 60.0f, 0.55f, 0.05f);
    EXPECT_EQ(Bursts(), 0) << "a miss leaves no effect";
}

TEST_F(ThrowingTest, APullThrowsAtTheTargetAndTheEffectAppearsWhereTheBallMetIt) {
    Game::ThrowLevel& level = MakeThrow(true);
    // Straight down by 500 pixels: force 0.5, straight ahead at 5 m/s; the target is 3 m away.
    finger->Down({500, 800});
    finger->Drag({500, 300});
    // The cast is valid because MakeThrow stored a TrajectoryAim in m_aim.
    EXPECT_FALSE(Shown(*static_cast<Game::TrajectoryAim*>(level.m_aim.Get())).empty());
    finger->Up({500, 300});
    EXPECT_TRUE(FramesUntil([&] { return level.HasHit(); }, 120));
    ASSERT_EQ(Bursts(), 1);
    Engine::GameObject* burst = level.gameObject().FindChild("Burst");
    ASSERT_NE(burst, nullptr) << "under the level, so it goes with it";
    const Vector3 at = burst->transform().position();
    // The ball has dropped well below 1.2 by the time it arrives, so this tight tolerance shows
    // that the height comes from the target and not from the ball.
    EXPECT_NEAR(at.y, 1.2f, 1e-4f) << "at the target's height";
    EXPECT_NEAR(at.x, throwable->transform().position().x, 0.2f);
    EXPECT_NEAR(at.z, 2.5f, 0.2f) << "where the ball met the box's near face";
    EXPECT_TRUE(FramesUntil([&] { return level.IsCompleted(); }, 60));
    EXPECT_EQ(Bursts(), 1) << "later contacts do not count";
}

TEST_F(ThrowingTest, AThrowThatTouchesNothingComesBackAfterThreeSecondsToBeThrownAgain) {
    Game::ThrowLevel& level = MakeThrow(false);
    finger->Down({500, 800});
    finger->Drag({900, 300});  // off to the side, past the target, with nothing beyond it
    finger->Up({900, 300});
    // 170 frames are about 2.83 s, just short of the return. The 20 allowed below end at about
    // 3.17 s, so the two checks bracket the three seconds.
    Frames(170);
    EXPECT_FALSE(throwable->IsHeld());
    EXPECT_EQ(level.Returns(), 0);
    EXPECT_TRUE(FramesUntil([&] { return throwable->IsHeld(); }, 20)) << "back after 3 s";
    EXPECT_EQ(level.Returns(), 1);
    EXPECT_TRUE(Near(throwable->transform().position(), {0, 2, 0}));
    EXPECT_FALSE(level.IsCompleted());
    // Half a second more shows that the ball stays put and has not kept its old velocity or
    // started to fall.
    Frames(30);
    EXPECT_TRUE(Near(throwable->transform().position(), {0, 2, 0})) << "held again";

    finger->Down({500, 800});
    finger->Drag({500, 300});
    finger->Up({500, 300});
    EXPECT_TRUE(FramesUntil([&] { return level.IsCompleted(); }, 200)) << "and the next throw counts";
    EXPECT_EQ(Bursts(), 1);
    // Still the one return from the first throw: a throw that hits does not bring the ball back.
    EXPECT_EQ(level.Returns(), 1);
}

}  // namespace
}  // namespace ThrowingTests
