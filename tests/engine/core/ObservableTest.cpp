/*
 * Pins the contract between an observable value, its subscribers and the handles that Subscribe
 * returns. A subscriber is called at once with the current value and then on later changes, until
 * its handle is disposed. Several tests have a callback subscribe, set, dispose or destroy while a
 * notification is running, which is where order matters. Observers record what they hear in locals
 * that the tests then compare.
 */
#include "engine/core/Observable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Engine::Observable;
using Engine::ReadOnlyObservable;
using Engine::Subscription;

TEST(ObservableTest, SubscriberGetsTheCurrentValueThenOnlyChanges) {
    Observable<std::string> label("idle");
    std::vector<std::string> seen;
    Subscription subscription = label.Subscribe([&seen](const std::string& value) { seen.push_back(value); });
    EXPECT_EQ(seen, (std::vector<std::string>{"idle"}));

    // Setting an equal value is silent: the first "idle" and the second "walk" add nothing, so
    // five sets add three entries.
    for (const char* value : {"idle", "walk", "walk", "run", "idle"}) label.SetValue(value);
    EXPECT_EQ(seen, (std::vector<std::string>{"idle", "walk", "run", "idle"}));
    EXPECT_EQ(label.Value(), "idle");

    // Forcing skips the equality test, so the same text is delivered again and the count goes from
    // 4 to 5.
    label.SetValueAndForceNotify("idle");
    EXPECT_EQ(seen.size(), 5u);

    subscription.Dispose();
    label.SetValue("jump");
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(label.SubscriberCount(), 0u);
}

TEST(ObservableTest, ASubscriberAddedDuringANotificationOnlyGetsTheCurrentValue) {
    Observable<int> score;
    std::vector<int> lateSeen;
    Subscription late;
    Subscription first = score.Subscribe([&](int value) {
        // A default Subscription counts as disposed, so the nested subscribe happens once and
        // later notifications do not replace it.
        if (value == 5 && late.IsDisposed()) {
            late = score.Subscribe([&lateSeen](int v) { lateSeen.push_back(v); });
        }
    });

    score.SetValue(5);
    EXPECT_EQ(lateSeen, (std::vector<int>{5}));  // from subscribing, not from the notification under way
    score.SetValue(6);
    EXPECT_EQ(lateSeen, (std::vector<int>{5, 6}));
}

TEST(ObservableTest, SettingTheValueDuringANotificationLeavesEveryoneOnTheNewest) {
    Observable<int> health(100);
    std::vector<int> clamperSeen;
    std::vector<int> barSeen;
    std::vector<int> labelSeen;
    // Clamps negative health to zero from inside the notification.
    Subscription clamper = health.Subscribe([&](int value) {
        clamperSeen.push_back(value);
        if (value < 0) health.SetValue(0);
    });
    Subscription bar = health.Subscribe([&barSeen](int value) { barSeen.push_back(value); });
    Subscription label = health.Subscribe([&labelSeen](int value) { labelSeen.push_back(value); });

    // The clamper records -20 and sets 0 before the other two are reached. Each of the three then
    // hears 0 exactly once, with no second 0 from the outer notification.
    health.SetValue(-20);
    EXPECT_EQ(health.Value(), 0);
    EXPECT_EQ(clamperSeen, (std::vector<int>{100, -20, 0}));
    // The clamped value superseded -20 before they heard it, so they never see it.
    EXPECT_EQ(barSeen, (std::vector<int>{100, 0}));
    EXPECT_EQ(labelSeen, (std::vector<int>{100, 0}));
}

TEST(ObservableTest, SubscriptionsMayBeDisposedDuringANotification) {
    Observable<int> value;
    std::vector<std::string> calls;
    Subscription self;
    Subscription victim;
    // Subscribe calls the observer before it returns, when self is not yet assigned. The test for
    // 1 keeps that first call away from the handles.
    self = value.Subscribe([&](int v) {
        calls.push_back("self" + std::to_string(v));
        if (v == 1) {
            self.Dispose();
            victim.Dispose();
        }
    });
    victim = value.Subscribe([&calls](int v) { calls.push_back("victim" + std::to_string(v)); });
    Subscription bystander = value.Subscribe([&calls](int v) { calls.push_back("bystander" + std::to_string(v)); });
    // Drops the entries left by the immediate calls, so that only notifications are compared.
    calls.clear();

    value.SetValue(1);
    // A disposed subscriber is never called again, not even by the notification that disposed it.
    EXPECT_EQ(calls, (std::vector<std::string>{"self1", "bystander1"}));
    value.SetValue(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"self1", "bystander1", "bystander2"}));
    EXPECT_EQ(value.SubscriberCount(), 1u);
}

TEST(ObservableTest, SubscriptionsOutliveTheObservable) {
    Subscription kept;
    {
        Observable<int> value(3);
        kept = value.Subscribe([](int) {});
    }
    // The handle is not told that the observable has gone, so it still reports itself as live.
    // Dispose must then work without reaching into the destroyed object.
    EXPECT_FALSE(kept.IsDisposed());
    kept.Dispose();
    EXPECT_TRUE(kept.IsDisposed());
}

TEST(ObservableTest, AnObserverMayDestroyTheObservable) {
    auto value = std::make_unique<Observable<std::string>>("alive");
    bool laterCalled = false;
    Subscription destroyer = value->Subscribe([&value](const std::string& v) {
        // This destroys the observable while its own SetValue is still running, so SetValue must
        // not touch its members once this callback returns. The comparison skips the immediate
        // call with "alive".
        if (v == "gone") value.reset();
    });
    Subscription later = value->Subscribe([&laterCalled](const std::string& v) { laterCalled = v == "gone"; });

    value->SetValue("gone");
    EXPECT_EQ(value, nullptr);
    // It would have been handed a reference into the destroyed observable.
    EXPECT_FALSE(laterCalled);
}

// Satisfied only if both calls compile for V; lacking either one makes it false.
template <class V>
concept Settable = requires(V& v) {
    v.SetValue(1);
    v.SetValueAndForceNotify(1);
};

// What a game system would expose: callers may watch and read, not set.
int WatchTotal(const ReadOnlyObservable<int>& coins, std::vector<int>& seen, Subscription& subscription) {
    subscription = coins.Subscribe([&seen](int v) { seen.push_back(v); });
    // Reads the value through the implicit conversion to int.
    return coins;
}

TEST(ObservableTest, TheReadOnlyViewCanBeWatchedButNotSet) {
    // The positive case keeps the negative one honest: if a setter were renamed, the concept would
    // be false for both types and the second assertion alone would still pass.
    static_assert(Settable<Observable<int>>);
    static_assert(!Settable<ReadOnlyObservable<int>>);

    Observable<int> coins(10);
    std::vector<int> seen;
    Subscription subscription;
    EXPECT_EQ(WatchTotal(coins, seen, subscription), 10);
    coins.SetValue(12);
    EXPECT_EQ(seen, (std::vector<int>{10, 12}));
}

TEST(ObservableTest, AnEmptyObserverIsNotAdded) {
    Observable<int> value;
    Subscription subscription = value.Subscribe({});
    EXPECT_TRUE(subscription.IsDisposed());
    EXPECT_EQ(value.SubscriberCount(), 0u);
    // Has no expectation of its own; it passes if notifying does not try to call the empty
    // observer.
    value.SetValue(1);
}

}  // namespace
