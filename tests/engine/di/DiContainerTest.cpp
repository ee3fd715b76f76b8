/*
 * Exercises the container on its own, without contexts: parent and child lookup, scopes, ids,
 * injection, the inject queue, unbinding and error messages. The helper types record what happens
 * to them, such as which container injected them and how often, and the tests compare those
 * records and object addresses. Resolving walks from the asked container towards its parents, but
 * the container that owns a binding makes and injects the object. Each test builds its own
 * containers; the one piece of state shared at namespace level is the flag that closes the
 * dependency cycle.
 */
#include "engine/di/DiContainer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/di/DiError.h"

using Engine::DiContainer;
using Engine::DiError;
using Engine::DiResolveError;
using Strings = std::vector<std::string>;

namespace DiContainerTestTypes {

// The two implementations return different numbers, 7 and 9, so a test can tell from the value
// which binding answered.
struct IClock {
    virtual ~IClock() = default;
    virtual int now() const = 0;
};
struct FixedClock : IClock {
    int now() const override { return 7; }
};
struct OtherClock : IClock {
    int now() const override { return 9; }
};

// Two interfaces at different offsets inside the implementation, so a wrong pointer adjustment shows.
struct IStateComplete {
    virtual ~IStateComplete() = default;
    virtual std::string complete() const = 0;
};
struct ILevelResult {
    virtual ~ILevelResult() = default;
    virtual int result() const = 0;
};
struct StateManagerProxy : IStateComplete, ILevelResult {
    std::string complete() const override { return "complete"; }
    int result() const override { return 42; }
    int padding = 0;
};

// Has no binding in most tests, which makes it the type for checking failed lookups.
struct Missing {};

// Something for objects to write to, bound by reference.
struct Journal {
    Strings lines;
};

// Records its construction and its injection, and what it could resolve then.
struct Tracked {
    // Sets the flag in the constructor body, so Inject can tell whether construction had finished
    // when it was called.
    Tracked() { constructed = true; }
    void Inject(DiContainer& container) {
        injectedAfterConstruction = constructed;
        ++injections;
        injectedBy = &container;
        // Both lookups are optional, so the same type serves tests that bind no clock or no
        // journal.
        clock = container.TryResolve<IClock>();
        if (auto journal = container.TryResolve<Journal>()) journal->lines.push_back("Tracked.Inject");
    }
    bool constructed = false;
    bool injectedAfterConstruction = false;
    int injections = 0;
    DiContainer* injectedBy = nullptr;
    std::shared_ptr<IClock> clock;
};

// Keeps the two container addresses apart, so a test can check that construction and injection
// used the same owner.
struct TakesContainer {
    explicit TakesContainer(DiContainer& container) : constructedWith(&container) {}
    void Inject(DiContainer& container) { injectedWith = &container; }
    DiContainer* constructedWith;
    DiContainer* injectedWith = nullptr;
};

// The failure happens inside Inject, one level below the request, so the error can name this type
// as the one that needed Missing.
struct NeedsMissing {
    void Inject(DiContainer& container) { container.ResolveId<Missing>("main"); }
};

// A -> B -> C -> A through Inject, while needsA holds.
inline bool needsA = true;
struct CycleA;
struct CycleB {
    void Inject(DiContainer& container);
};
struct CycleC {
    void Inject(DiContainer& container);
};
struct CycleA {
    void Inject(DiContainer& container) { b = container.Resolve<CycleB>(); }
    std::shared_ptr<CycleB> b;
};
// Defined after CycleA because each body resolves a type that is only complete further down than
// its own declaration.
void CycleB::Inject(DiContainer& container) { container.Resolve<CycleC>(); }
void CycleC::Inject(DiContainer& container) {
    if (needsA) container.Resolve<CycleA>();
}
}  // namespace DiContainerTestTypes

namespace {

using namespace DiContainerTestTypes;

// A constructor that asks for its own type: a cycle of one, through a constructor.
struct SelfNeeding {
    explicit SelfNeeding(DiContainer& container) { container.Resolve<SelfNeeding>(); }
};

struct Counted {
    void Inject(DiContainer& container) { container.Resolve<Journal>()->lines.push_back("Counted made"); }
};

}  // namespace

TEST(DiContainerTest, ChildResolvesFromParentsAndItsOwnBindingsShadowThem) {
    DiContainer project("project");
    project.Bind<IClock>().To<FixedClock>().AsSingle();
    auto scene = project.CreateSubContainer("scene 'Boot'");
    auto object = scene->CreateSubContainer("object 'Module'");

    // Held on to so that later checks can tell the project's instance from the one the scene
    // makes.
    const std::shared_ptr<IClock> fromProject = project.Resolve<IClock>();
    EXPECT_EQ(scene->Resolve<IClock>(), fromProject);
    EXPECT_EQ(object->Resolve<IClock>(), fromProject);

    // Bound after both children have already resolved the project's clock, so a child that
    // remembered its earlier answer would fail the next checks. The object container has no clock
    // of its own and now meets the scene's first.
    scene->Bind<IClock>().To<OtherClock>().AsSingle();
    EXPECT_EQ(scene->Resolve<IClock>()->now(), 9);
    EXPECT_EQ(object->Resolve<IClock>(), scene->Resolve<IClock>());
    EXPECT_EQ(project.Resolve<IClock>(), fromProject);

    // HasBinding follows the parents, while HasLocalBinding looks at this container alone.
    EXPECT_TRUE(object->HasBinding<IClock>());
    EXPECT_FALSE(object->HasLocalBinding<IClock>());
    EXPECT_EQ(object->parent(), scene.get());
}

TEST(DiContainerTest, AParentsBindingIsMadeAndInjectedByTheParentNotByTheChildThatAsked) {
    DiContainer project("project");
    project.Bind<Tracked>().AsSingle();
    project.Bind<TakesContainer>().AsSingle();
    auto scene = project.CreateSubContainer("scene 'Boot'");
    // The clock exists in the scene but not in the project, so a Tracked injected by the wrong
    // container would hold a clock instead of null.
    scene->Bind<IClock>().To<OtherClock>().AsSingle();

    const auto tracked = scene->Resolve<Tracked>();
    EXPECT_EQ(tracked->injectedBy, &project);
    // A project-wide object must not pick up what one scene happens to bind.
    EXPECT_EQ(tracked->clock, nullptr);

    const auto takes = scene->Resolve<TakesContainer>();
    EXPECT_EQ(takes->constructedWith, &project);
    EXPECT_EQ(takes->injectedWith, &project);
}

TEST(DiContainerTest, SingleIsSharedWhileTransientAndUnscopedMakeAFreshObjectEachTime) {
    DiContainer container("project");
    container.Bind<FixedClock>().AsSingle();
    container.Bind<OtherClock>().AsTransient();
    // No scope is given, and the last check shows that this acts like AsTransient.
    container.Bind<Tracked>();

    EXPECT_EQ(container.Resolve<FixedClock>(), container.Resolve<FixedClock>());
    EXPECT_NE(container.Resolve<OtherClock>(), container.Resolve<OtherClock>());
    EXPECT_NE(container.Resolve<Tracked>(), container.Resolve<Tracked>());
}

TEST(DiContainerTest, InterfacesAndSelfShareOneInstance) {
    DiContainer container("project");
    container.BindInterfacesAndSelfTo<StateManagerProxy, IStateComplete, ILevelResult>().AsSingle();

    const auto proxy = container.Resolve<StateManagerProxy>();
    const auto complete = container.Resolve<IStateComplete>();
    const auto result = container.Resolve<ILevelResult>();
    // The cast computes where the interface part sits inside the proxy. The second interface lies
    // at a different offset from the first, so returning the proxy's address unchanged would fail
    // for at least one of the two.
    EXPECT_EQ(complete.get(), static_cast<IStateComplete*>(proxy.get()));
    EXPECT_EQ(result.get(), static_cast<ILevelResult*>(proxy.get()));
    // Called through the interface pointers, so a mis-adjusted pointer would land in the wrong table.
    EXPECT_EQ(complete->complete(), "complete");
    EXPECT_EQ(result->result(), 42);

    DiContainer interfacesOnly("project");
    interfacesOnly.BindInterfacesTo<StateManagerProxy, IStateComplete, ILevelResult>().AsSingle();
    EXPECT_FALSE(interfacesOnly.HasBinding<StateManagerProxy>());
    // dynamic_cast to a void pointer gives the start of the complete object, so two unrelated
    // interface pointers can be compared although the proxy itself is not bound.
    EXPECT_EQ(dynamic_cast<const void*>(interfacesOnly.Resolve<IStateComplete>().get()),
              dynamic_cast<const void*>(interfacesOnly.Resolve<ILevelResult>().get()));
}

TEST(DiContainerTest, IdsSelectBindingsAndPlainLookupsOnlySeeBindingsWithoutOne) {
    DiContainer container("project");
    container.Bind<IClock>().WithId("fast").To<FixedClock>().AsSingle();
    container.Bind<IClock>().To<OtherClock>().AsSingle();
    // WithId works after To as well as before it, as in the "fast" binding. Each binding keeps its
    // own single, so "fast" and "late" are different objects of the same class.
    container.Bind<IClock>().To<FixedClock>().WithId("late").AsSingle();

    EXPECT_EQ(container.Resolve<IClock>()->now(), 9);
    EXPECT_EQ(container.ResolveId<IClock>("fast")->now(), 7);
    EXPECT_EQ(container.ResolveId<IClock>("late")->now(), 7);
    EXPECT_NE(container.ResolveId<IClock>("fast"), container.ResolveId<IClock>("late"));
    // Three clocks are bound, but two carry an id, so the plain lookup returns one.
    EXPECT_EQ(container.ResolveAll<IClock>().size(), 1u);
    EXPECT_TRUE(container.HasBinding<IClock>("fast"));
    EXPECT_FALSE(container.HasBinding<IClock>("slow"));
    EXPECT_EQ(container.TryResolveId<IClock>("slow"), nullptr);
    EXPECT_THROW(container.ResolveId<IClock>("slow"), DiResolveError);
}

TEST(DiContainerTest, ResolveAllGoesThroughParentsInBindingOrder) {
    DiContainer project("project");
    project.Bind<IClock>().To<FixedClock>().AsSingle();
    auto scene = project.CreateSubContainer("scene 'Boot'");
    scene->Bind<IClock>().To<OtherClock>().AsSingle();
    // Makes the global binding order project, scene, project. Grouping results by container would
    // put this clock second or first instead of last.
    project.Bind<IClock>().To<OtherClock>().AsSingle();  // bound after the scene's

    const auto all = scene->ResolveAll<IClock>();
    ASSERT_EQ(all.size(), 3u);
    // Two of the three clocks return 9, so addresses are needed to prove which is which: the
    // scene's is in the middle and the project's later one comes last.
    EXPECT_EQ(all[0], project.ResolveAll<IClock>()[0]);
    EXPECT_EQ(all[1], scene->ResolveAll<IClock>()[1]);
    EXPECT_EQ(all[2], project.ResolveAll<IClock>()[1]);
    EXPECT_EQ(all[0]->now(), 7);
    EXPECT_EQ(all[1]->now(), 9);
    EXPECT_EQ(all[2]->now(), 9);
    EXPECT_EQ(project.ResolveAll<IClock>().size(), 2u);
    EXPECT_TRUE(project.ResolveAll<Missing>().empty());

    // Two candidates in the nearest container that has any is a mistake for a single Resolve.
    try {
        project.Resolve<IClock>();
        FAIL() << "expected DiResolveError";
    } catch (const DiResolveError& error) {
        EXPECT_NE(std::string(error.what()).find("2 bindings match in container project"), std::string::npos)
            << error.what();
    }
}

TEST(DiContainerTest, UnboundResolveNamesTheTypeTheIdTheContainerAndWhoNeededIt) {
    DiContainer project("project");
    auto scene = project.CreateSubContainer("scene 'Boot'");
    // The Try form reports an unbound type as null, where Resolve throws.
    EXPECT_EQ(scene->TryResolve<Missing>(), nullptr);

    try {
        scene->Resolve<Missing>();
        FAIL() << "expected DiResolveError";
    } catch (const DiResolveError& error) {
        const std::string what = error.what();
        EXPECT_NE(what.find("DiContainerTestTypes::Missing"), std::string::npos) << what;
        EXPECT_NE(what.find("scene 'Boot'"), std::string::npos) << what;
        EXPECT_NE(what.find("project"), std::string::npos) << what;
        EXPECT_EQ(error.typeName(), "DiContainerTestTypes::Missing");
        // The error names the container that was asked, although the search went on to the
        // project.
        EXPECT_EQ(error.containerName(), "scene 'Boot'");
        EXPECT_EQ(error.id(), "");
    }

    // Resolving this succeeds in finding the binding and then fails in its Inject, so the message
    // must carry both the missing type with its id and the type that needed it.
    scene->Bind<NeedsMissing>();
    try {
        scene->Resolve<NeedsMissing>();
        FAIL() << "expected DiResolveError";
    } catch (const DiResolveError& error) {
        const std::string what = error.what();
        EXPECT_NE(what.find("DiContainerTestTypes::Missing (id 'main')"), std::string::npos) << what;
        EXPECT_NE(what.find("needed by DiContainerTestTypes::NeedsMissing"), std::string::npos) << what;
        EXPECT_EQ(error.id(), "main");
    }
}

TEST(DiContainerTest, CircularConstructionIsReportedWithItsChainAndLeavesTheContainerUsable) {
    DiContainer container("project");
    container.Bind<CycleA>().AsSingle();
    container.Bind<CycleB>().AsSingle();
    container.Bind<CycleC>().AsSingle();

    // Set explicitly because the flag is shared and this test leaves it false.
    needsA = true;
    try {
        container.Resolve<CycleA>();
        FAIL() << "expected DiResolveError";
    } catch (const DiResolveError& error) {
        EXPECT_NE(std::string(error.what())
                      .find("DiContainerTestTypes::CycleA -> DiContainerTestTypes::CycleB -> "
                            "DiContainerTestTypes::CycleC -> DiContainerTestTypes::CycleA"),
                  std::string::npos)
            << error.what();
    }

    // Nothing half-made was kept: once the cycle is broken the same bindings resolve.
    needsA = false;
    // The first attempt got as far as making A, B and C. If one of them had been kept as a single,
    // or still counted as under construction, this resolve would return a stale object or report a
    // cycle again.
    const auto a = container.Resolve<CycleA>();
    EXPECT_NE(a->b, nullptr);
    EXPECT_EQ(container.Resolve<CycleA>(), a);

    // Here the cycle closes inside the constructor, before any object exists to inject, and must
    // still be detected instead of recursing without end.
    container.Bind<SelfNeeding>();
    EXPECT_THROW(container.Resolve<SelfNeeding>(), DiResolveError);
}

TEST(DiContainerTest, InjectRunsOnceRightAfterConstructionWithTheOwningContainer) {
    DiContainer container("project");
    container.Bind<IClock>().To<FixedClock>().AsSingle();
    container.Bind<Tracked>().AsSingle();

    const auto tracked = container.Resolve<Tracked>();
    EXPECT_TRUE(tracked->injectedAfterConstruction);
    EXPECT_EQ(tracked->injections, 1);
    EXPECT_EQ(tracked->injectedBy, &container);
    EXPECT_EQ(tracked->clock, container.Resolve<IClock>());
    // The shared instance comes back from the container as it is, without a second Inject.
    container.Resolve<Tracked>();
    EXPECT_EQ(tracked->injections, 1);

    // An object the container neither made nor holds a binding for can still be injected directly.
    Tracked existing;
    container.Inject(existing);
    EXPECT_EQ(existing.injections, 1);
    EXPECT_EQ(existing.clock->now(), 7);
}

TEST(DiContainerTest, QueuedObjectsWaitForTheFlushUnlessResolvedFirst) {
    DiContainer container("project");
    Journal journal;
    container.BindInstance(journal);

    Tracked queued;
    container.QueueForInject(queued);
    // Queueing the same object twice still leads to one injection.
    container.QueueForInject(queued);
    EXPECT_EQ(queued.injections, 0);
    container.FlushInjectQueue();
    EXPECT_EQ(queued.injections, 1);
    container.FlushInjectQueue();
    EXPECT_EQ(queued.injections, 1);

    // A bound instance that is still queued gets its Inject before anyone receives it.
    auto config = std::make_shared<Tracked>();
    container.BindInstance(config);
    container.QueueForInject(config);
    // Resolving before any flush must inject the instance first; the ResolveRoots call that
    // follows must then leave the count at 1.
    EXPECT_EQ(container.Resolve<Tracked>()->injections, 1);
    container.ResolveRoots();
    EXPECT_EQ(config->injections, 1);

    // Injecting by hand takes the object off the queue.
    Tracked manual;
    container.QueueForInject(manual);
    container.Inject(manual);
    container.FlushInjectQueue();
    EXPECT_EQ(manual.injections, 1);
    // One line each for `queued`, `config` and `manual`; a repeated injection of one of them would
    // add a fourth.
    EXPECT_EQ(journal.lines, (Strings{"Tracked.Inject", "Tracked.Inject", "Tracked.Inject"}));
}

TEST(DiContainerTest, AnObjectQueuedWhileTheQueueFlushesIsInjectedInTheSameFlush) {
    struct Chained {
        void Inject(DiContainer& container) {
            ++injections;
            // Adds to the queue while it is being worked through, so the flush has to cope with
            // the queue growing and keep going until it is empty.
            if (next) container.QueueForInject(*next);
        }
        Chained* next = nullptr;
        int injections = 0;
    };
    DiContainer container("project");
    Chained second;
    Chained first;
    first.next = &second;
    container.QueueForInject(first);
    // A single flush covers both: injecting `first` queues `second`, and each ends with a count of
    // 1.
    container.FlushInjectQueue();
    EXPECT_EQ(first.injections, 1);
    EXPECT_EQ(second.injections, 1);
}

TEST(DiContainerTest, NonLazyBindingsAreMadeOnceWhenTheRootsResolve) {
    DiContainer container("project");
    Journal journal;
    container.BindInstance(journal);
    container.Bind<Counted>().AsSingle().NonLazy();
    // Left lazy on purpose as the contrast: making it would add "Tracked.Inject" to the journal,
    // so its absence shows that ResolveRoots passed it over.
    container.Bind<Tracked>().AsSingle();

    EXPECT_TRUE(journal.lines.empty());
    container.ResolveRoots();
    EXPECT_EQ(journal.lines, (Strings{"Counted made"}));
    container.Resolve<Counted>();
    // The single already exists, so a second pass over the roots must not make it again.
    container.ResolveRoots();
    EXPECT_EQ(journal.lines, (Strings{"Counted made"}));
}

TEST(DiContainerTest, UnbindRemovesOnlyThatContractAndOnlyInThisContainer) {
    DiContainer project("project");
    project.BindInterfacesAndSelfTo<StateManagerProxy, IStateComplete, ILevelResult>().AsSingle();
    auto scene = project.CreateSubContainer("scene 'Boot'");
    scene->Bind<IClock>().To<FixedClock>().AsSingle();

    const auto proxy = project.Resolve<StateManagerProxy>();
    EXPECT_TRUE(project.Unbind<IStateComplete>());
    // The result tells whether something was removed, so a repeated Unbind returns false instead
    // of failing.
    EXPECT_FALSE(project.Unbind<IStateComplete>());
    EXPECT_FALSE(project.HasBinding<IStateComplete>());
    // The remaining contracts keep the same instance: removing one interface does not discard the
    // shared proxy.
    EXPECT_EQ(project.Resolve<ILevelResult>().get(), static_cast<ILevelResult*>(proxy.get()));

    // A child sees its parent's binding but cannot remove it.
    EXPECT_FALSE(scene->Unbind<ILevelResult>());
    EXPECT_TRUE(scene->HasBinding<ILevelResult>());

    // Rebind replaces rather than adds. Had the old clock stayed, ResolveAll below would give 2
    // and the plain Resolve would find two candidates.
    scene->Rebind<IClock>().To<OtherClock>().AsSingle();
    EXPECT_EQ(scene->Resolve<IClock>()->now(), 9);
    EXPECT_EQ(scene->ResolveAll<IClock>().size(), 1u);
}

TEST(DiContainerTest, InstancesAndMethodsAreHandedOutAsGiven) {
    DiContainer container("project");
    FixedClock kept;
    container.BindInstance(kept);
    EXPECT_EQ(container.Resolve<FixedClock>().get(), &kept);

    auto shared = std::make_shared<OtherClock>();
    // The raw address is noted because `shared` is reset before the comparison.
    const OtherClock* sharedAddress = shared.get();
    container.Bind<IClock>().FromInstance(shared);
    shared.reset();
    EXPECT_EQ(container.Resolve<IClock>().get(), sharedAddress);  // the container keeps it alive

    int calls = 0;
    DiContainer* calledWith = nullptr;
    // With no scope set, the method runs once per Resolve, so two requests give two calls. It
    // receives the container that owns the binding even though the child asked.
    container.Bind<Tracked>().FromMethod([&](DiContainer& owner) {
        ++calls;
        calledWith = &owner;
        return std::make_shared<Tracked>();
    });
    auto child = container.CreateSubContainer("scene 'Boot'");
    const auto made = child->Resolve<Tracked>();
    child->Resolve<Tracked>();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(calledWith, &container);
    EXPECT_EQ(made->injections, 0);  // what a method returns is its own business

    // A method that returns null counts as a failed resolve, so callers of Resolve do not receive
    // a null pointer from it.
    container.Bind<Missing>().FromMethod([](DiContainer&) { return std::shared_ptr<Missing>(); });
    EXPECT_THROW(container.Resolve<Missing>(), DiResolveError);
    // A null instance is refused already at binding time, not when something later resolves it.
    EXPECT_THROW(container.Bind<IClock>().FromInstance(static_cast<IClock*>(nullptr)), DiError);
}

TEST(DiContainerTest, AnInterfaceBoundWithoutAnImplementationFailsWhenResolvedNamingTheType) {
    DiContainer container("project");
    // The binding itself is accepted; an abstract type with no implementation becomes an error
    // only once an object has to be made.
    container.Bind<IClock>().AsSingle();
    try {
        container.Resolve<IClock>();
        FAIL() << "expected DiResolveError";
    } catch (const DiResolveError& error) {
        EXPECT_NE(std::string(error.what()).find("cannot construct DiContainerTestTypes::IClock"), std::string::npos)
            << error.what();
    }
}

TEST(DiContainerTest, AChildWhoseParentIsGoneSaysSoInsteadOfResolving) {
    auto project = std::make_unique<DiContainer>("project");
    auto scene = project->CreateSubContainer("scene 'Boot'");
    scene->Bind<FixedClock>().AsSingle();
    // Destroys the parent while the test still owns the child, which therefore outlives it.
    project.reset();
    EXPECT_NE(scene->Resolve<FixedClock>(), nullptr);  // its own bindings need no parent
    try {
        // Not bound locally, so the search has to go on to the parent, and that is the point where
        // its absence is reported.
        scene->Resolve<OtherClock>();
        FAIL() << "expected DiError";
    } catch (const DiError& error) {
        EXPECT_NE(std::string(error.what()).find("scene 'Boot': its parent container was destroyed"),
                  std::string::npos)
            << error.what();
    }
}
