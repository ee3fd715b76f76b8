/*
 * Checks how tweens behave when time is fed in by hand. A test creates objects, asks the Tweens
 * functions for animations, advances the clock with Step or the manager's Update, then reads
 * transforms, captured variables and the Tween handle. Nothing animates between those calls, so
 * the order in which a test sets values, steps and checks is part of what it proves. Callbacks
 * count into local variables captured by reference, which therefore have to outlive the tweens
 * that write to them. Steps such as 0.25 and 0.5 add up without rounding, so a test can name the
 * exact moment it looks at.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/runtime/TweenFacade.h"
#include "tests/engine/tween/TweenFixture.h"

using Engine::Ease;
using Engine::GameObject;
using Engine::Quaternion;
using Engine::Transform;
using Engine::Tween;
using Engine::Tweens;
using Engine::Vector3;
using Engine::Vector4;

namespace {

// Lets rotations share one result type with positions and scales, so that a single case table can
// hold them all.
Vector4 AsVector4(const Quaternion& q) { return Vector4(q.x, q.y, q.z, q.w); }

// Same rotation, whichever of q and -q each side happens to be.
float RotationDistance(const Quaternion& a, const Quaternion& b) {
    // For unit quaternions the dot product is the cosine of half the angle between them, so equal
    // rotations give 0 and larger differences give more. The abs folds q and -q together. A limit
    // of 1e-6 corresponds to roughly 0.16 degrees.
    return 1.0f - std::abs(glm::dot(glm::normalize(a), glm::normalize(b)));
}

}  // namespace

class TweenTest : public Tests::TweenFixture {};

TEST_F(TweenTest, EachKindEndsExactlyOnItsTargetInTheUpdateThatReachesTheEnd) {
    // One row per kind of tween: make starts it, read fetches what it animates, and expected is
    // the value at the end. The tweens that animate no transform work on value instead, which is
    // why both functions receive it.
    struct Case {
        const char* name;
        std::function<Tween(Transform&, Vector4& value)> make;
        std::function<Vector4(const Transform&, const Vector4& value)> read;
        Vector4 expected;
    };
    // Serves as the RotateLocal target, as the expected value and as the reference for the final
    // check. The RotateLocal row captures it by reference, so it has to live as long as the table.
    const Quaternion turned = Engine::EulerToQuaternion(Vector3(0.0f, 90.0f, 0.0f));
    const std::vector<Case> cases = {
        {"Move", [](Transform& t, Vector4&) { return Tweens::Move(t, Vector3(3.0f, -2.0f, 0.7f), 1.0f); },
         [](const Transform& t, const Vector4&) { return Vector4(t.position(), 0.0f); },
         Vector4(3.0f, -2.0f, 0.7f, 0.0f)},
        {"MoveLocal", [](Transform& t, Vector4&) { return Tweens::MoveLocal(t, Vector3(0.1f, 0.2f, 0.3f), 1.0f); },
         [](const Transform& t, const Vector4&) { return Vector4(t.localPosition(), 0.0f); },
         Vector4(0.1f, 0.2f, 0.3f, 0.0f)},
        {"Rotate", [](Transform& t, Vector4&) { return Tweens::Rotate(t, Vector3(0.0f, 90.0f, 0.0f), 1.0f); },
         [](const Transform& t, const Vector4&) { return AsVector4(t.rotation()); }, AsVector4(turned)},
        {"RotateLocal", [&](Transform& t, Vector4&) { return Tweens::RotateLocal(t, turned, 1.0f); },
         [](const Transform& t, const Vector4&) { return AsVector4(t.localRotation()); }, AsVector4(turned)},
        {"Scale", [](Transform& t, Vector4&) { return Tweens::Scale(t, Vector3(2.0f, 0.5f, 3.0f), 1.0f); },
         [](const Transform& t, const Vector4&) { return Vector4(t.localScale(), 0.0f); },
         Vector4(2.0f, 0.5f, 3.0f, 0.0f)},
        {"Scale uniform", [](Transform& t, Vector4&) { return Tweens::Scale(t, 0.3f, 1.0f); },
         [](const Transform& t, const Vector4&) { return Vector4(t.localScale(), 0.0f); },
         Vector4(0.3f, 0.3f, 0.3f, 0.0f)},
        {"Jump", [](Transform& t, Vector4&) { return Tweens::Jump(t, Vector3(4.0f, 0.3f, -1.0f), 2.0f, 3, 1.0f); },
         [](const Transform& t, const Vector4&) { return Vector4(t.position(), 0.0f); },
         Vector4(4.0f, 0.3f, -1.0f, 0.0f)},
        {"PunchScale", [](Transform& t, Vector4&) { return Tweens::PunchScale(t, Vector3(0.7f), 1.0f, 7, 0.5f); },
         [](const Transform& t, const Vector4&) { return Vector4(t.localScale(), 0.0f); },
         Vector4(1.0f, 1.0f, 1.0f, 0.0f)},
        {"Float",
         [](Transform& t, Vector4& v) {
             // The getter and setter keep a reference to the caller's value, not to a copy. That
             // variable belongs to one pass of the loop below, and the tween has finished before
             // the pass ends.
             return Tweens::Float(t.gameObject().world().services().Get<Engine::TweenManager>(), [&v] { return v.x; }, [&v](float x) { v.x = x; }, 0.3f, 1.0f);
         },
         [](const Transform&, const Vector4& v) { return v; }, Vector4(0.3f, 0.0f, 0.0f, 0.0f)},
        {"Vector",
         [](Transform& t, Vector4& v) {
             return Tweens::Vector(t.gameObject().world().services().Get<Engine::TweenManager>(), [&v] {
                 return Vector3(v);
             }, [&v](Vector3 x) { v = Vector4(x, 0.0f); }, Vector3(0.1f, 0.7f, 1.3f), 1.0f);
         },
         [](const Transform&, const Vector4& v) { return v; }, Vector4(0.1f, 0.7f, 1.3f, 0.0f)},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The start position differs from the Move, MoveLocal and Jump targets in each component,
        // so a tween that does nothing cannot pass.
        GameObject& go = Create(c.name, Vector3(1.0f, 0.3f, 2.0f));
        Vector4 value(0.0f);
        int completions = 0;
        Tween tween = c.make(go.transform(), value).OnComplete([&] { ++completions; });
        // Read after creation but before the first update, this is the state the animation leaves
        // from.
        const Vector4 before = c.read(go.transform(), value);

        // Three quarters of the one-second duration. 0.25 is exact in binary, so the fourth step
        // lands on 1.0 precisely and the end must come in that update, neither earlier nor later.
        Step(0.25f, 3);
        EXPECT_TRUE(tween.IsActive());
        EXPECT_FALSE(tween.IsComplete());
        EXPECT_EQ(completions, 0);
        EXPECT_FLOAT_EQ(tween.elapsed(), 0.75f);
        // A punch swings back through its start value, so finding the start value part-way would
        // not be an error for it.
        if (std::string(c.name) != "PunchScale") {
            EXPECT_NE(c.read(go.transform(), value), before);
        }

        Step(0.25f);
        EXPECT_TRUE(tween.IsComplete());
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(completions, 1);
        const Vector4 actual = c.read(go.transform(), value);
        // rfind with position 0 is a prefix test and matches both Rotate and RotateLocal.
        // Rotations are compared as rotations because q and -q are equally right answers.
        if (std::string(c.name).rfind("Rotate", 0) == 0) {
            EXPECT_LT(RotationDistance(go.transform().rotation(), turned), 1e-6f);
        } else {
            // Exact equality is intended: the last update has to leave the target itself. A blend
            // such as start + (end - start) * 1 can miss values like 0.7 by a rounding step and
            // would fail here.
            EXPECT_EQ(actual, c.expected);
        }

        // One more update after the end must neither call OnComplete again nor write another
        // value.
        Step(0.25f);
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(c.read(go.transform(), value), actual);
        Engine::DestroyImmediate(go);
    }
    EXPECT_EQ(Tweens::ActiveCount(tweens), 0u);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadAndSetEaseChangesIt) {
    Transform& a = Create("a").transform();
    Transform& b = Create("b").transform();
    Transform& c = Create("c").transform();
    Tweens::Move(a, Vector3(4.0f, 0.0f, 0.0f), 1.0f);
    Tweens::Move(b, Vector3(4.0f, 0.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
    // A curve counts as an ease too: this one jumps to the end straight away and stays there.
    Tweens::Move(c, Vector3(4.0f, 0.0f, 0.0f), 1.0f).SetEase(Engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f));

    Step(0.5f);
    // Halfway through, OutQuad gives 1 - (1 - 0.5)^2 = 0.75, so x is 4 * 0.75 = 3. Linear gives 4
    // * 0.5 = 2, and the constant curve is already at 4.
    EXPECT_FLOAT_EQ(a.position().x, 3.0f);
    EXPECT_FLOAT_EQ(b.position().x, 2.0f);
    EXPECT_FLOAT_EQ(c.position().x, 4.0f);
}

TEST_F(TweenTest, OvershootingAndZeroDurationLandOnTheEndInThatUpdate) {
    Transform& a = Create("a").transform();
    Transform& b = Create("b").transform();
    int done = 0;
    Tween overshoot = Tweens::Move(a, Vector3(1.0f, 2.0f, 3.0f), 0.3f).OnComplete([&] { ++done; });
    Tween instant = Tweens::Scale(b, 2.0f, 0.0f).OnComplete([&] { ++done; });
    // Creating a tween writes nothing, not even one of zero duration.
    EXPECT_EQ(a.position(), Vector3(0.0f));
    EXPECT_EQ(b.localScale(), Vector3(1.0f));

    // One update far longer than the 0.3 s tween. The surplus is dropped: the position stops at
    // the target and elapsed reports 0.3, not 5.
    Step(5.0f);
    EXPECT_EQ(a.position(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(b.localScale(), Vector3(2.0f));
    EXPECT_EQ(done, 2);
    EXPECT_FLOAT_EQ(overshoot.elapsed(), 0.3f);
    EXPECT_TRUE(instant.IsComplete());

    // Even a zero delta is an update: a zero-length tween still needs one to happen.
    Transform& c = Create("c").transform();
    Tweens::Scale(c, 3.0f, 0.0f);
    EXPECT_EQ(c.localScale(), Vector3(1.0f));
    Step(0.0f);
    EXPECT_EQ(c.localScale(), Vector3(3.0f));
}

// Callbacks are attached by chaining after the tween is made, so a tween that finished inside its
// creating call would miss them. Zero durations make that the hardest case.
TEST_F(TweenTest, NothingHappensInsideTheCreatingCall) {
    Transform& t = Create("t").transform();
    int completions = 0;
    int updates = 0;
    Tweens::Move(t, Vector3(1.0f), 0.0f).OnUpdate([&] { ++updates; }).OnComplete([&] { ++completions; });
    Tweens::Delay(tweens, 0.0f, [&] { ++completions; });
    Tweens::Float(tweens, [] { return 0.0f; }, [&](float) { ++updates; }, 1.0f, 0.0f);
    EXPECT_EQ(t.position(), Vector3(0.0f));
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(updates, 0);
    // All three wait in the manager although each has no time left to run.
    EXPECT_EQ(Tweens::ActiveCount(tweens), 3u);

    Step(0.0f);
    EXPECT_EQ(t.position(), Vector3(1.0f));
    // One completion comes from the Move and one from the Delay. The two updates are the Move's
    // OnUpdate and the single write through the Float's setter.
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(updates, 2);
}

TEST_F(TweenTest, DelayPostponesTheStartAndTheRestOfTheFrameCounts) {
    Transform& t = Create("t", Vector3(0.0f)).transform();
    Tween tween = Tweens::MoveLocal(t, Vector3(10.0f, 0.0f, 0.0f), 1.0f).SetEase(Ease::Linear).SetDelay(0.5f);
    EXPECT_FLOAT_EQ(tween.delay(), 0.5f);

    // Only half of the delay has passed, so nothing is written and elapsed, which leaves the delay
    // out, stays at 0.
    Step(0.25f);
    EXPECT_EQ(t.localPosition(), Vector3(0.0f));
    EXPECT_TRUE(tween.IsActive());
    EXPECT_FLOAT_EQ(tween.elapsed(), 0.0f);

    // The start value is read when the delay is over, not when the tween was made.
    t.SetLocalPosition(Vector3(6.0f, 0.0f, 0.0f));
    Step(0.5f);  // 0.25 s of delay left, then 0.25 s of animation
    EXPECT_FLOAT_EQ(tween.elapsed(), 0.25f);
    // The start is the 6 set during the delay: 6 + (10 - 6) * 0.25 = 7. A start read at creation
    // would give 2.5.
    EXPECT_FLOAT_EQ(t.localPosition().x, 7.0f);

    // 0.25 s of animation plus 0.75 s makes the full second; the delay is not charged against the
    // duration.
    Step(0.75f);
    EXPECT_EQ(t.localPosition(), Vector3(10.0f, 0.0f, 0.0f));
    EXPECT_TRUE(tween.IsComplete());
}

TEST_F(TweenTest, StartValuesAreReadAtTheFirstUpdateNotAtCreation) {
    Transform& t = Create("t", Vector3(0.0f)).transform();
    float value = 0.0f;
    Tweens::Move(t, Vector3(10.0f, 0.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
    Tweens::Float(tweens, [&] { return value; }, [&](float v) { value = v; }, 10.0f, 1.0f).SetEase(Ease::Linear);
    t.SetPosition(Vector3(4.0f, 2.0f, 0.0f));
    value = 4.0f;

    Step(0.5f);
    // From the values set after creation, x is 4 + (10 - 4) * 0.5 = 7, y is halfway from 2 to 0,
    // and the float is 7 as well. Starts captured at creation would give 5, 0 and 5.
    EXPECT_FLOAT_EQ(t.position().x, 7.0f);
    EXPECT_FLOAT_EQ(t.position().y, 1.0f);
    EXPECT_FLOAT_EQ(value, 7.0f);
}

TEST_F(TweenTest, MoveWorksInWorldSpaceAndMoveLocalInTheParentsSpace) {
    GameObject& parent = Create("parent", Vector3(10.0f, 0.0f, 0.0f));
    // Scale as well as offset separates the two spaces, so a tween that only subtracted the
    // parent's position would be caught.
    parent.transform().SetLocalScale(Vector3(2.0f));
    Transform& world = parent.CreateChild("world").transform();
    Transform& local = parent.CreateChild("local").transform();
    Tweens::Move(world, Vector3(0.0f, 4.0f, 0.0f), 1.0f);
    Tweens::MoveLocal(local, Vector3(0.0f, 4.0f, 0.0f), 1.0f);

    Step(1.0f);
    EXPECT_NEAR(glm::distance(world.position(), Vector3(0.0f, 4.0f, 0.0f)), 0.0f, 1e-5f);
    // The world target seen from the parent is (0 - 10) / 2 = -5 and 4 / 2 = 2. For the other
    // child the conversion runs the opposite way: 10 + 0 * 2 = 10 and 4 * 2 = 8.
    EXPECT_NEAR(glm::distance(world.localPosition(), Vector3(-5.0f, 2.0f, 0.0f)), 0.0f, 1e-5f);
    EXPECT_EQ(local.localPosition(), Vector3(0.0f, 4.0f, 0.0f));
    EXPECT_NEAR(glm::distance(local.position(), Vector3(10.0f, 8.0f, 0.0f)), 0.0f, 1e-5f);
}

TEST_F(TweenTest, RotationTakesTheShortWayRound) {
    Transform& t = Create("t").transform();
    // From 350 to 10 degrees is 20 degrees through 0, or 340 degrees the other way. Blending the
    // raw angles would take the long way.
    t.SetEulerAngles(Vector3(0.0f, 350.0f, 0.0f));
    Tweens::Rotate(t, Vector3(0.0f, 10.0f, 0.0f), 1.0f).SetEase(Ease::Linear);

    float farthest = 0.0f;  // from yaw 0, which the short way passes through
    for (int i = 1; i <= 10; ++i) {
        Step(0.1f);
        const float yaw = t.eulerAngles().y;
        // DeltaAngle turns a yaw of 350 into -10, so the distance from 0 is right on both sides of
        // the wrap. The short way never exceeds 10, while the long way would pass 180.
        farthest = std::max(farthest, std::abs(Engine::Mathf::DeltaAngle(0.0f, yaw)));
        if (i == 5) {
            EXPECT_NEAR(Engine::Mathf::DeltaAngle(0.0f, yaw), 0.0f, 1e-3f);
        }
    }
    EXPECT_LE(farthest, 10.0f + 1e-3f);
    EXPECT_NEAR(t.eulerAngles().y, 10.0f, 1e-3f);
}

TEST_F(TweenTest, RotateLocalIsRelativeToTheParent) {
    GameObject& parent = Create("parent");
    parent.transform().SetEulerAngles(Vector3(0.0f, 90.0f, 0.0f));
    Transform& t = parent.CreateChild("child").transform();
    Tweens::RotateLocal(t, Vector3(0.0f, 0.0f, 30.0f), 0.5f);

    Step(0.5f);
    EXPECT_LT(RotationDistance(t.localRotation(), Engine::EulerToQuaternion(Vector3(0.0f, 0.0f, 30.0f))), 1e-6f);
    // The child's own roll of 30 degrees is applied first and the parent's yaw of 90 after it,
    // which is the rotation those Euler angles describe together.
    EXPECT_LT(RotationDistance(t.rotation(), Engine::EulerToQuaternion(Vector3(0.0f, 90.0f, 30.0f))), 1e-6f);
}

TEST_F(TweenTest, JumpPeaksAtPowerHalfWayThroughAHopAndLandsOnTheTarget) {
    // Start and target share the height 1, so whatever y shows above 1 comes from the hop alone.
    Transform& single = Create("single", Vector3(0.0f, 1.0f, 0.0f)).transform();
    Transform& twice = Create("twice", Vector3(0.0f, 1.0f, 0.0f)).transform();
    Tweens::Jump(single, Vector3(4.0f, 1.0f, 0.0f), 3.0f, 1, 1.0f).SetEase(Ease::Linear);
    Tweens::Jump(twice, Vector3(4.0f, 1.0f, 0.0f), 3.0f, 2, 1.0f).SetEase(Ease::Linear);

    Step(0.25f);
    // The arc adds 3 * 4 * 0.25 * 0.75 = 2.25 to the base height. With two hops the same moment is
    // u = 0.5 of the first one, where the arc adds its full 3.
    EXPECT_FLOAT_EQ(single.position().y, 1.0f + 3.0f * 0.75f);  // 4u(1 - u) at u = 0.25
    EXPECT_FLOAT_EQ(twice.position().y, 4.0f);                  // the top of the first of two hops
    Step(0.25f);
    EXPECT_FLOAT_EQ(single.position().x, 2.0f);
    EXPECT_FLOAT_EQ(single.position().y, 4.0f);
    EXPECT_FLOAT_EQ(twice.position().y, 1.0f);  // touching down between the hops
    EXPECT_FLOAT_EQ(twice.position().x, 2.0f);
    Step(0.5f);
    EXPECT_EQ(single.position(), Vector3(4.0f, 1.0f, 0.0f));
    EXPECT_EQ(twice.position(), Vector3(4.0f, 1.0f, 0.0f));
}

TEST_F(TweenTest, PunchScaleSwingsAroundTheStartAndReturnsToItExactly) {
    Transform& springy = Create("springy").transform();
    Transform& stiff = Create("stiff").transform();
    springy.SetLocalScale(Vector3(1.5f, 0.5f, 1.0f));
    stiff.SetLocalScale(Vector3(1.5f, 0.5f, 1.0f));
    // The two punches differ only in the last argument, the elasticity, so any difference in how
    // far they swing comes from it.
    Tweens::PunchScale(springy, Vector3(0.5f), 1.0f, 10, 1.0f).SetEase(Ease::Linear);
    Tweens::PunchScale(stiff, Vector3(0.5f), 1.0f, 10, 0.0f).SetEase(Ease::Linear);

    // The extremes begin outside the range the scale reaches, so the first sample replaces them.
    float springyLowest = 10.0f;
    float springyHighest = 0.0f;
    float stiffLowest = 10.0f;
    float stiffHighest = 0.0f;
    // 199 steps add up to about one second, and rounding may leave the sum just short. The 200th
    // makes sure the end is reached.
    for (int i = 0; i < 200; ++i) {
        Step(1.0f / 199.0f);
        springyLowest = std::min(springyLowest, springy.localScale().x);
        springyHighest = std::max(springyHighest, springy.localScale().x);
        stiffLowest = std::min(stiffLowest, stiff.localScale().x);
        stiffHighest = std::max(stiffHighest, stiff.localScale().x);
    }
    EXPECT_LT(springyLowest, 1.2f);   // swings well below the start...
    EXPECT_GT(springyHighest, 1.8f);  // ...and well above it
    EXPECT_GE(stiffLowest, 1.5f);     // elasticity 0: never below
    EXPECT_GT(stiffHighest, 1.8f);
    // Compared exactly, because a leftover from the last swing would build up over repeated
    // punches.
    EXPECT_EQ(springy.localScale(), Vector3(1.5f, 0.5f, 1.0f));
    EXPECT_EQ(stiff.localScale(), Vector3(1.5f, 0.5f, 1.0f));
}

TEST_F(TweenTest, KillLeavesValuesWhereTheyAreAndKillWithCompleteJumpsToTheEnd) {
    Transform& a = Create("a").transform();
    Transform& b = Create("b").transform();
    int aDone = 0;
    int bDone = 0;
    Tween ta = Tweens::Move(a, Vector3(8.0f, 0.0f, 0.0f), 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++aDone; });
    Tween tb = Tweens::Move(b, Vector3(8.0f, 0.0f, 0.0f), 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++bDone; });
    Step(0.25f);

    // Both stand at 8 * 0.25 = 2 when they are stopped. The effect of Kill is checked with no Step
    // in between, so the jump to 8 and the OnComplete call happen inside Kill(true) itself.
    ta.Kill();
    tb.Kill(true);
    EXPECT_FLOAT_EQ(a.position().x, 2.0f);
    EXPECT_EQ(b.position(), Vector3(8.0f, 0.0f, 0.0f));
    EXPECT_EQ(aDone, 0);
    EXPECT_EQ(bDone, 1);
    EXPECT_FALSE(ta.IsActive());
    // A killed tween is neither active nor complete; being inactive alone does not mean that the
    // end was reached.
    EXPECT_FALSE(ta.IsComplete());
    EXPECT_TRUE(tb.IsComplete());

    Step(0.25f);
    EXPECT_FLOAT_EQ(a.position().x, 2.0f);
    EXPECT_EQ(aDone, 0);
    EXPECT_EQ(bDone, 1);
    tb.Kill(true);  // finished tweens ignore it
    // Complete on a killed tween is ignored too: the value stays at 2 and the callback stays
    // silent.
    ta.Complete();
    EXPECT_EQ(bDone, 1);
    EXPECT_EQ(aDone, 0);
    EXPECT_FLOAT_EQ(a.position().x, 2.0f);
}

TEST_F(TweenTest, CompletingATweenThatHasNotStartedYetStillReadsItsStart) {
    Transform& t = Create("t").transform();
    float value = 5.0f;
    int done = 0;
    Tween move = Tweens::Move(t, Vector3(1.0f, 1.0f, 1.0f), 1.0f).SetDelay(3.0f);
    Tween counter =
        Tweens::Float(tweens, [&] { return value; }, [&](float v) { value = v; }, 9.0f, 1.0f).OnComplete([&] { ++done; });
    // No Step has run: move is still inside its 3 s delay and counter has never been updated.
    // Ending them by hand writes the targets at once, without waiting out the delay.
    move.Complete();
    counter.Kill(true);
    EXPECT_EQ(t.position(), Vector3(1.0f));
    EXPECT_EQ(value, 9.0f);
    EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, KillByTargetTouchesOnlyThatTargetsTweens) {
    GameObject& a = Create("a");
    GameObject& b = Create("b");
    // Only the address of this variable matters, as a tag for a tween that has no object of its
    // own.
    int token = 0;
    int completions = 0;
    auto done = [&] { ++completions; };
    Tween a1 = Tweens::Move(a.transform(), Vector3(1.0f), 1.0f).OnComplete(done);
    // This one is still in its delay when the kill comes, and is counted and stopped like a
    // running one.
    Tween a2 = Tweens::Scale(a.transform(), 2.0f, 1.0f).OnComplete(done).SetDelay(0.5f);
    Tween b1 = Tweens::Move(b.transform(), Vector3(1.0f), 1.0f).OnComplete(done);
    Tween tagged = Tweens::Float(tweens, [] { return 0.0f; }, [](float) {}, 1.0f, 1.0f).SetTarget(&token).OnComplete(done);
    // SetTarget replaces the target the Move began with. The tween still moves b, but is now found
    // under the GameObject a.
    Tween retagged = Tweens::Move(b.transform(), Vector3(2.0f), 1.0f).SetTarget(a).OnComplete(done);
    Step(0.1f);

    EXPECT_TRUE(Tweens::IsTweening(tweens, a.transform()));
    EXPECT_TRUE(Tweens::IsTweening(tweens, &a.transform()));
    EXPECT_TRUE(Tweens::IsTweening(tweens, &token));
    EXPECT_EQ(Tweens::ActiveCount(tweens), 5u);

    // The result counts a1 and a2. The retagged tween survives because a GameObject and its
    // Transform are different targets.
    EXPECT_EQ(Tweens::Kill(tweens, a.transform()), 2u);
    EXPECT_FALSE(a1.IsActive());
    EXPECT_FALSE(a2.IsActive());
    EXPECT_TRUE(b1.IsActive());
    EXPECT_TRUE(retagged.IsActive());
    EXPECT_FALSE(Tweens::IsTweening(tweens, a.transform()));
    EXPECT_TRUE(Tweens::IsTweening(tweens, b.transform()));

    EXPECT_EQ(Tweens::Kill(tweens, a, true), 1u);  // the one re-tagged with the GameObject
    // Killing by the tag a completes a tween that writes to b, since the target decides which
    // tweens are found and not where they write.
    EXPECT_EQ(b.transform().position(), Vector3(2.0f));
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(Tweens::Kill(tweens, &token, true), 1u);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(Tweens::Kill(tweens, &token), 0u);
    EXPECT_EQ(Tweens::ActiveCount(tweens), 1u);

    EXPECT_EQ(Tweens::KillAll(tweens), 1u);
    EXPECT_FALSE(b1.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(tweens), 0u);
    // Only the two kills that asked for completion reached the callback; the plain Kill and
    // KillAll leave the count alone.
    EXPECT_EQ(completions, 2);
}

TEST_F(TweenTest, DestroyedObjectStopsItsTweensQuietly) {
    GameObject& now = Create("now");
    GameObject& later = Create("later");
    GameObject& owner = Create("owner");
    int completions = 0;
    int writes = 0;
    auto done = [&] { ++completions; };
    Tween t1 = Tweens::Move(now.transform(), Vector3(5.0f), 1.0f).OnComplete(done);
    Tween t2 = Tweens::Scale(later.transform(), 3.0f, 1.0f).OnComplete(done);
    // Not animating the owner, only tagged with it: it still must stop with it.
    Tween t3 = Tweens::Float(tweens, [] { return 0.0f; }, [&](float) { ++writes; }, 1.0f, 1.0f)
                   .SetTarget(owner.transform())
                   .OnComplete(done);
    // Covers a tween that is still waiting in its delay when its object goes.
    Tween t4 = Tweens::Jump(now.transform(), Vector3(1.0f), 1.0f, 1, 1.0f).SetDelay(0.5f).OnComplete(done);
    Step(0.25f);
    const int writesBefore = writes;

    Engine::DestroyImmediate(now);
    // Destroy, unlike DestroyImmediate, takes effect when the frame finishes, so t2 stays active
    // until FinishFrame below.
    Engine::Destroy(later);
    Engine::DestroyImmediate(owner);
    EXPECT_FALSE(t1.IsActive());
    EXPECT_FALSE(t3.IsActive());
    EXPECT_FALSE(t4.IsActive());
    EXPECT_TRUE(t2.IsActive());  // not gone until the end of the frame
    world.FinishFrame();
    EXPECT_FALSE(t2.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(tweens), 0u);

    Step(0.25f);
    // By now more time has passed than any of the four tweens needed, so a surviving one would
    // have completed or written.
    Step(2.0f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(writes, writesBefore);
    EXPECT_FALSE(t1.IsComplete());
    EXPECT_FALSE(t2.IsComplete());
    // Completing a tween whose object is gone must not write to it either.
    t1.Complete();
    t4.Kill(true);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, UnscaledTweensFollowTheUnscaledDelta) {
    Transform& scaled = Create("scaled").transform();
    Transform& unscaled = Create("unscaled").transform();
    Tweens::MoveLocal(scaled, Vector3(1.0f), 1.0f).SetEase(Ease::Linear);
    Tweens::MoveLocal(unscaled, Vector3(1.0f), 1.0f).SetEase(Ease::Linear).SetUnscaled();

    // Update takes the scaled delta first and the unscaled one second. Giving one of them zero in
    // each call shows that a tween listens to its own clock only.
    tweens.Update(0.0f, 0.5f);  // the game paused through timeScale 0
    EXPECT_EQ(scaled.localPosition(), Vector3(0.0f));
    EXPECT_FLOAT_EQ(unscaled.localPosition().x, 0.5f);
    tweens.Update(0.25f, 0.0f);
    EXPECT_FLOAT_EQ(scaled.localPosition().x, 0.25f);
    EXPECT_FLOAT_EQ(unscaled.localPosition().x, 0.5f);
}

TEST_F(TweenTest, BadArgumentsAndAMissingManagerAreRefused) {
    Transform& t = Create("t").transform();
    EXPECT_THROW(Tweens::Move(t, Vector3(1.0f), -1.0f), std::invalid_argument);
    // NaN makes every ordered comparison false, so a plain check for a duration below zero would
    // let it through.
    EXPECT_THROW(Tweens::Scale(t, 1.0f, std::nanf("")), std::invalid_argument);
    EXPECT_THROW(Tweens::Jump(t, Vector3(1.0f), 1.0f, -1, 1.0f), std::invalid_argument);
    EXPECT_THROW(Tweens::PunchScale(t, Vector3(1.0f), 1.0f, -3), std::invalid_argument);
    EXPECT_THROW(Tweens::Float(tweens,
                     nullptr, [](float) {}, 1.0f, 1.0f),
                 std::invalid_argument);
    EXPECT_THROW(Tweens::Delay(tweens, -0.5f, [] {}), std::invalid_argument);
    EXPECT_THROW(Tweens::Move(t, Vector3(1.0f), 1.0f).SetDelay(-2.0f), std::invalid_argument);
    // EXPECT_THROW looks only at the type. Catching by hand lets the message be read too, which
    // has to name the rejected value.
    try {
        Tweens::Move(t, Vector3(1.0f), -1.5f);
        ADD_FAILURE() << "no exception";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("-1.5"), std::string::npos) << e.what();
    }

    Tween started = Tweens::Move(t, Vector3(1.0f), 1.0f);
    Step(0.1f);
    // A delay can only be set before the tween starts. The value 1 is valid in itself, so the
    // error is about the moment of the call.
    EXPECT_THROW(started.SetDelay(1.0f), std::logic_error);

    // A world no manager serves refuses tweens on its transforms; with no Application running, the
    // targetless facade refuses to create and finds nothing to kill.
    world.services().Remove(tweens);
    // The arguments are the same as for the tween started above; only the manager is gone.
    // std::invalid_argument derives from std::logic_error, so this check would accept either.
    EXPECT_THROW(Tweens::Move(t, Vector3(1.0f), 1.0f), std::logic_error);
    EXPECT_THROW(Engine::TweenFacade::Sequence(), std::logic_error);
    EXPECT_THROW(Engine::TweenFacade::Delay(1.0f, [] {}), std::logic_error);
    EXPECT_EQ(Engine::TweenFacade::Kill(t), 0u);
    EXPECT_FALSE(Engine::TweenFacade::IsTweening(t));
    EXPECT_EQ(Engine::TweenFacade::ActiveCount(), 0u);

    Tween empty;
    // A default-made handle refers to no tween. Its setters can still be chained and do nothing,
    // so callers need no check before using one.
    empty.SetEase(Ease::InBack).SetDelay(1.0f).Kill();
    EXPECT_FALSE(empty.IsActive());
    EXPECT_FALSE(empty);
}
