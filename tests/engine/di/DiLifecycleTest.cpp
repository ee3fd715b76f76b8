/*
 * Checks the order and number of Initialize and Dispose calls that a container makes on the
 * objects bound in it. The fixture binds five services with mixed orders, and each writes a line
 * to one shared journal when called, so a test can compare the journal with an exact list.
 * Clearing the journal between phases shows one phase alone. The last test runs the cycle through
 * a ProjectContext, where Install starts the objects and destruction disposes them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/di/DiContainer.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ProjectContext.h"

using Engine::DiContainer;
using Engine::IDisposable;
using Engine::IInitializable;
using Strings = std::vector<std::string>;

namespace {

struct Journal {
    Strings lines;
};

// Writes "<label>.Initialize" / "<label>.Dispose" to the journal bound in its container.
class Service : public IInitializable, public IDisposable {
public:
    Service(std::string label, int order) : m_label(std::move(label)), m_order(order) {}
    // Must run before Initialize or Dispose, which use m_journal without a null check.
    void Inject(DiContainer& container) { m_journal = container.Resolve<Journal>(); }
    void Initialize() override { m_journal->lines.push_back(m_label + ".Initialize"); }
    int initializationOrder() const override { return m_order; }
    void Dispose() override { m_journal->lines.push_back(m_label + ".Dispose"); }

private:
    std::shared_ptr<Journal> m_journal;
    std::string m_label;
    int m_order;
};

// The order is a template argument so that a type can be built from its label alone, as
// BindService does.
template <int Order>
struct Ordered : Service {
    explicit Ordered(const char* label) : Service(label, Order) {}
};

class Broken : public IDisposable {
public:
    void Dispose() override { throw std::runtime_error("disk went away"); }
};

// Binds one single Service under the given label and order, as its interfaces and itself.
template <class T>
void BindService(DiContainer& container, const char* label) {
    // The method calls Inject itself, so the object has its journal before it is returned. The
    // label is captured as a bare pointer and read when the object is made, so it must live that
    // long; the callers pass string literals.
    container.BindInterfacesAndSelfTo<T, IInitializable, IDisposable>().FromMethod([label](DiContainer& owner) {
        auto made = std::make_shared<T>(label);
        made->Inject(owner);
        return made;
    }).AsSingle();
}

struct A : Ordered<0> {
    using Ordered::Ordered;
};
struct B : Ordered<-1> {
    using Ordered::Ordered;
};
struct C : Ordered<0> {
    using Ordered::Ordered;
};
struct D : Ordered<5> {
    using Ordered::Ordered;
};
struct E : Ordered<-1> {
    using Ordered::Ordered;
};

// Orders are A 0, B -1, C 0, D 5 and E -1. Sorting by order, with binding order for ties, gives B,
// E, A, C, D, and disposal runs that list backwards.
class DiLifecycleTest : public ::testing::Test {
protected:
    DiLifecycleTest() {
        container.BindInstance(journal);
        BindService<A>(container, "A");
        BindService<B>(container, "B");
        BindService<C>(container, "C");
        BindService<D>(container, "D");
        BindService<E>(container, "E");
    }

    Journal journal;
    DiContainer container{"project"};
};

}  // namespace

TEST_F(DiLifecycleTest, InitializeRunsByOrderThenBindingOrderAndOncePerObject) {
    // The same object once more, through an instance binding of its own.
    container.Bind<IInitializable>().FromInstance(container.Resolve<C>());

    // C was resolved before the others and is bound twice by now, yet it keeps its place after A
    // and starts once.
    container.InitializeAll();
    EXPECT_EQ(journal.lines, (Strings{"B.Initialize", "E.Initialize", "A.Initialize", "C.Initialize", "D.Initialize"}));

    journal.lines.clear();
    container.InitializeAll();
    EXPECT_TRUE(journal.lines.empty());

    // Bound later: the next finish initialises just the newcomer.
    struct F : Ordered<-10> {
        using Ordered::Ordered;
    };
    BindService<F>(container, "F");
    container.InitializeAll();
    EXPECT_EQ(journal.lines, (Strings{"F.Initialize"}));
}

TEST_F(DiLifecycleTest, EverythingIsMadeAndInjectedBeforeTheFirstInitialize) {
    // Order -100 puts it ahead of the five services. Initialize reads through the container
    // pointer, and no code here calls Inject, so the container has to do it first.
    struct Early : IInitializable {
        void Inject(DiContainer& c) { container = &c; }
        void Initialize() override { seen = container->Resolve<Journal>()->lines.size(); }
        int initializationOrder() const override { return -100; }
        DiContainer* container = nullptr;
        // Starts at a count the journal does not reach here, so a 0 proves that Initialize ran and
        // found no lines.
        std::size_t seen = 99;
    };
    container.BindInterfacesAndSelfTo<Early, IInitializable>().AsSingle();
    container.InitializeAll();
    EXPECT_EQ(container.Resolve<Early>()->seen, 0u);
    EXPECT_EQ(journal.lines.size(), 5u);
}

TEST_F(DiLifecycleTest, DisposeRunsInReverseInitialisationOrderOnce) {
    container.InitializeAll();
    journal.lines.clear();

    container.DisposeAll();
    EXPECT_EQ(journal.lines, (Strings{"D.Dispose", "C.Dispose", "A.Dispose", "E.Dispose", "B.Dispose"}));
    journal.lines.clear();
    container.DisposeAll();
    EXPECT_TRUE(journal.lines.empty());
}

TEST_F(DiLifecycleTest, TeardownDisposesWhatExistsWithoutMakingAnythingNewAndSurvivesAFailingDispose) {
    int lazyMade = 0;
    container.BindInterfacesTo<Broken, IDisposable>().AsSingle();
    container.InitializeAll();
    // Bound after InitializeAll, so nothing has made it when teardown starts; the counter would
    // rise if DisposeAll resolved it.
    container.Bind<IDisposable>()
        .FromMethod([&lazyMade](DiContainer&) -> std::shared_ptr<IDisposable> {
            ++lazyMade;
            return std::make_shared<Broken>();
        })
        .AsSingle();
    journal.lines.clear();

    Engine::LogCapture log;
    container.DisposeAll();
    EXPECT_EQ(lazyMade, 0);
    EXPECT_EQ(journal.lines, (Strings{"D.Dispose", "C.Dispose", "A.Dispose", "E.Dispose", "B.Dispose"}));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "project: Dispose of"));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Broken failed: disk went away"));
}

TEST_F(DiLifecycleTest, ASubContainerFinishesAndTearsDownOnlyItsOwnObjects) {
    auto scene = container.CreateSubContainer("scene 'Boot'");
    // The journal is bound in the parent, so the service finds it through the parent chain while
    // its lifecycle stays with scene.
    BindService<A>(*scene, "SceneA");
    scene->InitializeAll();
    EXPECT_EQ(journal.lines, (Strings{"SceneA.Initialize"}));
    scene->DisposeAll();
    EXPECT_EQ(journal.lines, (Strings{"SceneA.Initialize", "SceneA.Dispose"}));
}

TEST(ProjectContextLifecycleTest, DestroyingAnInstalledProjectContextDisposesItsObjects) {
    // Declared outside the inner block because the services still write to it while project is
    // being destroyed.
    Journal journal;
    {
        Engine::ProjectContext project;
        project.container().BindInstance(journal);
        BindService<A>(project.container(), "A");
        BindService<D>(project.container(), "D");
        project.Install();
        EXPECT_EQ(journal.lines, (Strings{"A.Initialize", "D.Initialize"}));
    }
    EXPECT_EQ(journal.lines, (Strings{"A.Initialize", "D.Initialize", "D.Dispose", "A.Dispose"}));
}
