/*
 * Loads small JSON scenes through a SceneManager and checks that a SceneContextRegistry gives each
 * loaded scene its own DI container, whose parent is the project's. Probe components, installers
 * and services append lines to one shared journal, so a test can compare the exact order of
 * installing, injecting, waking, initialising and disposing. The fixture writes the content, opens
 * the asset database, fills the project container, then builds the scene manager and the registry
 * on top of it. Tests load a scene blocking or async, advance frames where work is deferred, and
 * read the journal, the probes and the log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/LogCapture.h"
#include "engine/di/ContentInjection.h"
#include "engine/di/DiContainer.h"
#include "engine/di/GameObjectContext.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/IInjectable.h"
#include "engine/di/MonoInstaller.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SceneContext.h"
#include "engine/di/SceneContextRegistry.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/runtime/EngineAssets.h"
#include "engine/prefab/SceneManager.h"
#include "engine/scene/World.h"
#include "engine/runtime/FrameWiring.h"
#include "support/EngineFixture.h"
#include "tests/engine/assets/TempContent.h"

namespace {

using Strings = std::vector<std::string>;
// Shared by all the journaling types below. Tests also clear it midway, so that a comparison
// covers just the steps after that point.
Strings g_journal;  // reset by the fixture

struct Greeting {
    std::string text;
};
struct LoadInfo {
    std::string from;
};
struct ProjectThing {};

// Journals "<m_label>.Inject@<container>" and its callbacks; keeps what it was given.
class RegistryProbe : public Engine::Component, public Engine::IInjectable {
public:
    // Reflecting m_label lets the scene JSON set it, which is how a journal line can be traced to
    // one object in the file.
    static void Reflect(Engine::TypeBuilder<RegistryProbe>& b) { b.Field("m_label", &RegistryProbe::m_label); }
    void Inject(Engine::DiContainer& container) override {
        // TryResolve gives null for a type nobody bound, so a scene without installers leaves
        // greeting null instead of failing the injection.
        greeting = container.TryResolve<Greeting>();
        loadInfo = container.TryResolve<LoadInfo>();
        projectThing = container.TryResolve<ProjectThing>();
        // The address is kept so that tests can tell the scene's container from a module's own
        // one, which the resolved values alone would not prove.
        injectedBy = &container;
        g_journal.push_back(m_label + ".Inject@" + container.name());
    }

    std::string m_label;
    std::shared_ptr<Greeting> greeting;
    std::shared_ptr<LoadInfo> loadInfo;
    std::shared_ptr<ProjectThing> projectThing;
    Engine::DiContainer* injectedBy = nullptr;
    // Fixed at the moment of Awake; checking injectedBy after the load could not show which of the
    // two came first.
    bool injectedWhenAwake = false;

protected:
    void Awake() override {
        injectedWhenAwake = injectedBy != nullptr;
        g_journal.push_back(m_label + ".Awake");
    }
    void Start() override { g_journal.push_back(m_label + ".Start"); }
    void OnDestroy() override { g_journal.push_back(m_label + ".OnDestroy"); }
};

// Journals both ends of a service's life under one label. The order goes out through
// initializationOrder, and a lower number is initialised earlier: Early has 0 and Late has 1, so
// the journal shows Early.Initialize, then Late.Initialize.
class JournalService : public Engine::IInitializable, public Engine::IDisposable {
public:
    explicit JournalService(std::string label, int order = 0) : m_label(std::move(label)), m_order(order) {}
    void Initialize() override { g_journal.push_back(m_label + ".Initialize"); }
    void Dispose() override { g_journal.push_back(m_label + ".Dispose"); }
    int initializationOrder() const override { return m_order; }

private:
    std::string m_label;
    int m_order;
};
// Bound first but initialised second, so teardown order is visibly the reverse of initialisation.
struct LateService : JournalService {
    LateService() : JournalService("Late", 1) {}
};
struct EarlyService : JournalService {
    EarlyService() : JournalService("Early", 0) {}
};

// Binds a greeting and two services for a whole scene. The container's name goes into the journal
// to show which container the installer was run against.
class LevelInstaller : public Engine::MonoInstaller {
public:
    static void Reflect(Engine::TypeBuilder<LevelInstaller>&) {}
    void InstallBindings(Engine::DiContainer& container) override {
        g_journal.push_back("LevelInstaller@" + container.name());
        container.BindInstance(std::make_shared<Greeting>(Greeting{"level hello"}));
        // Bound by interface, so the container finds the services when it initialises and
        // disposes, without anyone resolving them by their own type.
        container.BindInterfacesTo<LateService, Engine::IInitializable, Engine::IDisposable>().AsSingle();
        container.BindInterfacesTo<EarlyService, Engine::IInitializable, Engine::IDisposable>().AsSingle();
    }
};

// Sits next to a GameObjectContext in the level scene and binds a second Greeting. Probes under
// that object should see this one, while the rest of the scene keeps "level hello".
class RegistryModuleInstaller : public Engine::MonoInstaller {
public:
    static void Reflect(Engine::TypeBuilder<RegistryModuleInstaller>&) {}
    void InstallBindings(Engine::DiContainer& container) override {
        g_journal.push_back("ModuleInstaller@" + container.name());
        container.BindInstance(std::make_shared<Greeting>(Greeting{"module hello"}));
    }
};

// The pure virtual Flavour keeps this type from being instantiated. It is registered like the
// others, so a scene naming it gets past the type lookup and the MonoInstaller check, and fails at
// creation.
class AbstractInstaller : public Engine::MonoInstaller {
public:
    static void Reflect(Engine::TypeBuilder<AbstractInstaller>&) {}
    virtual void Flavour() = 0;
};

// Fails during the binding step, before the extra bindings run and before anything is injected or
// woken.
class ThrowingInstaller : public Engine::MonoInstaller {
public:
    static void Reflect(Engine::TypeBuilder<ThrowingInstaller>&) {}
    void InstallBindings(Engine::DiContainer&) override { throw std::runtime_error("the installer broke"); }
};

// Binds without trouble and throws only on Initialize. By then the scene's objects are awake, so
// this failure has to undo more than a throwing installer does.
struct FailingService : Engine::IInitializable {
    void Initialize() override { throw std::runtime_error("the service would not start"); }
};
class FailingStartInstaller : public Engine::MonoInstaller {
public:
    static void Reflect(Engine::TypeBuilder<FailingStartInstaller>&) {}
    void InstallBindings(Engine::DiContainer& container) override {
        container.BindInterfacesTo<FailingService, Engine::IInitializable>().AsSingle();
    }
};

}  // namespace

// Registration makes the class names usable as type strings in the scene JSON, both under
// "components" and under "installers". The anonymous namespace is closed around these lines and
// reopened after them.
ENGINE_COMPONENT(RegistryProbe)
ENGINE_COMPONENT(LevelInstaller)
ENGINE_COMPONENT(RegistryModuleInstaller)
ENGINE_COMPONENT(AbstractInstaller)
ENGINE_COMPONENT(ThrowingInstaller)
ENGINE_COMPONENT(FailingStartInstaller)

namespace {

using Engine::DiContainer;
using Engine::LoadSceneMode;
using Engine::LogLevel;
using Engine::Scene;
using Engine::SceneContext;
using Engine::SceneContextRegistry;

// Builds the JSON for one root object holding a probe. Probe("Floor", "floor") gives {"name":
// "Floor", "components": [{"type": "RegistryProbe", "m_label": "floor"}]}; the text in more
// follows the closing brace.
std::string Probe(const std::string& name, const std::string& label, const std::string& more = "") {
    return R"({"name": ")" + name + R"(", "components": [{"type": "RegistryProbe", "m_label": ")" + label + R"("}]})" +
           more;
}

// Two roots, with a nested module under the first. Board and Hud take their bindings from the
// scene, while Module carries its own context and installer, so one load covers both container
// levels.
const char* kLevelScene = R"({"installers": ["LevelInstaller"], "roots": [
    {"name": "Board", "components": [{"type": "RegistryProbe", "m_label": "board"}], "children": [
        {"name": "Module", "components": [{"type": "GameObjectContext"}, {"type": "RegistryModuleInstaller"},
                                          {"type": "RegistryProbe", "m_label": "module"}]}]},
    {"name": "Hud", "components": [{"type": "RegistryProbe", "m_label": "hud"}]}]})";

// For tests that care whether a step happened at all, not where it stands in the order.
bool Has(const std::string& line) { return std::find(g_journal.begin(), g_journal.end(), line) != g_journal.end(); }

// Holds a project context, a scene manager and a registry wired together as a running program
// would have them, over a temporary content folder.
class SceneContextRegistryTest : public Tests::EngineFixture {
protected:
    SceneContextRegistryTest() {
        g_journal.clear();
        // The index gives every scene file a key, such as "Level", and the tests load by that key
        // and not by path.
        content.Write("assets.json",
                      Tests::Index({
                          Tests::AssetLine("e1000000000000000000000000000001", "scenes/Level.scene.json", "scene",
                                           "Level"),
                          Tests::AssetLine("e1000000000000000000000000000002", "scenes/Plain.scene.json", "scene",
                                           "Plain"),
                          Tests::AssetLine("e1000000000000000000000000000003", "scenes/BadInstallers.scene.json",
                                           "scene", "BadInstallers"),
                          Tests::AssetLine("e1000000000000000000000000000004", "scenes/Throwing.scene.json", "scene",
                                           "Throwing"),
                          Tests::AssetLine("e1000000000000000000000000000005", "scenes/FailsToStart.scene.json",
                                           "scene", "FailsToStart"),
                      }));
        content.Write("scenes/Level.scene.json", kLevelScene);
        content.Write("scenes/Plain.scene.json", R"({"roots": [)" + Probe("Floor", "floor") + "]}");
        // Entry 0 is valid and entries 1 to 3 are each wrong in a different way. This shows that a
        // good installer does not run when a later one is bad.
        content.Write("scenes/BadInstallers.scene.json",
                      R"({"installers": ["LevelInstaller", "NoSuchInstaller", "RegistryProbe", "AbstractInstaller"],
                          "roots": [)" + Probe("Never", "never") + "]}");
        // The probe here is labelled "never" because its injection must not be reached; the test
        // looks for that label in the journal.
        content.Write("scenes/Throwing.scene.json",
                      R"({"installers": ["ThrowingInstaller"], "roots": [)" + Probe("Never", "never") + "]}");
        // This probe is labelled "woken" since it does get as far as Awake before the service
        // throws.
        content.Write("scenes/FailsToStart.scene.json",
                      R"({"installers": ["FailingStartInstaller"], "roots": [)" + Probe("Woken", "woken") + "]}");
        Engine::ContentErrors errors;
        assets = Engine::OpenEngineAssets(content.root(), errors);
        if (assets) Serve(*assets);
        EXPECT_TRUE(errors.empty()) << errors.ToString();

        // Bound in the project container alone, so a probe that receives it must have resolved
        // through the parent chain.
        project.container().BindInstance(std::make_shared<ProjectThing>());
        Engine::InstallContentFactory(project.container(), *assets, &app->world());
        project.Install();
        scenes = std::make_unique<Engine::SceneManager>(app->world(), *assets);
        // Ties the scene manager to the frame loop. Async loads and unloads move on when a test
        // calls Frames, and the returned subscription is kept so that TearDown can cut the tie.
        scenesFrame = Engine::WireToFrame(*app, *scenes);
        registry = std::make_unique<SceneContextRegistry>(*scenes, project.container());
        // Runs during each load made through this registry, after the scene's installers. It
        // journals the call and binds a LoadInfo that no scene file provides.
        registry->SetExtraBindings([](Scene& scene, DiContainer& container) {
            g_journal.push_back("extra@" + container.name() + " for " + scene.name());
            container.BindInstance(std::make_shared<LoadInfo>(LoadInfo{"the test"}));
        });
        // The token is stored in the fixture along with the listener's subject. The listener's
        // line marks the end of a successful load, and its absence shows that a failed load was
        // not announced.
        loaded = scenes->sceneLoaded.Add(
            [](Scene& scene, LoadSceneMode) { g_journal.push_back("sceneLoaded " + scene.name()); });
    }
    // The registry was built on the scene manager and the frame subscription drives it, so both go
    // before the manager does. The base teardown comes last because the manager works on the app's
    // world.
    void TearDown() override {
        registry.reset();
        scenesFrame.Dispose();
        scenes.reset();
        EngineFixture::TearDown();
    }

    // Lets one test body cover both ways of loading. The blocking path returns at once; the async
    // path needs one frame and also records the operation's error. Null means that the load
    // failed.
    Scene* Load(const std::string& key, bool async, LoadSceneMode mode = LoadSceneMode::Additive) {
        if (!async) return scenes->LoadScene(key, mode);
        Engine::SceneOperation operation = scenes->LoadSceneAsync(key, mode);
        // An async load must not finish inside the call that starts it, even for a scene this
        // small.
        EXPECT_FALSE(operation.IsDone());
        Frames(1);
        EXPECT_TRUE(operation.IsDone());
        lastError = operation.error();
        return operation.scene();
    }
    // Returns a reference, so the path must name an object that exists and carries a
    // RegistryProbe.
    static RegistryProbe& ProbeAt(Scene& scene, const std::string& path) {
        Engine::GameObject* object = scene.Find(path);
        EXPECT_NE(object, nullptr) << path;
        return *object->GetComponent<RegistryProbe>();
    }
    // Counts through the world and not through the scene manager, so the leftovers of a failed
    // load would show up even if the manager had forgotten the scene. Only root objects are looked
    // at, since the context sits on a root.
    std::size_t ContextObjectsInWorld() const {
        std::size_t count = 0;
        for (std::size_t i = 0; i < app->world().sceneCount(); ++i) {
            for (Engine::GameObject* root : app->world().sceneAt(i).GetRootGameObjects()) {
                if (root->GetComponent<SceneContext>()) ++count;
            }
        }
        return count;
    }

    Tests::TempContent content;
    Engine::LogCapture log;
    // Declared before the project context, whose container was given a content factory working on
    // *assets. Members are destroyed in reverse, so the database outlives the project.
    std::unique_ptr<Engine::AssetDatabase> assets;
    Engine::ProjectContext project;
    std::unique_ptr<Engine::SceneManager> scenes;
    Engine::Subscription scenesFrame;
    std::unique_ptr<SceneContextRegistry> registry;
    Engine::EventToken loaded;
    // Set by async loads only; after a blocking load it still holds what an earlier async one
    // left.
    std::string lastError;
};

// Follows one load from the first installer to the sceneLoaded event, then checks what each probe
// was given.
TEST_F(SceneContextRegistryTest, ALoadedScenesObjectsGetItsInstallersAndExtraBindingsBeforeTheyWake) {
    for (bool async : {false, true}) {
        SCOPED_TRACE(async ? "async" : "blocking");
        g_journal.clear();
        Scene* level = Load("Level", async);
        ASSERT_NE(level, nullptr) << lastError;

        // Installers come first, then the extra bindings, then injection, parent before child.
        // Module's own installer runs when injection reaches that object, after board and before
        // module. Waking starts once hud, the last probe, is injected. Services are initialised
        // after the wakes, and listeners hear of the scene at the very end.
        EXPECT_EQ(g_journal, (Strings{"LevelInstaller@scene 'Level'", "extra@scene 'Level' for Level",
                                      "board.Inject@scene 'Level'", "ModuleInstaller@object 'Board/Module'",
                                      "module.Inject@object 'Board/Module'", "hud.Inject@scene 'Level'", "board.Awake",
                                      "module.Awake", "hud.Awake", "Early.Initialize", "Late.Initialize",
                                      "sceneLoaded Level"}));

        SceneContext* context = SceneContext::For(*level);
        ASSERT_NE(context, nullptr);
        // The context object is put in front of the file's own roots, so Board is at index 1 and
        // not 0.
        EXPECT_EQ(&context->gameObject(), &level->root(0));
        EXPECT_EQ(context->gameObject().name(), "SceneContext");
        EXPECT_TRUE(context->gameObject().activeInHierarchy());
        DiContainer* container = SceneContextRegistry::ContainerFor(*level);
        // ContainerFor and the context component must lead to the same container, not to two equal
        // ones.
        ASSERT_EQ(container, &context->container());
        EXPECT_EQ(container->name(), "scene 'Level'");
        EXPECT_EQ(container->parent(), &project.container());

        for (const char* path : {"Board", "Hud"}) {
            RegistryProbe& probe = ProbeAt(*level, path);
            EXPECT_TRUE(probe.injectedWhenAwake) << path;
            EXPECT_EQ(probe.injectedBy, container) << path;
            ASSERT_NE(probe.greeting, nullptr) << path;
            EXPECT_EQ(probe.greeting->text, "level hello");
            ASSERT_NE(probe.loadInfo, nullptr) << path;
            EXPECT_EQ(probe.loadInfo->from, "the test");
            EXPECT_NE(probe.projectThing, nullptr) << path;
        }
        // The module's own container first, then the scene's, then the project's.
        RegistryProbe& module = ProbeAt(*level, "Board/Module");
        // The module's container hangs below the scene's. Greeting is found in the module itself,
        // LoadInfo one step up, and ProjectThing two steps up.
        EXPECT_EQ(module.injectedBy->parent(), container);
        EXPECT_EQ(module.greeting->text, "module hello");
        ASSERT_NE(module.loadInfo, nullptr);
        EXPECT_NE(module.projectThing, nullptr);

        // Start is not part of the load; it waits for the next frame.
        Frames(1);
        EXPECT_TRUE(Has("board.Start"));
        // Removes the scene and lets a frame pass, so the async round does not begin with the
        // blocking round's Level still loaded.
        scenes->UnloadSceneAsync(*level);
        Frames(1);
    }
}

// Objects may use their services in OnDestroy, so the container has to be disposed after the last
// of them is gone.
TEST_F(SceneContextRegistryTest, UnloadingDisposesTheScenesContainerAfterItsObjectsAreGone) {
    Scene* level = scenes->LoadScene("Level", LoadSceneMode::Additive);
    ASSERT_NE(level, nullptr);
    Frames(1);
    g_journal.clear();
    scenes->UnloadSceneAsync(*level);
    // The unload call only asks; nothing is destroyed until the next frame.
    EXPECT_TRUE(g_journal.empty());
    Frames(1);
    // Roots go in reverse, hud before board, yet a parent goes before its child. The services
    // follow in reverse of their initialisation: Late was second to start, so it is first to be
    // disposed.
    EXPECT_EQ(g_journal, (Strings{"hud.OnDestroy", "board.OnDestroy", "module.OnDestroy", "Late.Dispose",
                                  "Early.Dispose"}));
    // Disposing a scene's container must not reach up into its parent, which other scenes still
    // resolve from.
    EXPECT_FALSE(project.tornDown());
    EXPECT_NE(project.container().TryResolve<ProjectThing>(), nullptr);

    // A Single load replacing the scene tears it down the same way.
    ASSERT_NE(scenes->LoadScene("Level"), nullptr);
    g_journal.clear();
    Scene* plain = scenes->LoadScene("Plain");
    ASSERT_NE(plain, nullptr);
    // The old scene is still undisposed when the blocking load returns, and its teardown comes
    // with the next frame.
    EXPECT_FALSE(Has("Late.Dispose"));
    Frames(1);
    EXPECT_TRUE(Has("Late.Dispose"));
    EXPECT_TRUE(Has("Early.Dispose"));
}

// Sets loaded scenes against two that did not come from a load: the keep-alive scene and the
// fixture's own.
TEST_F(SceneContextRegistryTest, EveryLoadedSceneHasAContextButTheKeepAliveSceneHasNone) {
    Scene* plain = scenes->LoadScene("Plain");
    ASSERT_NE(plain, nullptr);
    DiContainer* container = SceneContextRegistry::ContainerFor(*plain);
    ASSERT_NE(container, nullptr);
    RegistryProbe& floor = ProbeAt(*plain, "Floor");
    EXPECT_EQ(floor.injectedBy, container);
    EXPECT_EQ(floor.greeting, nullptr);  // no installers in the file
    EXPECT_NE(floor.loadInfo, nullptr);

    // Moving an object here brings the keep-alive scene into being. It has no context, although
    // the object in it was injected by the scene it came from.
    scenes->DontDestroyOnLoad(*plain->Find("Floor"));
    ASSERT_NE(scenes->keepAliveScene(), nullptr);
    EXPECT_EQ(SceneContextRegistry::ContainerFor(*scenes->keepAliveScene()), nullptr);
    EXPECT_EQ(SceneContextRegistry::ContainerFor(*scene), nullptr);  // made by hand, not loaded

    // Without a registry, loads are as they were.
    registry.reset();
    Scene* bare = scenes->LoadScene("Plain", LoadSceneMode::Additive);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(SceneContext::For(*bare), nullptr);
    // Just Floor: without the registry no SceneContext root is added.
    EXPECT_EQ(bare->rootCount(), 1u);
}

// Runs each kind of failure both ways. A failed load has to return null, log its reasons and leave
// the scene loaded before it untouched.
TEST_F(SceneContextRegistryTest, BadInstallersFailTheLoadNamingTheFileAndTheEntry) {
    const std::string bad = "content/scenes/BadInstallers.scene.json: ";
    struct Case {
        std::string scene;
        Strings errors;
    };
    // The number after /installers/ is the zero-based position in the file's list, so
    // NoSuchInstaller, the second entry, is reported as 1. A throw has no entry to point at and is
    // reported at the file's root, "/".
    const std::vector<Case> cases = {
        {"BadInstallers",
         {bad + "/installers/1: unknown component type 'NoSuchInstaller' (an installer is a registered component "
                "deriving from MonoInstaller)",
          bad + "/installers/2: component type 'RegistryProbe' is not a MonoInstaller",
          bad + "/installers/3: component type 'AbstractInstaller' cannot be created from content (abstract, or no "
                "default constructor)"}},
        {"Throwing", {"content/scenes/Throwing.scene.json: /: loading the scene threw: the installer broke"}},
        {"FailsToStart",
         {"content/scenes/FailsToStart.scene.json: /: loading the scene threw: the service would not start"}},
    };
    // Gives the failed loads something to leave alone; the checks after each case expect this
    // scene to be the one that remains.
    ASSERT_NE(scenes->LoadScene("Plain"), nullptr);
    Frames(1);
    for (const Case& c : cases) {
        for (bool async : {false, true}) {
            SCOPED_TRACE(c.scene + (async ? " async" : " blocking"));
            log.Clear();
            g_journal.clear();
            EXPECT_EQ(Load(c.scene, async), nullptr);
            for (const std::string& line : c.errors) {
                EXPECT_TRUE(log.Contains(LogLevel::Error, line)) << line;
                // A blocking load returns just a pointer, so its reasons can be found in the log
                // alone.
                if (async) {
                    EXPECT_NE(lastError.find(line), std::string::npos) << lastError;
                }
            }
            // The exact count rules out extra or repeated errors. For BadInstallers it is 3, so
            // one load reports all the bad entries instead of stopping at the first.
            EXPECT_EQ(log.Count(LogLevel::Error), c.errors.size());
            // Nothing installed, injected or announced; what woke has gone again.
            EXPECT_FALSE(Has("LevelInstaller@scene '" + c.scene + "'"));
            EXPECT_FALSE(Has("never.Inject@scene '" + c.scene + "'"));
            EXPECT_FALSE(Has("sceneLoaded " + c.scene));
            if (c.scene == "FailsToStart") {
                // Initialize throws after the wake, so the probe has already run and must be
                // destroyed again, within the load itself. No sceneLoaded line follows.
                EXPECT_EQ(g_journal, (Strings{"extra@scene 'FailsToStart' for FailsToStart",
                                              "woken.Inject@scene 'FailsToStart'", "woken.Awake", "woken.OnDestroy"}));
            } else {
                EXPECT_TRUE(g_journal.empty());  // the installers stopped the load before anything ran
            }
            // One frame more, so that anything the failed load had put off would have shown itself
            // before the counts.
            Frames(1);
            EXPECT_EQ(scenes->sceneCount(), 1);
            EXPECT_EQ(scenes->GetActiveScene()->name(), "Plain");
            EXPECT_EQ(app->world().sceneCount(), 1u);
            // The one context left belongs to Plain; a second would be a remnant of the failed
            // scene.
            EXPECT_EQ(ContextObjectsInWorld(), 1u);
        }
    }
}

// The registry's hook applies to later loads as well, while a hook passed to LoadSceneAsync lasts
// for that load.
TEST_F(SceneContextRegistryTest, ExtraBindingsSeeTheBuiltRootsAndAPerLoadHookRunsForItsOwnLoadOnly) {
    std::vector<std::string> seen;
    // Replaces the fixture's hook, so from here on no LoadInfo is bound unless the load's own hook
    // does it.
    registry->SetExtraBindings([&seen](Scene& scene, DiContainer&) {
        std::string roots;
        for (Engine::GameObject* root : scene.GetRootGameObjects()) roots += root->name() + " ";
        seen.push_back("registry: " + roots);
    });
    Engine::SceneOperation hooked =
        registry->LoadSceneAsync("Level", LoadSceneMode::Additive, [&seen](DiContainer& container) {
            seen.push_back("load of " + container.scene()->name());
            container.BindInstance(std::make_shared<LoadInfo>(LoadInfo{"this load"}));
        });
    Frames(1);
    ASSERT_TRUE(hooked.Succeeded()) << hooked.error();
    // The file's roots exist (held inactive) when the hooks run; nothing of them is injected yet.
    EXPECT_EQ(seen, (Strings{"registry: SceneContext Board Hud ", "load of Level"}));
    EXPECT_EQ(ProbeAt(*hooked.scene(), "Hud").loadInfo->from, "this load");

    seen.clear();
    // Loads the same scene again without a hook, so any difference from the first load comes from
    // the hook.
    Scene* plain = Load("Level", /*async=*/true);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(seen, (Strings{"registry: SceneContext Board Hud "})) << "the hook went with its load";
    // Null on both counts: the registry's hook in this test binds nothing, and the first load's
    // binding stayed in that scene's container.
    EXPECT_EQ(SceneContextRegistry::ContainerFor(*plain)->TryResolve<LoadInfo>(), nullptr);
}

}  // namespace
