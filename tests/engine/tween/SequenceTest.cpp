/*
 * Pins down how a sequence places child tweens, intervals and callbacks on one timeline and then
 * plays them. Most tests build a sequence with chained calls, step the fixture's manager by hand,
 * and compare either the journal or transform positions with the expected result. Journal entries
 * carry the step number, so one list checks both order and timing. A quarter second is exact in
 * binary floating point, so boundaries such as 0.5 fall exactly on a step. Building has to be
 * finished before the first step that plays the sequence.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "tests/engine/tween/TweenFixture.h"

using Engine::Ease;
using Engine::GameObject;
using Engine::Sequence;
using Engine::Transform;
using Engine::Tween;
using Engine::Tweens;
using Engine::Vector3;
using Strings = std::vector<std::string>;

// Steps in quarter seconds and journals, as "what@step", when each child starts (its getter runs),
// ends, and when each callback fires.
class SequenceTest : public Tests::TweenFixture {
protected:
    // The getter doubles as the start marker, which works because a child reads its start value
    // once, when the timeline reaches it. The setter discards the value, as only the timing
    // matters here.
    Tween Child(const std::string& name, float duration) {
        return Tweens::Float(tweens,
                   [this, name] {
                       Note(name + ".start");
                       return 0.0f;
                   },
                   [](float) {}, 1.0f, duration)
            .OnComplete([this, name] { Note(name + ".end"); });
    }
    // Copies the name into the lambda, because the callback runs long after the argument is gone.
    std::function<void()> Callback(const std::string& name) {
        return [this, name] { Note(name); };
    }
    void Note(const std::string& what) { journal.push_back(what + "@" + std::to_string(step)); }
    void Quarter(int count = 1) {
        for (int i = 0; i < count; ++i) {
            // Counted before the update, so whatever fires during the first update is stamped @1
            // and step n means n * 0.25 seconds.
            ++step;
            Step(0.25f);
        }
    }

    Strings journal;
    int step = 0;
};

TEST_F(SequenceTest, AppendJoinInsertIntervalsAndCallbacksLayOutTheTimeline) {
    Sequence seq = Tweens::Sequence(tweens);
    seq.Append(Child("A", 1.0f))                // 0 .. 1
        .Join(Child("B", 0.5f))                 // 0 .. 0.5, alongside A
        .AppendInterval(0.5f)                   // 1 .. 1.5
        .AppendCallback(Callback("cb1"))        // 1.5
        .Append(Child("C", 1.0f))               // 1.5 .. 2.5
        .Insert(0.25f, Child("D", 0.25f))       // 0.25 .. 0.5
        .InsertCallback(0.0f, Callback("cb0"))  // 0
        .PrependInterval(1.0f)                  // everything so far one second later
        .Join(Child("E", 0.25f))                // alongside C, which now starts at 2.5
        .OnComplete(Callback("seq.end"));
    // C ended at 2.5 before the prepended second moved it to 3.5. E runs from 2.5 to 2.75 and so
    // adds nothing.
    EXPECT_FLOAT_EQ(seq.duration(), 3.5f);
    EXPECT_TRUE(journal.empty());

    Quarter(16);
    // A position p in the first layout lands on step (p + 1) / 0.25: cb1 at 1.5 gives step 10.
    // Entries sharing a position keep the order in which they were added, which is why cb0 follows
    // A and B although all three sit at the same point. The two steps after 14 add nothing.
    EXPECT_EQ(journal, (Strings{"A.start@4", "B.start@4", "cb0@4", "D.start@5", "B.end@6", "D.end@6", "A.end@8",
                                "cb1@10", "C.start@10", "E.start@10", "E.end@11", "C.end@14", "seq.end@14"}));
    EXPECT_TRUE(seq.IsComplete());
}

TEST_F(SequenceTest, CallbacksFireOnceInPositionOrderEvenWhenOneFrameCrossesThemAll) {
    // Inserted latest first, so the journal can only come out as a, b, c if position decides the
    // order.
    Sequence seq = Tweens::Sequence(tweens)
                       .InsertCallback(2.0f, Callback("c"))
                       .InsertCallback(1.0f, Callback("b"))
                       .InsertCallback(0.0f, Callback("a"))
                       .Insert(0.5f, Child("T", 1.0f))
                       .OnComplete(Callback("end"));
    EXPECT_TRUE(journal.empty());  // not even the one at 0

    Quarter();
    EXPECT_EQ(journal, (Strings{"a@1"}));
    // Advanced by hand because Quarter is fixed to 0.25 seconds and this update has to jump past
    // the end.
    ++step;
    Step(10.0f);
    // One update replays the crossed stretch in timeline order: T starts at 0.5, b is at 1, T ends
    // at 1.5, c is at 2, then the sequence completes.
    EXPECT_EQ(journal, (Strings{"a@1", "T.start@2", "b@2", "T.end@2", "c@2", "end@2"}));
    Quarter(4);
    EXPECT_EQ(journal.size(), 6u);
}

TEST_F(SequenceTest, ChildrenReadTheirStartWhenTheTimelineReachesThem) {
    Transform& t = Create("t").transform();
    Sequence seq = Tweens::Sequence(tweens)
                       .Append(Tweens::MoveLocal(t, Vector3(2.0f, 0.0f, 0.0f), 1.0f).SetEase(Ease::Linear))
                       .Append(Tweens::MoveLocal(t, Vector3(2.0f, 4.0f, 0.0f), 1.0f).SetEase(Ease::Linear));
    t.SetLocalPosition(Vector3(-2.0f, 0.0f, 0.0f));  // after creation, before the first update
    EXPECT_EQ(Tweens::ActiveCount(tweens), 1u);            // the children run only as part of the sequence

    Quarter(2);
    // Half of the way from -2 to 2 is 0. A start read at creation, when x was 0, would give 1.
    EXPECT_FLOAT_EQ(t.localPosition().x, 0.0f);
    // Brings the time to 1.5 seconds. Had the second move read its start at creation, x would be 1
    // here instead of 2.
    Quarter(4);
    // Halfway through the second move, which started where the first one ended.
    EXPECT_FLOAT_EQ(t.localPosition().x, 2.0f);
    EXPECT_FLOAT_EQ(t.localPosition().y, 2.0f);
    Quarter(2);
    EXPECT_EQ(t.localPosition(), Vector3(2.0f, 4.0f, 0.0f));
    EXPECT_TRUE(seq.IsComplete());
    EXPECT_EQ(Tweens::ActiveCount(tweens), 0u);
}

TEST_F(SequenceTest, DelayedSequenceStartsItsChildrenAfterTheDelay) {
    Transform& t = Create("t").transform();
    Tweens::Sequence(tweens)
        .Append(Tweens::MoveLocal(t, Vector3(4.0f, 0.0f, 0.0f), 1.0f).SetEase(Ease::Linear))
        .SetDelay(0.5f);
    Quarter();
    t.SetLocalPosition(Vector3(2.0f, 0.0f, 0.0f));
    Quarter(3);
    // One second has passed, half of it delay, so the move is halfway from 2 to 4. The position
    // set during the delay is its start.
    EXPECT_FLOAT_EQ(t.localPosition().x, 3.0f);
}

TEST_F(SequenceTest, ChildDelaysCountInTheLayout) {
    Sequence seq = Tweens::Sequence(tweens).Append(Child("A", 0.5f).SetDelay(0.5f)).Append(Child("B", 0.25f));
    // A takes 0.5 of delay plus 0.5 of motion, then B adds 0.25.
    EXPECT_FLOAT_EQ(seq.duration(), 1.25f);
    Quarter(5);
    // A's getter runs when its own delay is over, at 0.5 seconds, not when the timeline first
    // reaches its slot.
    EXPECT_EQ(journal, (Strings{"A.start@2", "A.end@4", "B.start@4", "B.end@5"}));
}

TEST_F(SequenceTest, TheSequencesEaseReshapesItsWholeTimeline) {
    Transform& t = Create("t").transform();
    Tweens::Sequence(tweens)
        .Append(Tweens::MoveLocal(t, Vector3(8.0f, 0.0f, 0.0f), 2.0f).SetEase(Ease::Linear))
        .SetEase(Ease::InQuad);
    Quarter(4);  // half the sequence: InQuad puts its timeline at a quarter
    // InQuad maps 0.5 to 0.25, which is 0.5 of the 2 seconds. The linear child is then a quarter
    // of the way to 8.
    EXPECT_FLOAT_EQ(t.localPosition().x, 2.0f);
    Quarter(4);
    EXPECT_EQ(t.localPosition(), Vector3(8.0f, 0.0f, 0.0f));
}

TEST_F(SequenceTest, KillingASequenceStopsItsChildrenAndCompletingItFinishesThemInOrder) {
    GameObject& owner = Create("owner");
    Transform& a = Create("a").transform();
    Transform& b = Create("b").transform();
    // The handle is kept to check that a child goes inactive together with its sequence.
    Tween moveA = Tweens::MoveLocal(a, Vector3(4.0f, 0.0f, 0.0f), 1.0f).SetEase(Ease::Linear);
    // The target is only a tag for lookup: nothing here animates `owner` itself.
    Sequence killed =
        Tweens::Sequence(tweens).Append(moveA).Append(Child("K", 1.0f)).SetTarget(owner).OnComplete(Callback("killed.end"));
    Sequence completed = Tweens::Sequence(tweens)
                             .Append(Tweens::MoveLocal(b, Vector3(4.0f, 0.0f, 0.0f), 1.0f))
                             .AppendCallback(Callback("cb"))
                             .Append(Child("C", 1.0f))
                             .SetTarget(&b)
                             .OnComplete(Callback("completed.end"));
    Quarter(2);
    EXPECT_TRUE(Tweens::IsTweening(tweens, owner));

    // Counts the sequence as one, not its children. A plain kill leaves `a` where it was, at half
    // of 4.
    EXPECT_EQ(Tweens::Kill(tweens, owner), 1u);
    EXPECT_FALSE(killed.IsActive());
    EXPECT_FALSE(moveA.IsActive());
    EXPECT_FLOAT_EQ(a.localPosition().x, 2.0f);

    // With true, the rest of the timeline is played to its end at once, so C both starts and ends
    // at step 2.
    EXPECT_EQ(Tweens::Kill(tweens, &b, true), 1u);
    EXPECT_EQ(b.localPosition(), Vector3(4.0f, 0.0f, 0.0f));
    // Neither K nor killed.end appears: K's turn never came, and a kill skips OnComplete.
    EXPECT_EQ(journal, (Strings{"cb@2", "C.start@2", "C.end@2", "completed.end@2"}));
    EXPECT_TRUE(completed.IsComplete());

    // Two more seconds would have been enough for both sequences to finish by themselves, so any
    // leftover child would show.
    Quarter(8);
    EXPECT_FLOAT_EQ(a.localPosition().x, 2.0f);
    EXPECT_EQ(journal.size(), 4u);
    EXPECT_EQ(Tweens::ActiveCount(tweens), 0u);
}

TEST_F(SequenceTest, AChildWhoseObjectDiesDropsOutWhileTheRestGoesOn) {
    GameObject& doomed = Create("doomed");
    Transform& survivor = Create("survivor").transform();
    Sequence seq =
        Tweens::Sequence(tweens)
            .Append(Tweens::MoveLocal(doomed.transform(), Vector3(1.0f), 1.0f).OnComplete(Callback("doomed.end")))
            .Join(Tweens::MoveLocal(survivor, Vector3(1.0f), 1.0f).OnComplete(Callback("survivor.end")))
            .OnComplete(Callback("seq.end"));
    Quarter();
    Engine::DestroyImmediate(doomed);
    Quarter(4);
    // The lost child neither reports an end nor holds up the sequence, which still completes at
    // its full second, step 4.
    EXPECT_EQ(journal, (Strings{"survivor.end@4", "seq.end@4"}));
    EXPECT_EQ(survivor.localPosition(), Vector3(1.0f));
}

TEST_F(SequenceTest, ASequenceTaggedWithADestroyedObjectStopsQuietly) {
    GameObject& owner = Create("owner");
    Transform& t = Create("t").transform();
    Sequence seq = Tweens::Sequence(tweens)
                       .Append(Tweens::MoveLocal(t, Vector3(4.0f, 0.0f, 0.0f), 1.0f).SetEase(Ease::Linear))
                       .AppendCallback(Callback("cb"))
                       .SetTarget(owner)
                       .OnComplete(Callback("end"));
    Quarter(2);
    Engine::DestroyImmediate(owner);
    Quarter(8);
    // `t` is still alive, yet its move stays at the half reached after 0.5 seconds, because the
    // sequence owning it was stopped through its tag.
    EXPECT_FLOAT_EQ(t.localPosition().x, 2.0f);
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, SequencesNest) {
    Transform& t = Create("t").transform();
    Sequence inner = Tweens::Sequence(tweens)
                         .Append(Tweens::MoveLocal(t, Vector3(1.0f, 0.0f, 0.0f), 0.5f))
                         .Append(Tweens::MoveLocal(t, Vector3(1.0f, 1.0f, 0.0f), 0.5f))
                         .OnComplete(Callback("inner.end"));
    Tweens::Sequence(tweens)
        .AppendInterval(0.5f)
        .Append(inner)
        .AppendCallback(Callback("outer.cb"))
        .OnComplete(Callback("outer.end"));
    // Positions are checked only where a child begins or ends, so the default ease has no
    // influence. The inner sequence occupies 0.5 to 1.5 of the outer one.
    Quarter(2);
    EXPECT_EQ(t.localPosition(), Vector3(0.0f));
    Quarter(2);
    EXPECT_EQ(t.localPosition(), Vector3(1.0f, 0.0f, 0.0f));
    Quarter(2);
    EXPECT_EQ(t.localPosition(), Vector3(1.0f, 1.0f, 0.0f));
    // All three fall on 1.5 seconds: the nested sequence reports its end before the callback
    // appended after it, and the outer one comes last.
    EXPECT_EQ(journal, (Strings{"inner.end@6", "outer.cb@6", "outer.end@6"}));
}

TEST_F(SequenceTest, DelayCallsBackAfterItsTimeAndNeverInline) {
    Tweens::Delay(tweens, 0.0f, Callback("zero"));
    Tweens::Delay(tweens, 0.5f, Callback("half"));
    Sequence cancelled = Tweens::Delay(tweens, 0.25f, Callback("cancelled"));
    EXPECT_TRUE(journal.empty());
    // Killed before any update, so its callback must stay silent although the steps below pass
    // 0.25 seconds.
    cancelled.Kill();
    Quarter(3);
    // Even a zero delay waits for the first update instead of firing inside the call to Delay.
    EXPECT_EQ(journal, (Strings{"zero@1", "half@2"}));
}

TEST_F(SequenceTest, OnlyUnstartedTweensJoinAndOnlyUnstartedSequencesGrow) {
    Transform& t = Create("t").transform();
    Tween running = Tweens::MoveLocal(t, Vector3(1.0f), 1.0f);
    Tween fresh = Tweens::Scale(t, 2.0f, 1.0f);
    Sequence seq = Tweens::Sequence(tweens).Append(fresh);
    Sequence other = Tweens::Sequence(tweens);
    EXPECT_THROW(other.Append(fresh), std::invalid_argument);  // already in seq
    EXPECT_THROW(seq.Append(seq), std::invalid_argument);
    EXPECT_THROW(seq.Append(Tween()), std::invalid_argument);
    EXPECT_THROW(other.Insert(-1.0f, Tweens::Scale(t, 1.0f, 1.0f)), std::invalid_argument);
    EXPECT_THROW(other.AppendInterval(-0.5f), std::invalid_argument);
    // A default-made Sequence has no timeline to add to. std::invalid_argument derives from
    // std::logic_error, so this check would accept either, while the ones above accept only the
    // narrower type.
    EXPECT_THROW(Sequence().Append(Tweens::Scale(t, 1.0f, 1.0f)), std::logic_error);

    // An empty sequence is a valid child.
    other.Append(Tweens::Sequence(tweens));
    Sequence nested = Tweens::Sequence(tweens);
    other.Append(nested);
    EXPECT_THROW(nested.AppendInterval(1.0f), std::logic_error);  // its place in `other` is already fixed

    // This single update starts both `running` and `seq`, which is what turns the next calls into
    // errors.
    Quarter();
    EXPECT_THROW(Tweens::Sequence(tweens).Append(running), std::invalid_argument);   // running has moved
    EXPECT_THROW(seq.Append(Tweens::Scale(t, 1.0f, 1.0f)), std::logic_error);  // seq has started
    EXPECT_THROW(seq.AppendCallback([] {}), std::logic_error);
}
