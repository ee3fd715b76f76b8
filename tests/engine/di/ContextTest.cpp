/*
 * Runs project, scene and object contexts end to end and checks the order in which they install,
 * inject, initialise and dispose. Installers, probes and a small service append lines to one
 * journal that the fixture binds into the project container; child containers reach it through
 * their parents. Most lines carry the name of the container that did the work, so comparing one
 * list of strings checks both sequence and owner. Where a scene is involved, the project is
 * installed first, the scene context runs against it, and object contexts take the scene's
 * container as parent unless another is passed in.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/di/DiContainer.h"
#include "engine/di/DiError.h"
#include "engine/di/GameObjectContext.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/IInjectable.h"
#include "engine/di/Installer.h"
#include "engine/di/MonoInstaller.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SceneContext.h"
#include "engine/scene/World.h"
#include "support/EngineFixture.h"

using Engine::DiContainer;
using Engine::DiError;
using Engine::GameObject;
using Engine::GameObjectContext;
using Engine::ProjectContext;
using Engine::SceneContext;
using Strings = std::vector<std::string>;

namespace {

struct Journal {
    Strings lines;
};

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

// Inject must come before the other two calls: it stores the journal pointer that Initialize and
// Dispose write through, and neither of those receives a container to look it up with.
class Service : public Engine::IInitializable, public Engine::IDisposable {
public:
    void Inject(DiContainer& container) { m_journal = container.Resolve<Journal>(); }
    void Initialize() override { m_journal->lines.push_back("Service.Initialize"); }
    void Dispose() override { m_journal->lines.push_back("Service.Dispose"); }

private:
    std::shared_ptr<Journal> m_journal;
};

using Bindings = std::function<void(DiContainer&)>;

class CodeInstaller : public Engine::Installer {
public:
    CodeInstaller(std::string label, Bindings bindings = {})
        : m_label(std::move(label)), m_bindings(std::move(bindings)) {}
    // The line goes in before the bindings run, so the journal shows the order in which installers
    // were called, whatever they bind.
    void InstallBindings(DiContainer& container) override {
        container.Resolve<Journal>()->lines.push_back(m_label + ".Install@" + container.name());
        // Calling an empty std::function throws, so an installer built from a label alone must
        // skip this step.
        if (m_bindings) m_bindings(container);
    }

private:
    std::string m_label;
    Bindings m_bindings;
};

// Behaves like CodeInstaller but is a component, so it can sit on a scene object or on a prefab
// copy and be found there.
class SceneInstaller : public Engine::MonoInstaller {
public:
    SceneInstaller(std::string label, Bindings bindings = {})
        : m_label(std::move(label)), m_bindings(std::move(bindings)) {}
    void InstallBindings(DiContainer& container) override {
        container.Resolve<Journal>()->lines.push_back(m_label + ".Install@" + container.name());
        if (m_bindings) m_bindings(container);
    }

private:
    std::string m_label;
    Bindings m_bindings;
};

// Notes "<label>@<container>" and the clock it was given.
class Probe : public Engine::Component, public Engine::IInjectable {
public:
    explicit Probe(std::string label) : m_label(std::move(label)) {}
    void Inject(DiContainer& container) override {
        container.Resolve<Journal>()->lines.push_back(m_label + "@" + container.name());
        // TryResolve yields null when no clock is bound, so a probe also works in a container tree
        // without one.
        clock = container.TryResolve<IClock>();
        // A count shows a second injection that the clock pointer alone would hide.
        ++injections;
    }
    std::shared_ptr<IClock> clock;
    int injections = 0;

private:
    std::string m_label;
};

}  // namespace

class ContextTest : public Tests::EngineFixture {
protected:
    ContextTest() { project.container().BindInstance(journal); }

    Strings& lines() { return journal.lines; }

    // Declared before the project because members are destroyed in reverse order: the container
    // holds a reference to this object, and a Dispose during the project's destruction may still
    // write to it.
    Journal journal;
    ProjectContext project;  // outlives the scenes: the fixture's TearDown takes them down first
};

TEST_F(ContextTest, TheProjectRunsHooksThenInstallersThenTemplateInstallersThenInitialises) {
    CodeInstaller first("first");
    CodeInstaller second("second", [](DiContainer& c) {
        c.BindInterfacesTo<Service, Engine::IInitializable, Engine::IDisposable>().AsSingle();
    });
    SceneInstaller& onObject = Create("Installers").AddComponent<SceneInstaller>("object");
    // Stands in for prefab loading: the copy is named after the requested guid and gets its
    // installer here. The scene owns the copy, so returning its address is fine after the lambda
    // ends.
    project.container().SetPrefabFactory([this](DiContainer& container, const Engine::PrefabRequest& request) {
        GameObject& copy = scene->CreateGameObject(std::string(request.guid));
        copy.AddComponent<SceneInstaller>("prefab");
        container.InjectGameObject(copy);
        return &copy;
    });

    project.AddInstaller(second);
    // The hook changes the installer lists while Install is already under way. Inserting at index
    // 0 puts `first` ahead of `second`, which was added earlier, so the expected order holds only
    // if hooks run before the list is walked.
    project.AddPreInstallHook([&](ProjectContext& context) {
        lines().push_back("hook");
        context.InsertInstaller(0, first);
        context.AddTemplateInstaller(onObject);
        context.AddTemplateInstaller("installer-prefab");
    });
    project.Install();

    EXPECT_EQ(lines(), (Strings{"hook", "first.Install@project", "second.Install@project", "object.Install@project",
                                "prefab.Install@project", "Service.Initialize"}));
    EXPECT_EQ(project.container().Resolve<ProjectContext>().get(), &project);
    // A project installs once; a repeated call throws rather than binding everything twice.
    EXPECT_THROW(project.Install(), DiError);

    project.Teardown();
    // The second call must do nothing, which the count of exactly one "Service.Dispose" below
    // confirms.
    project.Teardown();
    EXPECT_EQ(lines().back(), "Service.Dispose");
    EXPECT_EQ(std::count(lines().begin(), lines().end(), "Service.Dispose"), 1);
}

TEST_F(ContextTest, ATemplateInstallerPrefabWithoutAnInstallerIsAnError) {
    // This factory returns a bare object with no installer component, so the failure comes from
    // searching the copy, not from making it.
    project.container().SetPrefabFactory([this](DiContainer&, const Engine::PrefabRequest& request) {
        return &scene->CreateGameObject(std::string(request.guid));
    });
    project.AddTemplateInstaller("no-installer");
    try {
        project.Install();
        FAIL() << "expected DiError";
    } catch (const DiError& error) {
        EXPECT_NE(std::string(error.what()).find("prefab no-installer has no MonoInstaller"), std::string::npos)
            << error.what();
    }
}

TEST_F(ContextTest, ASceneInstallsThenRunsExtraBindingsBeforeInjectingItsObjectsThenInitialises) {
    CodeInstaller clocks("clocks", [](DiContainer& c) { c.Bind<IClock>().To<FixedClock>().AsSingle(); });
    project.AddInstaller(clocks);
    project.Install();

    GameObject& contextObject = Create("Context");
    auto& sceneContext = contextObject.AddComponent<SceneContext>();
    sceneContext.AddInstaller(contextObject.AddComponent<SceneInstaller>("scene", [](DiContainer& c) {
        c.BindInterfacesTo<Service, Engine::IInitializable, Engine::IDisposable>().AsSingle();
    }));
    struct LoadedFrom {
        std::string where;
    };
    // Bound by reference in the extra bindings, so it has to stay alive for as long as the scene
    // resolves it.
    LoadedFrom loadedFrom{"menu"};
    // Resolving what only the extra bindings provide: fails if injection ran first.
    struct NeedsExtra : Engine::Component, Engine::IInjectable {
        void Inject(DiContainer& c) override { where = c.Resolve<LoadedFrom>()->where; }
        std::string where;
    };
    GameObject& world = Create("World");
    auto& needsExtra = world.AddComponent<NeedsExtra>();
    auto& probe = Create("Probe", &world).AddComponent<Probe>("probe");
    sceneContext.SetExtraBindings([&](DiContainer& c) {
        lines().push_back("extra@" + c.name());
        c.BindInstance(loadedFrom);
    });
    // Drops the "clocks.Install@project" line left by project.Install, so the list below holds the
    // scene's run alone.
    lines().clear();

    sceneContext.Run(project);
    EXPECT_EQ(lines(), (Strings{"scene.Install@scene 'Test'", "extra@scene 'Test'", "probe@scene 'Test'",
                                "Service.Initialize"}));
    EXPECT_EQ(needsExtra.where, "menu");
    // The scene binds no clock of its own, so the probe must hold the very instance the project
    // shares, not an equal copy.
    EXPECT_EQ(probe.clock, project.container().Resolve<IClock>());
    EXPECT_EQ(sceneContext.container().name(), "scene 'Test'");
    EXPECT_EQ(sceneContext.container().parent(), &project.container());
    EXPECT_EQ(sceneContext.container().Resolve<SceneContext>().get(), &sceneContext);
    EXPECT_THROW(sceneContext.Run(project), DiError);

    // The scene going away tears its context down.
    lines().clear();
    Engine::DestroyImmediate(contextObject);
    EXPECT_EQ(lines(), (Strings{"Service.Dispose"}));
}

TEST_F(ContextTest, AnObjectContextInjectsOnlyItsOwnTreeFromItsOwnContainer) {
    CodeInstaller clocks("clocks", [](DiContainer& c) { c.Bind<IClock>().To<FixedClock>().AsSingle(); });
    project.AddInstaller(clocks);
    project.Install();

    GameObject& contextObject = Create("Context");
    auto& sceneContext = contextObject.AddComponent<SceneContext>();
    GameObject& level = Create("Level");
    auto& levelProbe = level.AddComponent<Probe>("level");
    GameObject& module = Create("Module", &level);
    // Being inactive does not keep the module out: the expected lines below still show it
    // installed, injected and initialised.
    module.SetActive(false);
    auto& moduleContext = module.AddComponent<GameObjectContext>();
    moduleContext.AddInstaller(module.AddComponent<SceneInstaller>("module", [](DiContainer& c) {
        // Shadows the project's clock for this module alone: `part` reads 9 below while `sibling`,
        // outside the module, reads 7.
        c.Bind<IClock>().To<OtherClock>().AsSingle();
        c.BindInterfacesTo<Service, Engine::IInitializable, Engine::IDisposable>().AsSingle();
    }));
    auto& moduleProbe = module.AddComponent<Probe>("moduleRoot");
    auto& partProbe = Create("Part", &module).AddComponent<Probe>("part");
    auto& siblingProbe = Create("Sibling", &level).AddComponent<Probe>("sibling");
    lines().clear();

    sceneContext.Run(project);
    // The walk is depth first. On reaching Module, its context installs, injects its tree and
    // initialises in full before the scene moves on to Sibling.
    EXPECT_EQ(lines(), (Strings{"level@scene 'Test'", "module.Install@object 'Level/Module'",
                                "moduleRoot@object 'Level/Module'", "part@object 'Level/Module'",
                                "Service.Initialize", "sibling@scene 'Test'"}));
    // One injection per probe proves the scene does not inject the module's tree a second time
    // from its own container.
    for (Probe* probe : {&levelProbe, &moduleProbe, &partProbe, &siblingProbe}) EXPECT_EQ(probe->injections, 1);
    EXPECT_EQ(partProbe.clock->now(), 9);
    EXPECT_EQ(siblingProbe.clock->now(), 7);
    EXPECT_EQ(moduleContext.container().parent(), &sceneContext.container());
    // The module's Service stays out of the scene container, so other scene objects cannot resolve
    // it.
    EXPECT_FALSE(sceneContext.container().HasLocalBinding<Service>());
    EXPECT_EQ(moduleContext.container().defaultParent(), &module);

    // Its teardown is its own, and comes with its object.
    lines().clear();
    // Only the module goes away here; the scene context stays up, so the dispose line must come
    // from the module's own container.
    Engine::DestroyImmediate(module);
    EXPECT_EQ(lines(), (Strings{"Service.Dispose"}));
}

TEST_F(ContextTest, AnObjectContextRunByHandFindsItsScenesContextOrIsGivenAParent) {
    project.Install();
    GameObject& contextObject = Create("Context");
    auto& sceneContext = contextObject.AddComponent<SceneContext>();

    auto& early = Create("Early").AddComponent<GameObjectContext>();
    // The failed run must leave the context unstarted, because the scene runs the same object on
    // the next line.
    EXPECT_THROW(early.Run(), DiError);  // the scene's context has not run
    sceneContext.Run(project);  // runs `early` too, as part of the scene
    EXPECT_EQ(early.container().parent(), &sceneContext.container());

    auto& late = Create("Late").AddComponent<GameObjectContext>();
    // Created after the scene's run, so nothing has run it yet; it finds its parent through the
    // scene it belongs to.
    late.Run();
    EXPECT_EQ(late.container().parent(), &sceneContext.container());
    EXPECT_THROW(late.Run(), DiError);

    Engine::Scene& other = app->world().CreateScene("Other");
    auto& elsewhere = other.CreateGameObject("Elsewhere").AddComponent<GameObjectContext>();
    try {
        elsewhere.Run();
        FAIL() << "expected DiError";
    } catch (const DiError& error) {
        EXPECT_NE(std::string(error.what()).find("scene 'Other' has no SceneContext"), std::string::npos)
            << error.what();
    }
    // An explicit parent removes the need for a SceneContext, and the earlier failed attempt does
    // not block this one.
    elsewhere.Run(project.container());
    EXPECT_EQ(elsewhere.container().name(), "object 'Elsewhere'");
    EXPECT_EQ(elsewhere.container().parent(), &project.container());
}
