/*
 * Tests what happens when a dependency container makes a copy of a prefab: the prefab is loaded,
 * its components are injected, and only then do the active ones wake. The fixture writes an asset
 * index and prefab files to a temporary folder, opens them as a database, and sets up a project
 * container with a scene container below it. Probe components write each step to a shared journal,
 * which the tests compare as a whole, so a change in the order of steps shows up as a failure.
 * Failing content must be reported and leave no copy behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/LogCapture.h"
#include "engine/di/ContentInjection.h"
#include "engine/di/DiContainer.h"
#include "engine/di/DiError.h"
#include "engine/di/GameObjectContext.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInjectable.h"
#include "engine/di/MonoInstaller.h"
#include "engine/di/PrefabContentError.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/runtime/EngineAssets.h"
#include "engine/prefab/PrefabAsset.h"
#include "support/EngineFixture.h"
#include "tests/engine/assets/TempContent.h"

namespace {

using Strings = std::vector<std::string>;
// One list for the probes, the installer and the service, so a test sees their order relative to
// each other.
Strings g_journal;  // reset by the fixture

// Bound in the project, in the scene and by the module installer, each with its own text, so the
// text tells which container answered.
struct Greeting {
    std::string text;
};
// Bound in the project container alone, so getting it from a container further down proves that
// lookup goes on to the parents.
struct Farewell {
    std::string text;
};
struct IClock {
    virtual ~IClock() = default;
};

// Journals "<m_label>.Inject@<container>", Awake and Start; remembers what it was given and whether it
// had it by the time it woke.
class ContentProbe : public Engine::Component, public Engine::IInjectable {
public:
    // These names are the keys the prefab text may use. The other members are left out, so content
    // cannot fill them and a value there comes from injection.
    static void Reflect(Engine::TypeBuilder<ContentProbe>& b) {
        b.Field("m_label", &ContentProbe::m_label).Field("m_target", &ContentProbe::m_target);
    }
    void Inject(Engine::DiContainer& container) override {
        greeting = container.TryResolve<Greeting>();
        farewell = container.TryResolve<Farewell>();
        injectedBy = &container;
        g_journal.push_back(m_label + ".Inject@" + container.name());
    }

    std::string m_label;
    Engine::Ref<Engine::GameObject> m_target;
    std::shared_ptr<Greeting> greeting;
    std::shared_ptr<Farewell> farewell;
    // Owns nothing; the tests compare it by address to tell which container did the injecting.
    Engine::DiContainer* injectedBy = nullptr;
    bool injectedWhenAwake = false;

protected:
    void Awake() override {
        // Taken at this moment because a look at the pointers afterwards could not tell whether
        // injection came before or after waking.
        injectedWhenAwake = injectedBy != nullptr && greeting != nullptr;
        g_journal.push_back(m_label + ".Awake");
    }
    void Start() override { g_journal.push_back(m_label + ".Start"); }
};

// Wants something nobody binds.
class ContentNeedsClock : public Engine::Component, public Engine::IInjectable {
public:
    static void Reflect(Engine::TypeBuilder<ContentNeedsClock>&) {}
    // The result is dropped: the call is here to throw out of Inject and make the copy fail
    // halfway.
    void Inject(Engine::DiContainer& container) override { container.Resolve<IClock>(); }
};

// Never resolved by a test; its journal line shows when the container that owns it is taken down.
class ModuleService : public Engine::IDisposable {
public:
    void Dispose() override { g_journal.push_back("ModuleService.Dispose"); }
};

class ContentModuleInstaller : public Engine::MonoInstaller {
public:
    static void Reflect(Engine::TypeBuilder<ContentModuleInstaller>& b) {
        b.Field("m_greeting", &ContentModuleInstaller::m_greeting);
    }
    // Journals the name of the container it is given, which shows that the bindings go into the
    // object's own container.
    void InstallBindings(Engine::DiContainer& container) override {
        g_journal.push_back("ModuleInstaller@" + container.name());
        container.BindInstance(std::make_shared<Greeting>(Greeting{m_greeting}));
        // Nothing asks for this service, so without NonLazy none would be built and there would be
        // nothing to dispose of later.
        container.BindInterfacesAndSelfTo<ModuleService, Engine::IDisposable>().AsSingle().NonLazy();
    }
    std::string m_greeting;
};

}  // namespace

// The prefab texts below refer to these components by type name, and an unknown name is a content
// error.
ENGINE_COMPONENT(ContentProbe)
ENGINE_COMPONENT(ContentNeedsClock)
ENGINE_COMPONENT(ContentModuleInstaller)

namespace {

using Engine::DiContainer;
using Engine::GameObject;
using Engine::LogLevel;
using Engine::PrefabContentError;

constexpr const char* kWidget = "c1000000000000000000000000000001";
constexpr const char* kBroken = "c1000000000000000000000000000002";
constexpr const char* kBadRef = "c1000000000000000000000000000003";
constexpr const char* kScene = "c1000000000000000000000000000004";
constexpr const char* kNotes = "c1000000000000000000000000000005";
constexpr const char* kNeedsClock = "c1000000000000000000000000000006";
constexpr const char* kModule = "c1000000000000000000000000000007";
constexpr const char* kModuleAuto = "c1000000000000000000000000000008";
constexpr const char* kBadContext = "c1000000000000000000000000000009";
constexpr const char* kGone = "c100000000000000000000000000000a";

// A root, an active child and a switched-off child, each with a probe.
const char* kWidgetPrefab = R"({"name": "Widget", "components": [{"type": "ContentProbe", "m_label": "root"}],
    "children": [{"name": "Body", "components": [{"type": "ContentProbe", "m_label": "body"}]},
                 {"name": "Hidden", "active": false, "components": [{"type": "ContentProbe", "m_label": "hidden"}]}]})";

// The installers text is pasted straight after the context's type, so it must be empty or begin
// with a comma. Every other part is the same for the three prefabs built from it, which leaves the
// installer list as their one difference besides the name.
std::string ModulePrefab(const std::string& name, const std::string& installers) {
    return R"({"name": ")" + name + R"(", "components": [
        {"type": "GameObjectContext")" + installers + R"(},
        {"type": "ContentModuleInstaller", "m_greeting": "module hello"},
        {"type": "ContentProbe", "m_label": "module"}],
      "children": [{"name": "Part", "components": [{"type": "ContentProbe", "m_label": "part"}]}]})";
}

bool Has(const std::string& line) { return std::find(g_journal.begin(), g_journal.end(), line) != g_journal.end(); }

class ContentInjectionTest : public Tests::EngineFixture {
protected:
    // The files have to be written before the database opens on their folder, and the database has
    // to exist before the factory is installed with it.
    ContentInjectionTest() {
        g_journal.clear();
        content.Write("assets.json",
                      Tests::Index({
                          Tests::AssetLine(kWidget, "prefabs/Widget.prefab.json", "prefab", "Widget"),
                          Tests::AssetLine(kBroken, "prefabs/Broken.prefab.json", "prefab", "Broken"),
                          Tests::AssetLine(kBadRef, "prefabs/BadRef.prefab.json", "prefab", "BadRef"),
                          Tests::AssetLine(kScene, "scenes/Level.scene.json", "scene", "Level"),
                          Tests::AssetLine(kNotes, "notes.txt", "text", "Notes"),
                          Tests::AssetLine(kNeedsClock, "prefabs/NeedsClock.prefab.json", "prefab", "NeedsClock"),
                          Tests::AssetLine(kModule, "prefabs/Module.prefab.json", "prefab", "Module"),
                          Tests::AssetLine(kModuleAuto, "prefabs/ModuleAuto.prefab.json", "prefab", "ModuleAuto"),
                          Tests::AssetLine(kBadContext, "prefabs/BadContext.prefab.json", "prefab", "BadContext"),
                          Tests::AssetLine(kGone, "prefabs/Gone.prefab.json", "prefab", "Gone"),
                      }));
        content.Write("prefabs/Widget.prefab.json", kWidgetPrefab);
        // Two mistakes, one in the root and one in a child, to show that loading reports both and
        // does not stop at the first.
        content.Write("prefabs/Broken.prefab.json",
                      R"({"name": "Broken", "components": [{"type": "NoSuchThing"}],
                          "children": [{"name": "C", "components": [{"type": "ContentProbe", "m_nope": 1}]}]})");
        // The text itself is well formed; the fault is a reference to a path that the prefab does
        // not have.
        content.Write("prefabs/BadRef.prefab.json",
                      R"({"name": "BadRef", "components": [{"type": "ContentProbe", "m_label": "badref",
                          "m_target": {"ref": "No/Such/Child"}}]})");
        content.Write("scenes/Level.scene.json", R"({"roots": [{"name": "Floor"}]})");
        content.Write("notes.txt", "not a prefab");
        content.Write("prefabs/Gone.prefab.json", kWidgetPrefab);
        content.Write("prefabs/NeedsClock.prefab.json",
                      R"({"name": "NeedsClock", "components": [{"type": "ContentProbe", "m_label": "clock"}],
                          "children": [{"name": "Dial", "components": [{"type": "ContentNeedsClock"}]}]})");
        content.Write(
            "prefabs/Module.prefab.json",
            ModulePrefab("Module", R"(, "m_installers": [{"ref": "", "component": "ContentModuleInstaller"}])"));
        content.Write("prefabs/ModuleAuto.prefab.json", ModulePrefab("ModuleAuto", ""));
        content.Write("prefabs/BadContext.prefab.json",
                      ModulePrefab("BadContext", R"(, "m_installers": [{"ref": "", "component": "ContentProbe"}])"));
        Engine::ContentErrors errors;
        assets = Engine::OpenEngineAssets(content.root(), errors);
        if (assets) Serve(*assets);
        EXPECT_TRUE(errors.empty()) << errors.ToString();
        // The file is there while the database opens and goes afterwards, so the index still lists
        // it and it is the later load that fails.
        content.Remove("prefabs/Gone.prefab.json");

        project.BindInstance(std::make_shared<Greeting>(Greeting{"project hello"}));
        project.BindInstance(std::make_shared<Farewell>(Farewell{"project bye"}));
        // Installed in the project container alone; the scene container below finds the factory
        // through its parent.
        Engine::InstallContentFactory(project, *assets, &app->world());
        sceneContainer = project.CreateSubContainer("scene 'Test'");
        // Gives the container a place for its copies when no parent is passed.
        sceneContainer->SetScene(scene);
        // Shadows the project's greeting for whoever asks the scene container; the farewell still
        // comes from the project.
        sceneContainer->BindInstance(std::make_shared<Greeting>(Greeting{"scene hello"}));
    }
    void TearDown() override {
        EngineFixture::TearDown();  // the copies go while the containers that made them still exist
        // The child container goes before its parent, which is a plain member and lasts until the
        // fixture is destroyed.
        sceneContainer.reset();
    }

    // An empty path means the root itself. The object must exist and carry a C, because the
    // pointer found is dereferenced to return a reference.
    template <class C = ContentProbe>
    C& On(GameObject& root, const std::string& path = "") {
        GameObject* object = path.empty() ? &root : root.FindChild(path);
        EXPECT_NE(object, nullptr) << path;
        return *object->GetComponent<C>();
    }

    Tests::TempContent content;
    Engine::LogCapture log;
    std::unique_ptr<Engine::AssetDatabase> assets;
    DiContainer project{"project"};
    std::unique_ptr<DiContainer> sceneContainer;
};

TEST_F(ContentInjectionTest, EveryComponentOfTheCopyIsInjectedBeforeAnythingWakesAndStartsNextFrame) {
    GameObject& holder = Create("Holder");
    g_journal.clear();
    GameObject& copy = sceneContainer->InstantiatePrefab(kWidget, &holder);

    // Injection runs depth first over the whole copy, switched-off objects included, before the
    // first Awake. Mixing the two passes would let the root wake while its child still lacks its
    // dependencies.
    EXPECT_EQ(g_journal, (Strings{"root.Inject@scene 'Test'", "body.Inject@scene 'Test'", "hidden.Inject@scene 'Test'",
                                  "root.Awake", "body.Awake"}));
    EXPECT_EQ(copy.name(), "Widget");
    EXPECT_EQ(copy.parent(), &holder);
    for (const char* path : {"", "Body"}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(On(copy, path).injectedWhenAwake);
        EXPECT_EQ(On(copy, path).injectedBy, sceneContainer.get());
        EXPECT_EQ(On(copy, path).greeting->text, "scene hello");
        EXPECT_EQ(On(copy, path).farewell->text, "project bye");
    }
    // Switched off, so it has not woken, yet it is already injected and needs no further step from
    // the container if it is activated later.
    EXPECT_FALSE(On(copy, "Hidden").awoken());
    EXPECT_EQ(On(copy, "Hidden").injectedBy, sceneContainer.get());
    // The prefab was loaded for the copy and given back.
    EXPECT_EQ(assets->ReferenceCount(kWidget), 0);

    g_journal.clear();
    Frames(1);
    // Start is not part of making the copy: it waits for the next frame and again leaves out the
    // hidden object.
    EXPECT_EQ(g_journal, (Strings{"root.Start", "body.Start"}));
}

TEST_F(ContentInjectionTest, TheContainerAskedInjectsAndPlacesTheCopy) {
    // The project container knows no scene: its copies become roots of the active scene.
    GameObject& fromProject = project.InstantiatePrefab("Widget");
    EXPECT_EQ(fromProject.parent(), nullptr);
    EXPECT_EQ(&fromProject.scene(), scene);
    EXPECT_EQ(On(fromProject).injectedBy, &project);
    // Lookup goes from the container asked towards its parents, never down, so the scene's
    // greeting plays no part here.
    EXPECT_EQ(On(fromProject).greeting->text, "project hello");

    // An already loaded prefab, under a sub-container's default parent.
    std::shared_ptr<Engine::PrefabAsset> loaded = assets->LoadNow<Engine::PrefabAsset>(kWidget);
    ASSERT_NE(loaded, nullptr);
    GameObject& holder = Create("Holder");
    auto module = sceneContainer->CreateSubContainer("object 'Holder'");
    // Used because the call below names no parent.
    module->SetDefaultParent(&holder);
    GameObject& fromModule = module->InstantiatePrefab(*loaded);
    EXPECT_EQ(fromModule.parent(), &holder);
    EXPECT_EQ(On(fromModule, "Body").injectedBy, module.get());
    // This container binds nothing itself, so the greeting comes from the scene container above
    // it.
    EXPECT_EQ(On(fromModule, "Body").greeting->text, "scene hello");
    EXPECT_EQ(assets->ReferenceCount(kWidget), 1);  // only the test's own load
}

TEST_F(ContentInjectionTest, FromNewPrefabResolvesToAComponentOfAFreshCopy) {
    sceneContainer->Bind<ContentProbe>().FromNewPrefab(kWidget).AsSingle();
    // The id keeps this binding apart from the unnamed one, so the same type can be bound twice
    // from the same prefab.
    sceneContainer->Bind<ContentProbe>().WithId("each").FromNewPrefab(kWidget);
    g_journal.clear();

    const std::shared_ptr<ContentProbe> probe = sceneContainer->Resolve<ContentProbe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->m_label, "root");  // depth first: the copy's root comes first
    EXPECT_TRUE(probe->injectedWhenAwake);
    EXPECT_EQ(probe->greeting->text, "scene hello");
    EXPECT_EQ(probe->gameObject().name(), "Widget");
    EXPECT_EQ(&probe->scene(), scene);
    // Asking again gives the same component, as AsSingle keeps the first copy.
    EXPECT_EQ(sceneContainer->Resolve<ContentProbe>(), probe);

    const std::shared_ptr<ContentProbe> other = sceneContainer->ResolveId<ContentProbe>("each");
    EXPECT_NE(other, probe);
    EXPECT_NE(&other->gameObject(), &probe->gameObject());
    // Three resolves but two copies: the repeated one did not instantiate the prefab again.
    EXPECT_EQ(std::count(g_journal.begin(), g_journal.end(), "root.Inject@scene 'Test'"), 2);
}

TEST_F(ContentInjectionTest, ContentErrorsAreLoggedAndThrownNamingThePrefabAndLeaveNothing) {
    // The lines are fragments to look for, not whole messages, so one message may be covered by
    // several of them.
    struct Case {
        std::string prefab;
        Strings lines;  // each logged as an error and carried by the exception
    };
    // Each case fails at a different point: finding the asset, opening its file, reading its
    // components, resolving a reference, checking the kind of asset, or checking a context's
    // installers. The part after the file name is the path to the faulty value inside the JSON.
    const std::vector<Case> cases = {
        {"c1000000000000000000000000000fff",
         {R"(content/assets.json: /: no asset with GUID or address "c1000000000000000000000000000fff")"}},
        {kGone, {"content/prefabs/Gone.prefab.json: /: cannot open the file"}},
        {kBroken,
         {"content/prefabs/Broken.prefab.json: /components/0/type: unknown component type 'NoSuchThing'",
          "content/prefabs/Broken.prefab.json: /children/0/components/0/m_nope: component type ContentProbe has no "
          "field 'm_nope'"}},
        {kBadRef, {"content/prefabs/BadRef.prefab.json: /components/0/m_target: no object at path 'No/Such/Child'"}},
        {kScene, {"content/scenes/Level.scene.json: /: this is a scene file"}},
        {kNotes,
         {"content/assets.json: /: ", "is a text asset (loaded as TextAsset); it cannot be loaded as PrefabAsset"}},
        {kBadContext,
         {"content/prefabs/BadContext.prefab.json: /components/0/m_installers/0: component 'ContentProbe' of "
          "'BadContext' is not a MonoInstaller"}},
    };
    // The count before the failures; a copy left behind by one of them would raise it.
    const std::size_t roots = scene->rootCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefab);
        log.Clear();
        g_journal.clear();
        try {
            sceneContainer->InstantiatePrefab(c.prefab);
            // Records the failure and goes on, where FAIL would return and skip the remaining
            // cases.
            ADD_FAILURE() << "expected PrefabContentError";
        } catch (const PrefabContentError& error) {
            EXPECT_EQ(error.prefab(), c.prefab);
            const std::string what = error.what();
            EXPECT_NE(what.find("prefab " + c.prefab), std::string::npos) << what;
            // Compared with the errors carried, not with the case's lines: the text asset has two
            // fragments for a single message. A message logged twice, or logged but not carried,
            // breaks the match.
            EXPECT_EQ(log.Count(LogLevel::Error), error.errors().size()) << what;
            for (const std::string& line : c.lines) {
                EXPECT_TRUE(log.Contains(LogLevel::Error, line)) << line << "\n" << what;
                EXPECT_TRUE(error.errors().Contains(line)) << line << "\n" << what;
            }
        }
        EXPECT_EQ(scene->rootCount(), roots);
        // Nothing was injected, installed or woken, so the content was rejected before any
        // component code of the copy ran.
        EXPECT_TRUE(g_journal.empty());
        EXPECT_EQ(assets->ReferenceCount(c.prefab), 0);
    }

    // An injection that fails is the container's error, not the content's; the copy goes all the same.
    log.Clear();
    // The root's probe has what it needs, but the child's component throws. Waking comes after the
    // whole copy is injected, so the root never wakes either.
    EXPECT_THROW(sceneContainer->InstantiatePrefab(kNeedsClock), Engine::DiResolveError);
    EXPECT_EQ(scene->rootCount(), roots);
    EXPECT_FALSE(Has("clock.Awake"));
    // The resolve error reaches the caller through the exception alone; the log is kept for
    // content errors.
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(ContentInjectionTest, ATemplatesObjectContextResolvesFromItsOwnContainerFirstThenItsParent) {
    // The first prefab lists its installer and the second has no list, in which case the context
    // still runs the installer found on its object. The two must behave the same.
    for (const char* prefab : {kModule, kModuleAuto}) {
        SCOPED_TRACE(prefab);
        g_journal.clear();
        GameObject& holder = Create("Holder");
        GameObject& copy = sceneContainer->InstantiatePrefab(prefab, &holder);
        // The container is named after the object's path in the scene, so for the first prefab it
        // is object 'Holder/Module'.
        const std::string objectContainer = "object 'Holder/" + copy.name() + "'";

        // The installer comes first, since the injections that follow need its bindings. The child
        // is injected from the same container as the root.
        EXPECT_EQ(g_journal, (Strings{"ModuleInstaller@" + objectContainer, "module.Inject@" + objectContainer,
                                      "part.Inject@" + objectContainer, "module.Awake", "part.Awake"}));
        auto* context = copy.GetComponent<Engine::GameObjectContext>();
        ASSERT_NE(context, nullptr);
        ASSERT_TRUE(context->hasRun());
        EXPECT_EQ(context->container().parent(), sceneContainer.get());
        for (const char* path : {"", "Part"}) {
            ContentProbe& probe = On(copy, path);
            EXPECT_EQ(probe.injectedBy, &context->container());
            EXPECT_TRUE(probe.injectedWhenAwake);
            EXPECT_EQ(probe.greeting->text, "module hello");  // its own binding shadows the scene's
            EXPECT_EQ(probe.farewell->text, "project bye");   // what it lacks comes from above
        }
        // The installer's bindings stay inside the object and do not leak into the scene
        // container.
        EXPECT_FALSE(sceneContainer->HasLocalBinding<ModuleService>());

        // Copies made through the object's container land under it.
        GameObject& inner = context->container().InstantiatePrefab(kWidget);
        EXPECT_EQ(inner.parent(), &copy);
        EXPECT_EQ(On(inner).greeting->text, "module hello");

        g_journal.clear();
        // Destroying the parent takes the copy, its context and the context's container with it,
        // and the container disposes of its service. The probes add no line, as they journal
        // nothing on destruction.
        Engine::DestroyImmediate(holder);
        EXPECT_EQ(g_journal, (Strings{"ModuleService.Dispose"}));
    }
}

TEST_F(ContentInjectionTest, AFactoryOutlivingItsAssetDatabaseSaysSo) {
    // The project container still holds the factory that was installed with this database, so the
    // next request reaches a factory whose database no longer exists. It has to notice that and
    // fail with a message that names the cause.
    assets.reset();
    try {
        sceneContainer->InstantiatePrefab(kWidget);
        FAIL() << "expected DiError";
    } catch (const Engine::DiError& error) {
        EXPECT_NE(std::string(error.what()).find("the asset database behind its prefab factory is gone"),
                  std::string::npos)
            << error.what();
    }
}

}  // namespace
