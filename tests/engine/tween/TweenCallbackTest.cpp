/*
 * Covers callbacks that change the set of tweens while the manager is walking through it. Each
 * test sets up tweens whose callbacks create, kill, complete or throw, then steps a few frames and
 * looks at counters, positions and handle state. Two rules recur: a tween made during an update
 * waits for the next one, while a kill or completion holds immediately, even for tweens due later
 * in the same update. Lambdas capture locals by reference, so those locals have to outlive the
 * steps that run them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/tween/TweenCore.h"
#include "tests/engine/tween/TweenFixture.h"

using Engine::Ease;
using Engine::Sequence;
using Engine::Transform;
using Engine::Tween;
using Engine::Tweens;
using Engine::Vector3;

// Callbacks that create, kill and complete tweens while the manager is in the middle of updating.
class TweenCallbackTest : public Tests::TweenFixture {};

TEST_F(TweenCallbackTest, ATweenCreatedInACallbackFirstMovesInTheNextUpdate) {
    Transform& t = Create("t").transform();
    Tween second;
    Tweens::MoveLocal(t, Vector3(1.0f, 0.0f, 0.0f), 0.5f).OnComplete([&] {
        second = Tweens::MoveLocal(t, Vector3(1.0f, 4.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
    });
    Step(0.5f);
    ASSERT_TRUE(second.IsValid());
    EXPECT_EQ(t.localPosition(), Vector3(1.0f, 0.0f, 0.0f));
    // The 0.5 seconds that finished the first move are not charged to the tween made at its end.
    EXPECT_FLOAT_EQ(second.elapsed(), 0.0f);
    EXPECT_EQ(Tweens::ActiveCount(tweens), 1u);

    Step(0.25f);
    EXPECT_FLOAT_EQ(second.elapsed(), 0.25f);
    // A quarter of the way from 0 to 4.
    EXPECT_FLOAT_EQ(t.localPosition().y, 1.0f);
}

TEST_F(TweenCallbackTest, DelayFromACallbackWaitsForTheNextUpdate) {
    std::vector<std::string> journal;
    Tweens::Delay(tweens, 0.0f, [&] {
        journal.push_back("outer");
        // If new entries joined the running update, this zero delay would already be due and
        // "inner" would appear one step early.
        Tweens::Delay(tweens, 0.0f, [&] { journal.push_back("inner"); });
    });
    Step(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"outer"}));
    Step(0.1f);
    EXPECT_EQ(journal, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(TweenCallbackTest, ATweenCanKillOrCompleteItselfFromItsOwnCallbacks) {
    Transform& a = Create("a").transform();
    Transform& b = Create("b").transform();
    int aUpdates = 0;
    int aDone = 0;
    int bUpdates = 0;
    int bDone = 0;
    Tween ta = Tweens::MoveLocal(a, Vector3(4.0f, 0.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
    ta.OnUpdate([&] {
          ++aUpdates;
          // The frame's value is already applied when OnUpdate runs, so `a` stays at 4 * 0.25 = 1,
          // and the kill prevents OnComplete.
          ta.Kill();
      }).OnComplete([&] { ++aDone; });
    Tween tb = Tweens::MoveLocal(b, Vector3(4.0f, 0.0f, 0.0f), 1.0f);
    tb.OnUpdate([&] {
          ++bUpdates;
          // Completing raises OnUpdate again, so this lambda re-enters itself once. The nested and
          // repeated calls must do nothing, or the recursion would not end and OnComplete would
          // run more than once.
          tb.Complete();
          tb.Complete();
      }).OnComplete([&] { ++bDone; });

    Step(0.25f);
    Step(0.25f);
    EXPECT_EQ(aUpdates, 1);
    EXPECT_EQ(aDone, 0);
    EXPECT_FLOAT_EQ(a.localPosition().x, 1.0f);
    EXPECT_EQ(bUpdates, 2);  // the frame's own update, then the one the jump to the end makes
    EXPECT_EQ(bDone, 1);
    EXPECT_EQ(b.localPosition(), Vector3(4.0f, 0.0f, 0.0f));
}

TEST_F(TweenCallbackTest, KillingOtherTweensFromACallbackTakesEffectAtOnce) {
    Transform& before = Create("before").transform();
    Transform& after = Create("after").transform();
    // The order of creation matters: tweens update in that order, which puts one victim before the
    // killer and one after it.
    Tween earlier = Tweens::MoveLocal(before, Vector3(4.0f, 0.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
    Tween killer = Tweens::Float(tweens, [] { return 0.0f; }, [](float) {}, 1.0f, 1.0f);
    Tween later = Tweens::MoveLocal(after, Vector3(4.0f, 0.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
    int frame = 0;
    killer.OnUpdate([&] {
        // Waits for the second frame, so that both victims have already moved once. `earlier` is
        // then at 2 and jumps to 4, while `later` keeps the 1 from the first frame.
        if (++frame == 2) {
            Tweens::Kill(tweens, after);
            Tweens::Kill(tweens, before, true);
        }
    });

    Step(0.25f);
    Step(0.25f);
    EXPECT_EQ(before.localPosition(), Vector3(4.0f, 0.0f, 0.0f));  // completed after its own update
    EXPECT_FLOAT_EQ(after.localPosition().x, 1.0f);                // killed before its second update
    EXPECT_TRUE(earlier.IsComplete());
    EXPECT_FALSE(later.IsActive());
    EXPECT_TRUE(killer.IsActive());
}

TEST_F(TweenCallbackTest, KillAllFromACallbackStopsEveryoneIncludingTheCaller) {
    Transform& t = Create("t").transform();
    int done = 0;
    Tweens::MoveLocal(t, Vector3(1.0f), 1.0f).OnComplete([&] { ++done; });
    Tweens::Delay(tweens, 0.25f, [&] {
        ++done;
        EXPECT_EQ(Tweens::KillAll(tweens), 2u);  // the move and the scale; the delay itself is already complete
        Tweens::Delay(tweens, 0.0f, [&] { ++done; });
    });
    Tween after = Tweens::Scale(t, 2.0f, 1.0f).OnComplete([&] { ++done; });
    Step(0.25f);
    // Only the delay's own callback has counted; the two killed tweens skip theirs.
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(after.IsActive());
    Step(0.25f);
    EXPECT_EQ(done, 2);  // the delay made after KillAll still runs
}

TEST_F(TweenCallbackTest, ASequenceCallbackMayCompleteOrKillItsOwnSequence) {
    std::vector<std::string> journal;
    Transform& t = Create("t").transform();
    // Declared before its callbacks are attached, because they capture this handle by reference
    // and use it later.
    Sequence completing = Tweens::Sequence(tweens);
    completing
        .AppendCallback([&] {
            journal.push_back("first");
            // Completes from inside its own playback: the remaining entries run once and in order,
            // and "first" is not repeated.
            completing.Complete();
        })
        .Append(Tweens::MoveLocal(t, Vector3(1.0f), 1.0f).OnComplete([&] { journal.push_back("move.end"); }))
        .AppendCallback([&] { journal.push_back("last"); })
        .OnComplete([&] { journal.push_back("end"); });
    Sequence killing = Tweens::Sequence(tweens);
    // Both callbacks sit at position 0 and are due in the same update, so the kill has to stop the
    // playback between them.
    killing.AppendCallback([&] { killing.Kill(); }).AppendCallback([&] { journal.push_back("never"); }).OnComplete([&] {
        journal.push_back("never.end");
    });

    // A zero delta is enough to start a sequence and fire what sits at position 0.
    Step(0.0f);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "move.end", "last", "end"}));
    EXPECT_EQ(t.localPosition(), Vector3(1.0f));
    EXPECT_FALSE(killing.IsActive());
    Step(1.0f);
    EXPECT_EQ(journal.size(), 4u);
}

TEST_F(TweenCallbackTest, CallbacksHoldingTheirOwnHandleDoNotKeepTheTweenAlive) {
    Transform& t = Create("t").transform();
    // Weak pointers observe the cores without keeping them alive.
    std::weak_ptr<Engine::TweenCore> finished;
    std::weak_ptr<Engine::TweenCore> killed;
    {
        Tween a = Tweens::MoveLocal(t, Vector3(1.0f), 0.5f);
        // Each lambda holds a handle to the tween that stores it, a reference cycle that ends only
        // when the finished tween lets go of its callbacks.
        a.OnComplete([a] { EXPECT_TRUE(a.IsComplete()); }).OnUpdate([a] {});
        Sequence s = Tweens::Sequence(tweens);
        // The same cycle, once directly and once through a child's callback.
        s.AppendCallback([s] {}).Append(Tweens::Scale(t, 2.0f, 1.0f).OnUpdate([s] {}));
        s.Kill();
        finished = a.core();
        killed = s.core();
    }
    Step(0.5f);
    EXPECT_TRUE(finished.expired());
    EXPECT_TRUE(killed.expired());
}

TEST_F(TweenCallbackTest, AThrowingCallbackStopsOnlyItsTween) {
    Engine::LogCapture log;
    Transform& t = Create("t").transform();
    // Created first, so the exception is thrown before `fine` has its turn in the same update.
    Tween broken = Tweens::Float(tweens, [] { return 0.0f; }, [](float) {}, 1.0f, 1.0f).OnUpdate([] {
        throw std::runtime_error("broken on purpose");
    });
    Tween fine = Tweens::MoveLocal(t, Vector3(1.0f), 0.5f);
    Step(0.25f);
    EXPECT_FALSE(broken.IsActive());
    EXPECT_TRUE(fine.IsActive());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "broken on purpose"));
    Step(0.25f);
    // Reaching the end after exactly 0.5 seconds shows that `fine` did not lose the update in
    // which the other tween threw.
    EXPECT_EQ(t.localPosition(), Vector3(1.0f));
}
