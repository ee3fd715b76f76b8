/*
 * Checks the contract of two disposal handles: a single subscription that runs its callback at
 * most once, and a composite that owns several subscriptions and disposes them together. Two
 * helpers make the effect visible, one bumping a counter and one appending a name to a log, so
 * both the number and the order of disposals can be compared. Both kinds of handle also dispose
 * when they go out of scope, which is why inner blocks end before the final count or log is
 * checked.
 */
#include "engine/core/Subscription.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/CompositeSubscription.h"

namespace {

using Engine::CompositeSubscription;
using Engine::Subscription;

// The callback keeps a reference to the counter, so the counter has to be declared before the
// handle and outlive it.
Subscription Counting(int& disposals) {
    return Subscription::Create([&disposals] { ++disposals; });
}

Subscription Named(std::vector<std::string>& log, std::string name) {
    return Subscription::Create([&log, name = std::move(name)] { log.push_back(name); });
}

TEST(SubscriptionTest, DisposesExactlyOnce) {
    int disposals = 0;
    {
        Subscription subscription = Counting(disposals);
        EXPECT_FALSE(subscription.IsDisposed());
        subscription.Dispose();
        subscription.Dispose();
        EXPECT_TRUE(subscription.IsDisposed());
    }
    EXPECT_EQ(disposals, 1);

    { Subscription scoped = Counting(disposals); }
    EXPECT_EQ(disposals, 2);

    // With no callback there is nothing left to run, so such a handle reports itself disposed from
    // the start.
    EXPECT_TRUE(Subscription().IsDisposed());
    EXPECT_TRUE(Subscription::Create({}).IsDisposed());
}

TEST(SubscriptionTest, ADisposerReachingBackIntoItsHandleRunsOnce) {
    int disposals = 0;
    // Declared empty first so that the callback can capture the handle it is about to be stored
    // in.
    Subscription subscription;
    subscription = Subscription::Create([&] {
        ++disposals;
        // The nested call must find the handle already disposed; otherwise the callback would
        // enter itself again.
        subscription.Dispose();
    });
    subscription.Dispose();
    EXPECT_EQ(disposals, 1);
}

TEST(SubscriptionTest, MovingTransfersTheDuty) {
    int first = 0;
    int second = 0;
    Subscription a = Counting(first);
    Subscription b = std::move(a);
    EXPECT_TRUE(a.IsDisposed());  // a moved-from handle is left disposed, not unspecified
    EXPECT_EQ(first, 0);

    // Assigning over a live handle disposes what it held first.
    b = Counting(second);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);

    // The alias turns the next line into a self-move, which must neither run the callback nor drop
    // it.
    Subscription& alias = b;
    b = std::move(alias);
    EXPECT_FALSE(b.IsDisposed());
    EXPECT_EQ(second, 0);

    b = Subscription();
    EXPECT_EQ(second, 1);
}

TEST(CompositeSubscriptionTest, DisposesInTheOrderAdded) {
    std::vector<std::string> log;
    {
        CompositeSubscription composite;
        composite.Add(Named(log, "a"));
        composite.Add(Named(log, "b"));
        composite.Add(Named(log, "c"));
        EXPECT_EQ(composite.size(), 3u);
        composite.Dispose();
        EXPECT_TRUE(composite.IsDisposed());
        EXPECT_EQ(composite.size(), 0u);
        EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));

        // Too late to join: disposed at once.
        composite.Add(Named(log, "late"));
        EXPECT_EQ(log.back(), "late");
        EXPECT_EQ(composite.size(), 0u);
    }
    // Leaving the block destroys an already disposed composite, so the log keeps its four entries:
    // a, b, c and late.
    EXPECT_EQ(log.size(), 4u);

    log.clear();
    {
        CompositeSubscription composite;
        composite.Add(Named(log, "x"));
        composite.Add(Named(log, "y"));
    }
    EXPECT_EQ(log, (std::vector<std::string>{"x", "y"}));
}

TEST(CompositeSubscriptionTest, ClearDisposesButStaysUsable) {
    std::vector<std::string> log;
    CompositeSubscription composite;
    composite.Add(Named(log, "a"));
    composite.Add(Named(log, "b"));
    composite.Clear();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(composite.IsDisposed());

    composite.Add(Named(log, "c"));
    EXPECT_EQ(composite.size(), 1u);
    EXPECT_EQ(log.size(), 2u);
    composite.Dispose();
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(CompositeSubscriptionTest, ADisposerAddingToTheCompositeDuringDisposeIsDisposedToo) {
    std::vector<std::string> log;
    CompositeSubscription composite;
    composite.Add(Subscription::Create([&] {
        log.push_back("first");
        composite.Add(Named(log, "added while disposing"));
    }));
    composite.Add(Named(log, "second"));
    composite.Dispose();
    // The newcomer's callback runs inside the first one, before the loop reaches the second.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "added while disposing", "second"}));
    EXPECT_EQ(composite.size(), 0u);
}

}  // namespace
