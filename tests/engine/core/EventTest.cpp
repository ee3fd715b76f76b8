/*
 * Exercises an event that keeps a list of handlers and calls them in the order they were added. A
 * handler is taken off by its target and method, by the token from Add, or through the
 * Subscription from Subscribe. A raise works on the list as it stood at its start, so edits made
 * by a handler show at the next raise; the exception is a destroyed Engine::Object, whose handler
 * is skipped at once. Many tests let handlers write to a shared CallLog, so one comparison checks
 * both who was called and in what order.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace {

using Engine::Event;
using Engine::EventToken;
using Engine::Subscription;

using CallLog = std::vector<std::string>;

// Not an Engine::Object: bound by address only.
struct Recorder {
    // Inside the parentheses, name and log mean the parameters, not the members. The log is kept
    // by address and must outlive the recorder.
    Recorder(std::string name, CallLog& log) : name(std::move(name)), log(&log) {}
    void OnPing(int value) { log->push_back(name + ".ping" + std::to_string(value)); }
    void OnPong(int value) { log->push_back(name + ".pong" + std::to_string(value)); }
    // Const, so that it can be bound to a const Recorder.
    void OnPeek(int value) const { log->push_back(name + ".peek" + std::to_string(value)); }

    std::string name;
    CallLog* log;
};

// Adds nothing of its own, so its methods are still members of Recorder. That gives the tests a
// target whose type differs from the class of the method.
struct DerivedRecorder : Recorder {
    using Recorder::Recorder;
};

// Being an Engine::Object lets the event notice that the target has been destroyed. A plain
// Recorder gives it no such sign and has to stay alive while bound.
class Listener : public Engine::Object {
public:
    explicit Listener(CallLog& log) : m_log(&log) {}
    void OnPing(int value) { m_log->push_back("listener.ping" + std::to_string(value)); }

private:
    CallLog* m_log;
};

TEST(EventTest, RemoveTakesTheLastEqualBindingAndKeepsTheOrder) {
    CallLog log;
    Recorder a("a", log);
    Recorder b("b", log);
    Event<int> event;
    event.Add(&a, &Recorder::OnPing);
    event.Add(&b, &Recorder::OnPing);
    event.Add(&a, &Recorder::OnPing);

    event(1);
    EXPECT_EQ(log, (CallLog{"a.ping1", "b.ping1", "a.ping1"}));

    log.clear();
    // The list is a, b, a. Taking the last match leaves a, b; taking the first would leave b, a,
    // and the log would show it.
    EXPECT_TRUE(event.Remove(&a, &Recorder::OnPing));
    event(2);
    EXPECT_EQ(log, (CallLog{"a.ping2", "b.ping2"}));

    // Added twice, so a second removal is needed and a third finds nothing.
    EXPECT_TRUE(event.Remove(&a, &Recorder::OnPing));
    EXPECT_FALSE(event.Remove(&a, &Recorder::OnPing));
    log.clear();
    event(3);
    EXPECT_EQ(log, (CallLog{"b.ping3"}));
}

TEST(EventTest, RemoveNeedsBothTargetAndMethodToMatch) {
    CallLog log;
    Recorder a("a", log);
    Recorder b("b", log);
    Event<int> event;
    event.Add(&a, &Recorder::OnPing);
    event.Add(&b, &Recorder::OnPong);

    EXPECT_FALSE(event.Remove(&b, &Recorder::OnPing));  // same method, other target
    EXPECT_FALSE(event.Remove(&a, &Recorder::OnPong));  // same target, other method
    EXPECT_FALSE(event.Remove(&a, &Recorder::OnPeek));  // same target, const method
    // The cast gives the null a target type, which a bare nullptr lacks. The call has to report
    // false and leave the list alone.
    EXPECT_FALSE(event.Remove(static_cast<Recorder*>(nullptr), &Recorder::OnPing));
    EXPECT_EQ(event.HandlerCount(), 2u);

    event(1);
    EXPECT_EQ(log, (CallLog{"a.ping1", "b.pong1"}));
}

TEST(EventTest, BindsConstMethodsReferencesAndInheritedMethods) {
    CallLog log;
    const Recorder constant("c", log);
    DerivedRecorder derived("d", log);
    Event<int> event;
    event.Add(&constant, &Recorder::OnPeek);
    event.Add(derived, &Recorder::OnPing);
    event.Add(&derived, &DerivedRecorder::OnPong);

    event(1);
    EXPECT_EQ(log, (CallLog{"c.peek1", "d.ping1", "d.pong1"}));

    // Handlers are removed in a different spelling from the one they were added with: pointer
    // against reference, DerivedRecorder::OnPong against Recorder::OnPong. They match because the
    // address and the method are the same.
    EXPECT_TRUE(event.Remove(constant, &Recorder::OnPeek));
    EXPECT_TRUE(event.Remove(&derived, &Recorder::OnPing));
    EXPECT_TRUE(event.Remove(derived, &Recorder::OnPong));
    EXPECT_FALSE(event.HasHandlers());
}

TEST(EventTest, ReferenceArgumentsReachTheHandlers) {
    struct Accumulator {
        void Add(int& total) { total += 10; }
    } accumulator;
    // With int& as the argument type, both handlers work on the caller's variable: 10 + 1 = 11. A
    // copy would leave total at 0.
    Event<int&> event;
    event.Add(&accumulator, &Accumulator::Add);
    event.Add([](int& total) { total += 1; });

    int total = 0;
    event(total);
    EXPECT_EQ(total, 11);

    Event<const std::string&> named;
    const std::string* seen = nullptr;
    named.Add([&seen](const std::string& text) { seen = &text; });
    const std::string text = "crate";
    named(text);
    // Compares addresses, not text, because a copied string would also read "crate".
    EXPECT_EQ(seen, &text);
}

TEST(EventTest, ARaiseUsesTheListAsItWasWhenItBegan) {
    CallLog log;
    Recorder late("late", log);
    Recorder doomed("doomed", log);
    Event<int> event;
    // Limits the edit to the first raise. Without it each raise would append late once more.
    bool changed = false;
    event.Add([&](int) {
        log.push_back("changer");
        if (changed) return;
        changed = true;
        event.Add(&late, &Recorder::OnPing);
        event.Remove(&doomed, &Recorder::OnPing);
    });
    event.Add(&doomed, &Recorder::OnPing);

    // By the time doomed's turn comes it has been removed, yet it is still called, and late has to
    // wait. Both changes show in the second raise.
    event(1);
    EXPECT_EQ(log, (CallLog{"changer", "doomed.ping1"}));

    log.clear();
    event(2);
    EXPECT_EQ(log, (CallLog{"changer", "late.ping2"}));
}

TEST(EventTest, HandlersOfDestroyedObjectsAreSkipped) {
    CallLog log;
    auto listener = std::make_unique<Listener>(log);
    Event<int> event;
    event.Add(listener.get(), &Listener::OnPing);
    event.Add([&log](int) { log.push_back("lambda"); });
    EXPECT_EQ(event.HandlerCount(), 2u);

    // Nothing takes the binding off here; the event has to see for itself that its target is gone.
    // HandlerCount leaves the dead entry out even before it is pruned.
    listener.reset();
    event(1);
    EXPECT_EQ(log, (CallLog{"lambda"}));
    EXPECT_EQ(event.HandlerCount(), 1u);

    // Pruned on the next change; the lambda is unaffected.
    event.Add([&log](int) { log.push_back("second"); });
    log.clear();
    event(2);
    EXPECT_EQ(log, (CallLog{"lambda", "second"}));
}

TEST(EventTest, AnObjectDestroyedDuringARaiseIsNotCalledByIt) {
    CallLog log;
    auto listener = std::make_unique<Listener>(log);
    Event<int> event;
    // Added first, so it runs before the listener's handler. That handler is on the list the raise
    // began with, but calling it would touch a destroyed object, so it is checked when its turn
    // comes.
    event.Add([&](int) {
        log.push_back("destroyer");
        listener.reset();
    });
    event.Add(listener.get(), &Listener::OnPing);

    event(1);
    EXPECT_EQ(log, (CallLog{"destroyer"}));
    EXPECT_EQ(event.HandlerCount(), 1u);
}

TEST(EventTest, TokensRemoveTheirOwnHandlerOnly) {
    CallLog log;
    Event<int> event;
    Event<int> other;
    const EventToken first = event.Add([&log](int) { log.push_back("first"); });
    const EventToken second = event.Add([&log](int) { log.push_back("second"); });
    ASSERT_TRUE(first.IsValid());
    EXPECT_NE(first, second);

    // Neither a token handed to a different event nor a default-made one removes anything, and a
    // used token works only once.
    EXPECT_FALSE(other.Remove(first));
    EXPECT_FALSE(event.Remove(EventToken{}));
    EXPECT_TRUE(event.Remove(first));
    EXPECT_FALSE(event.Remove(first));

    event(1);
    EXPECT_EQ(log, (CallLog{"second"}));
    // An empty std::function cannot be called, so it is not stored and the returned token is
    // invalid.
    EXPECT_FALSE(event.Add(std::function<void(int)>{}).IsValid());
    EXPECT_EQ(event.HandlerCount(), 1u);
}

TEST(EventTest, SubscriptionRemovesTheHandlerAndOutlivesTheEvent) {
    int calls = 0;
    // Declared outside the block so that it is still there after the event has been destroyed.
    Subscription kept;
    {
        Event<> event;
        Subscription subscription = event.Subscribe([&calls] { ++calls; });
        // Steps of 1 and 100 tell the two handlers apart: the first raise gives 101, and after the
        // disposal only 100 is added, giving 201.
        kept = event.Subscribe([&calls] { calls += 100; });
        event();
        EXPECT_EQ(calls, 101);

        subscription.Dispose();
        event();
        EXPECT_EQ(calls, 201);
        EXPECT_EQ(event.HandlerCount(), 1u);
    }
    // The end of the event does not mark the subscription as disposed; the Dispose call below
    // does.
    EXPECT_FALSE(kept.IsDisposed());
    kept.Dispose();  // the event is gone: nothing to remove, nothing to touch
    EXPECT_TRUE(kept.IsDisposed());
}

TEST(EventTest, SubscriptionFollowsAMovedEvent) {
    int calls = 0;
    Event<> source;
    Subscription subscription = source.Subscribe([&calls] { ++calls; });
    // The handlers move with the event. The subscription was made on source but must now find its
    // handler in moved, or the second raise would count again.
    Event<> moved = std::move(source);
    moved();
    EXPECT_EQ(calls, 1);

    subscription.Dispose();
    moved();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(moved.HasHandlers());
}

TEST(EventTest, AHandlerExceptionReachesTheRaiser) {
    CallLog log;
    Event<int> event;
    event.Add([](int value) { throw std::runtime_error("bad crate " + std::to_string(value)); });
    event.Add([&log](int) { log.push_back("after"); });

    // The exception ends the raise at the first handler, so the second is not called and the log
    // stays empty. Both handlers remain on the list. FAIL is reached only if the raise returns
    // normally.
    try {
        event(7);
        FAIL() << "the exception did not propagate";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "bad crate 7");
    }
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(event.HandlerCount(), 2u);
}

TEST(EventTest, EmptyAndClearedEventsDoNothing) {
    Event<int> event;
    EXPECT_FALSE(event.HasHandlers());
    EXPECT_EQ(event.HandlerCount(), 0u);
    event(1);

    int calls = 0;
    Subscription subscription = event.Subscribe([&calls](int) { ++calls; });
    event.Add([&calls](int) { ++calls; });
    // Clears the handler owned by the subscription as well as the plain one, so the raise below
    // leaves calls at 0.
    event.Clear();
    event(1);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(event.HasHandlers());
    subscription.Dispose();  // its handler is already gone
}

TEST(EventTest, AHandlerMayDestroyTheEventItIsCalledFrom) {
    auto event = std::make_unique<Event<>>();
    bool laterCalled = false;
    // Destroys the event while its own call operator is still running. The raise must therefore
    // not read the event's members after a handler returns, and must keep the handlers alive until
    // it has finished.
    event->Add([&event] { event.reset(); });
    event->Add([&laterCalled] { laterCalled = true; });

    (*event)();
    EXPECT_EQ(event, nullptr);
    EXPECT_TRUE(laterCalled);  // it was on the list the raise started with
}

TEST(EventTest, AHandlerMayRaiseTheSameEventAgain) {
    Event<int> event;
    std::vector<int> seen;
    // Each nested raise runs to its end inside the handler that started it. The depth is recorded
    // before going deeper, hence 1, 2, 3, and the test on depth stops the recursion.
    event.Add([&](int depth) {
        seen.push_back(depth);
        if (depth < 3) event(depth + 1);
    });
    event(1);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

}  // namespace
