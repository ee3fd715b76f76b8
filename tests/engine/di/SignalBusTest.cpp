/*
 * Checks a bus of typed signals, first on its own and then as buses installed in nested
 * containers. A signal type has to be declared on the bus, or on a parent bus, before it can be
 * subscribed to or fired. Many handlers append "who:coins" to a local log, so one vector
 * comparison shows which handlers ran, in what order and with which payload. Subscriptions are
 * held in locals, and disposing one ends its delivery.
 */
#include "engine/di/SignalBus.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/di/DiContainer.h"
#include "engine/di/ProjectContext.h"

using Engine::DiContainer;
using Engine::SignalBus;
using Engine::SignalError;
using Engine::Subscription;
using Strings = std::vector<std::string>;

namespace SignalBusTestTypes {
// The signal types sit in a named namespace because a test compares the reported type name with
// "SignalBusTestTypes::LevelStarted"; moving or renaming them breaks that check.
struct CoinsChanged {
    int coins;
};
struct LevelStarted {
    int level;
};
}  // namespace SignalBusTestTypes

namespace {

using SignalBusTestTypes::CoinsChanged;
using SignalBusTestTypes::LevelStarted;

// The handler owns its copy of `who` but only refers to `log`, so the log must outlive the
// subscription. With who "first" and 5 coins it appends "first:5".
std::function<void(const CoinsChanged&)> Note(Strings& log, std::string who) {
    return [&log, who = std::move(who)](const CoinsChanged& signal) {
        log.push_back(who + ":" + std::to_string(signal.coins));
    };
}

}  // namespace

TEST(SignalBusTest, DeclaredSignalsReachHandlersInSubscriptionOrderUntilDisposed) {
    SignalBus bus;
    bus.DeclareSignal<CoinsChanged>();
    bus.DeclareSignal<CoinsChanged>();  // a second declaration keeps the subscribers
    Strings log;
    Subscription first = bus.Subscribe<CoinsChanged>(Note(log, "first"));
    Subscription second = bus.Subscribe<CoinsChanged>(Note(log, "second"));
    // Both handlers exist by now, so the fire below proves that redeclaring leaves a filled list
    // alone.
    bus.DeclareSignal<CoinsChanged>();

    bus.Fire(CoinsChanged{5});
    EXPECT_EQ(log, (Strings{"first:5", "second:5"}));

    first.Dispose();
    // The type is still declared, so TryFire returns true, and only the handler that is left adds
    // an entry.
    EXPECT_TRUE(bus.TryFire(CoinsChanged{6}));
    EXPECT_EQ(log, (Strings{"first:5", "second:5", "second:6"}));
    EXPECT_EQ(bus.HandlerCount<CoinsChanged>(), 1u);
}

TEST(SignalBusTest, UndeclaredSignalsThrowNamingTheTypeExceptForTryFire) {
    // The container's name matters here: the error text is expected to contain it, which tells the
    // reader whose bus refused the signal.
    DiContainer container("scene 'Boot'");
    SignalBus& bus = SignalBus::Install(container);
    bus.DeclareSignal<CoinsChanged>();

    EXPECT_FALSE(bus.TryFire(LevelStarted{1}));
    try {
        bus.Fire(LevelStarted{1});
        // Reached only if Fire returns normally, which would otherwise let the test pass without
        // checking the error.
        FAIL() << "expected SignalError";
    } catch (const SignalError& error) {
        const std::string what = error.what();
        EXPECT_EQ(error.signalName(), "SignalBusTestTypes::LevelStarted");
        EXPECT_NE(what.find("Cannot fire signal SignalBusTestTypes::LevelStarted"), std::string::npos) << what;
        EXPECT_NE(what.find("scene 'Boot'"), std::string::npos) << what;
    }
    // Subscribing is refused just like firing, so a handler cannot wait for a type that is
    // declared later.
    EXPECT_THROW(
        { Subscription s = bus.Subscribe<LevelStarted>([](const LevelStarted&) {}); }, SignalError);
}

TEST(SignalBusTest, HandlersChangingTheListDuringAFireTakeEffectAtOnceForRemovalsAndNextTimeForAdditions) {
    SignalBus bus;
    bus.DeclareSignal<CoinsChanged>();
    Strings log;
    // Both handles come before the handler that captures them by reference. An empty handle counts
    // as disposed, which the handler's check of `added` relies on.
    Subscription late;
    Subscription added;
    Subscription remover = bus.Subscribe<CoinsChanged>([&](const CoinsChanged& signal) {
        log.push_back("remover:" + std::to_string(signal.coins));
        // In the first fire `late` is next in line but has not run yet, so it never logs. The
        // second fire disposes it again, without effect.
        late.Dispose();
        // Without this check each fire would subscribe one more "added" handler.
        if (!added.IsDisposed()) return;
        added = bus.Subscribe<CoinsChanged>(Note(log, "added"));
    });
    late = bus.Subscribe<CoinsChanged>(Note(log, "late"));

    bus.Fire(CoinsChanged{1});
    EXPECT_EQ(log, (Strings{"remover:1"}));
    // The handler added during the fire of 1 hears its first signal here, hence "added:2" and no
    // "added:1".
    bus.Fire(CoinsChanged{2});
    EXPECT_EQ(log, (Strings{"remover:1", "remover:2", "added:2"}));
}

TEST(SignalBusTest, AChildBusForwardsToItsParentUnlessItDeclaresTheSignalItself) {
    DiContainer project("project");
    SignalBus& projectBus = SignalBus::Install(project);
    projectBus.DeclareSignal<CoinsChanged>();
    projectBus.DeclareSignal<LevelStarted>();
    auto scene = project.CreateSubContainer("scene 'Boot'");
    SignalBus& sceneBus = SignalBus::Install(*scene);
    // A second Install on the same container hands back the bus that is already there.
    EXPECT_EQ(&SignalBus::Install(*scene), &sceneBus);
    EXPECT_EQ(sceneBus.parent(), &projectBus);
    EXPECT_EQ(scene->Resolve<SignalBus>().get(), &sceneBus);

    Strings log;
    Subscription fromScene = sceneBus.Subscribe<CoinsChanged>(Note(log, "scene"));
    Subscription fromProject = projectBus.Subscribe<CoinsChanged>(Note(log, "project"));
    projectBus.Fire(CoinsChanged{1});
    sceneBus.Fire(CoinsChanged{2});
    // The scene bus has not declared CoinsChanged, so both subscriptions share the project's list.
    // Either bus reaches both handlers, in the order they subscribed.
    EXPECT_EQ(log, (Strings{"scene:1", "project:1", "scene:2", "project:2"}));

    // Declared in the scene, the signal stays in the scene.
    log.clear();
    int sceneLevels = 0;
    int projectLevels = 0;
    // From here on each bus has its own LevelStarted, so the two counters must move independently.
    sceneBus.DeclareSignal<LevelStarted>();
    Subscription sceneLevel = sceneBus.Subscribe<LevelStarted>([&](const LevelStarted&) { ++sceneLevels; });
    Subscription projectLevel = projectBus.Subscribe<LevelStarted>([&](const LevelStarted&) { ++projectLevels; });
    sceneBus.Fire(LevelStarted{3});
    EXPECT_EQ(sceneLevels, 1);
    EXPECT_EQ(projectLevels, 0);
    projectBus.Fire(LevelStarted{4});
    EXPECT_EQ(sceneLevels, 1);
    EXPECT_EQ(projectLevels, 1);
}

TEST(SignalBusTest, TearingDownAChildContextDropsWhatItSubscribedOnItsParentsSignals) {
    DiContainer project("project");
    SignalBus& projectBus = SignalBus::Install(project);
    projectBus.DeclareSignal<CoinsChanged>();
    auto scene = project.CreateSubContainer("scene 'Boot'");
    SignalBus& sceneBus = SignalBus::Install(*scene);

    Strings log;
    // The scene object forgot to keep its handle disposed at teardown; the scene's bus does it.
    Subscription forgotten = sceneBus.Subscribe<CoinsChanged>(Note(log, "scene"));
    Subscription kept = projectBus.Subscribe<CoinsChanged>(Note(log, "project"));
    scene->InitializeAll();
    scene->DisposeAll();
    // The scene's handler subscribed first, so had it survived the teardown the log would start
    // with "scene:1".
    projectBus.Fire(CoinsChanged{1});
    EXPECT_EQ(log, (Strings{"project:1"}));

    // A child resolving without a bus of its own shares the parent's.
    auto plain = project.CreateSubContainer("scene 'Menu'");
    EXPECT_EQ(plain->Resolve<SignalBus>().get(), &projectBus);
}

TEST(SignalBusTest, TheProjectContextBindsABusAndAHandlerExceptionReachesTheFirer) {
    Engine::ProjectContext project;
    project.Install();
    const auto bus = project.container().Resolve<SignalBus>();
    // An assertion, not an expectation, because the lines below dereference the pointer.
    ASSERT_NE(bus, nullptr);
    bus->DeclareSignal<CoinsChanged>();
    Subscription throwing = bus->Subscribe<CoinsChanged>([](const CoinsChanged&) { throw std::runtime_error("no"); });
    EXPECT_THROW(bus->Fire(CoinsChanged{1}), std::runtime_error);
}
