/*
 * Checks how a container deals with objects that live in a scene: injecting a whole GameObject
 * tree, coping with bound or queued components that have been destroyed, and making copies of
 * prefabs. Probe writes a journal line when injected and another when it wakes, so the order of
 * the two can be compared. FakePrefabs supplies the copies and records each request, which lets
 * the tests see the parent and container that reached it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/di/DiContainer.h"
#include "engine/di/DiError.h"
#include "engine/di/IInjectable.h"
#include "support/EngineFixture.h"

using Engine::DiContainer;
using Engine::DiError;
using Engine::DiResolveError;
using Engine::GameObject;
using Strings = std::vector<std::string>;

namespace InjectGameObjectTestTypes {

struct IWidget {
    virtual ~IWidget() = default;
    virtual std::string label() const = 0;
};

// Notes "<label>@<container>" when injected, and whether it had awoken by then.
class Probe : public Engine::Component, public Engine::IInjectable, public IWidget {
public:
    // The journal is kept by reference and has to outlive the component.
    Probe(Strings& journal, std::string label) : m_journal(journal), m_label(std::move(label)) {}
    void Inject(DiContainer& container) override {
        m_journal.push_back(m_label + "@" + container.name());
        injectedBy = &container;
        ++injections;
    }
    std::string label() const override { return m_label; }
    DiContainer* injectedBy = nullptr;
    int injections = 0;

protected:
    // The suffix appears when Inject has already run, so the journal text itself shows whether
    // collaborators were there in time.
    void Awake() override { m_journal.push_back(m_label + ".Awake" + (injectedBy ? "(injected)" : "")); }

private:
    Strings& m_journal;
    std::string m_label;
};

// Not injectable, so the walk over a tree has to pass it by without stopping.
class Plain : public Engine::Component {};

}  // namespace InjectGameObjectTestTypes

using InjectGameObjectTestTypes::IWidget;
using InjectGameObjectTestTypes::Plain;
using InjectGameObjectTestTypes::Probe;

class InjectGameObjectTest : public Tests::EngineFixture {
protected:
    Strings journal;
    DiContainer container{"scene 'Test'"};
};

TEST_F(InjectGameObjectTest, EveryComponentOfTheTreeParentFirstInactiveIncluded) {
    GameObject& root = Create("Root");
    root.SetActive(false);  // built switched off, as a loader does
    root.AddComponent<Probe>(journal, "root1");
    root.AddComponent<Plain>();
    root.AddComponent<Probe>(journal, "root2");
    GameObject& a = Create("A", &root);
    a.SetActive(false);
    a.AddComponent<Probe>(journal, "a");
    Create("A1", &a).AddComponent<Probe>(journal, "a1");
    Create("B", &root).AddComponent<Probe>(journal, "b");
    // Has no parent, so it lies outside the tree under root and must not be injected.
    Create("Elsewhere").AddComponent<Probe>(journal, "elsewhere");
    // Drops anything written while the objects were built, leaving just what the injection adds.
    journal.clear();

    // The walk finishes one branch before it starts the next sibling, so a1, below A, comes before
    // b.
    container.InjectGameObject(root);
    EXPECT_EQ(journal, (Strings{"root1@scene 'Test'", "root2@scene 'Test'", "a@scene 'Test'", "a1@scene 'Test'",
                                "b@scene 'Test'"}));

    // Woken afterwards, everything already has its collaborators; A stays asleep.
    journal.clear();
    root.SetActive(true);
    EXPECT_EQ(journal, (Strings{"root1.Awake(injected)", "root2.Awake(injected)", "b.Awake(injected)"}));
}

TEST_F(InjectGameObjectTest, ABoundSceneObjectThatIsDestroyedIsReportedNotHandedOut) {
    GameObject& holder = Create("Holder");
    Probe& probe = holder.AddComponent<Probe>(journal, "probe");
    // The container is given a reference, so the object's life stays with the scene and it can be
    // destroyed while the binding remains.
    container.Bind<IWidget>().FromInstance(static_cast<IWidget&>(probe));
    EXPECT_EQ(container.Resolve<IWidget>()->label(), "probe");

    Engine::DestroyImmediate(holder);
    try {
        container.Resolve<IWidget>();
        FAIL() << "expected DiResolveError";
    } catch (const DiResolveError& error) {
        EXPECT_NE(std::string(error.what()).find("the bound scene object was destroyed"), std::string::npos)
            << error.what();
    }
}

TEST_F(InjectGameObjectTest, AQueuedSceneObjectDestroyedBeforeTheFlushIsSkipped) {
    GameObject& first = Create("First");
    Probe& gone = first.AddComponent<Probe>(journal, "gone");
    Probe& kept = Create("Second").AddComponent<Probe>(journal, "kept");
    container.QueueForInject(gone);
    container.QueueForInject(kept);
    // Destroys the component behind the first queue entry. The flush has to notice that, skip the
    // entry and still go on to kept.
    Engine::DestroyImmediate(first);
    journal.clear();
    container.FlushInjectQueue();
    EXPECT_EQ(journal, (Strings{"kept@scene 'Test'"}));
}

// Stands in for the content layer: builds the copy under an inactive root, injects it, then wakes it.
class FakePrefabs {
public:
    explicit FakePrefabs(Strings& journal) : m_journal(journal) {}

    // The returned function captures this, so the FakePrefabs has to be alive whenever a container
    // calls it.
    Engine::PrefabFactoryFn Factory() {
        return [this](DiContainer& container, const Engine::PrefabRequest& request) -> GameObject* {
            requests.push_back(std::string(request.guid));
            parents.push_back(request.parent);
            containers.push_back(&container);
            // Returns before the scene is touched; null tells the caller that nothing was made.
            if (request.guid == "broken") return nullptr;
            GameObject& root = request.scene->CreateGameObject(std::string(request.guid), request.parent);
            // Switched off before Body gets its component, so Awake waits for SetActive(true) and
            // finds the injection done.
            root.SetActive(false);
            // Any other guid that gets this far, such as "empty", yields a root with no Probe
            // below it.
            if (request.guid == "widget") root.CreateChild("Body").AddComponent<Probe>(m_journal, "copy");
            container.InjectGameObject(root);
            root.SetActive(true);
            return &root;
        };
    }

    Strings requests;
    std::vector<GameObject*> parents;
    std::vector<DiContainer*> containers;

private:
    Strings& m_journal;
};

TEST_F(InjectGameObjectTest, FromNewPrefabResolvesToAComponentOfAFreshInjectedCopy) {
    FakePrefabs prefabs(journal);
    DiContainer project("project");
    // The factory and the scene are set on project, and sceneContainer reaches them as its child.
    // The factory is still handed sceneContainer, so the copy is injected with the scene's
    // bindings.
    project.SetPrefabFactory(prefabs.Factory());
    project.SetScene(scene);
    auto sceneContainer = project.CreateSubContainer("scene 'Test'");
    sceneContainer->Bind<IWidget>().FromNewPrefab("widget").AsSingle();

    // The Probe sits on the child Body, so the lookup has to search below the root of the copy.
    const auto widget = sceneContainer->Resolve<IWidget>();
    EXPECT_EQ(widget->label(), "copy");
    // The binding is single, so a second resolve returns the first component and sends no second
    // request.
    EXPECT_EQ(sceneContainer->Resolve<IWidget>(), widget);
    EXPECT_EQ(prefabs.requests, (Strings{"widget"}));
    EXPECT_EQ(prefabs.containers, (std::vector<DiContainer*>{sceneContainer.get()}));
    EXPECT_EQ(journal, (Strings{"copy@scene 'Test'", "copy.Awake(injected)"}));
    ASSERT_NE(scene->Find("widget/Body"), nullptr);
    EXPECT_EQ(static_cast<IWidget*>(scene->Find("widget/Body")->GetComponent<Probe>()), widget.get());

    sceneContainer->Bind<Probe>().FromNewPrefab("empty");
    try {
        sceneContainer->Resolve<Probe>();
        FAIL() << "expected DiResolveError";
    } catch (const DiResolveError& error) {
        const std::string what = error.what();
        EXPECT_NE(what.find("prefab empty has no InjectGameObjectTestTypes::Probe component"), std::string::npos)
            << what;
    }
}

TEST_F(InjectGameObjectTest, InstantiatePrefabGoesUnderTheDefaultParentAndNeedsAFactory) {
    // No prefab factory has been set yet, so there is nothing that could make the copy.
    EXPECT_THROW(container.InstantiatePrefab("widget"), DiError);

    FakePrefabs prefabs(journal);
    container.SetPrefabFactory(prefabs.Factory());
    container.SetScene(scene);
    GameObject& holder = Create("Holder");
    auto module = container.CreateSubContainer("object 'Holder'");
    module->SetDefaultParent(&holder);

    GameObject& copy = module->InstantiatePrefab("widget");
    EXPECT_EQ(copy.parent(), &holder);
    GameObject& explicitParent = Create("Other");
    // A parent passed in the call wins over the default parent.
    EXPECT_EQ(module->InstantiatePrefab("widget", &explicitParent).parent(), &explicitParent);
    // The default parent was set on module and does not affect the container above it, so this
    // copy becomes a root.
    EXPECT_EQ(container.InstantiatePrefab("widget").parent(), nullptr);
    EXPECT_EQ(prefabs.parents, (std::vector<GameObject*>{&holder, &explicitParent, nullptr}));
    EXPECT_EQ(journal.front(), "copy@object 'Holder'");

    try {
        // The factory returns null for this guid, and the container turns that into an error
        // naming the prefab.
        container.InstantiatePrefab("broken");
        FAIL() << "expected DiError";
    } catch (const DiError& error) {
        EXPECT_NE(std::string(error.what()).find("made nothing for prefab broken"), std::string::npos) << error.what();
    }
}
