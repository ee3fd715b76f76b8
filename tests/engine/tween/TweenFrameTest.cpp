/*
 * Runs tweens through the real application instead of a hand-stepped manager. Frames advances the
 * whole loop, so these tests check where the tween step falls within a frame, how time scale
 * reaches it, and what happens when an object or the application goes away. Expected values are
 * derived from the clock's own delta, not from a fixed number.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "engine/runtime/TweenFacade.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/TweenManager.h"
#include "support/EngineFixture.h"

using Engine::Ease;
using Engine::Tween;
using Engine::Tweens;
using Engine::Vector3;

namespace {

// Runs a function from its Update on the first frame only.
class OnFirstUpdate : public Engine::Component {
public:
    explicit OnFirstUpdate(std::function<void()> f) : m_f(std::move(f)) {}

protected:
    void Update() override {
        // Moved into a local before the call, so the function is no longer held by the component
        // while it runs. An empty one is skipped.
        if (auto f = std::move(m_f)) f();
        // A moved-from std::function has an unspecified value, so it is cleared explicitly to
        // prevent a second run.
        m_f = nullptr;
    }

private:
    std::function<void()> m_f;
};

}  // namespace

// The Application's frame loop driving the tweens.
class TweenFrameTest : public Tests::EngineFixture {};

TEST_F(TweenFrameTest, TheApplicationRegistersItsManagerAndAdvancesItOncePerFrame) {
    EXPECT_EQ(app->world().services().Find<Engine::TweenManager>(), &app->tweens());
    EXPECT_EQ(Engine::TweenFacade::TryManager(), &app->tweens());
    Engine::GameObject& go = Create("mover");
    Tween tween;
    // Made during Update, which comes before the tween step: it moves in that same frame.
    go.AddComponent<OnFirstUpdate>(
        [&] { tween = Tweens::MoveLocal(go.transform(), Vector3(1.0f, 0.0f, 0.0f), 1.0f).SetEase(Ease::Linear); });
    Frames(1);
    ASSERT_TRUE(tween.IsValid());
    EXPECT_GT(app->clock().deltaTime(), 0.0f);
    EXPECT_FLOAT_EQ(tween.elapsed(), app->clock().deltaTime());
    // One unit in one second with a linear ease makes the position equal to the elapsed time.
    EXPECT_FLOAT_EQ(go.transform().localPosition().x, app->clock().deltaTime());

    Frames(3);
    // Four frames in total, which relies on each having the same delta.
    EXPECT_FLOAT_EQ(tween.elapsed(), 4.0f * app->clock().deltaTime());
}

TEST_F(TweenFrameTest, TimeScaleStopsScaledTweensButNotUnscaledOnes) {
    Engine::Transform& scaled = Create("scaled").transform();
    Engine::Transform& unscaled = Create("unscaled").transform();
    Tweens::MoveLocal(scaled, Vector3(1.0f), 1.0f);
    Tweens::MoveLocal(unscaled, Vector3(1.0f), 1.0f).SetUnscaled();
    app->clock().SetTimeScale(0.0f);
    Frames(2);
    EXPECT_EQ(scaled.localPosition(), Vector3(0.0f));
    EXPECT_GT(unscaled.localPosition().x, 0.0f);
}

TEST_F(TweenFrameTest, AnObjectDestroyedDuringTheFrameStopsItsTweens) {
    Engine::GameObject& go = Create("doomed");
    int done = 0;
    Tween tween = Tweens::Scale(go.transform(), 2.0f, 0.1f).OnComplete([&] { ++done; });
    Frames(1);
    Engine::Destroy(go);
    Frames(20);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(done, 0);
    EXPECT_EQ(Engine::TweenFacade::ActiveCount(), 0u);
}

TEST_F(TweenFrameTest, ShuttingTheApplicationDownStopsWhatIsStillRunning) {
    Engine::GameObject& go = Create("go");
    int done = 0;
    Tween tween = Tweens::Scale(go.transform(), 2.0f, 10.0f).OnComplete([&] { ++done; });
    // Has no target object, so only the shutdown itself can stop it.
    Tween free = Engine::TweenFacade::Delay(10.0f, [&] { ++done; });
    Frames(1);
    // The handles outlive the application and can still be queried afterwards.
    app.reset();
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(free.IsActive());
    EXPECT_EQ(done, 0);
    EXPECT_EQ(Engine::TweenFacade::TryManager(), nullptr);
}
