/*
 * Runs the commands that bring scenes and module templates into the world and checks how each one
 * ends: one completion, with a result that matches what is loaded. A command is made by a factory
 * from the project container, run through the fixture, and followed over frames until it
 * completes. Module loads are then checked in the modules controller, where a module appears under
 * its type name and disappears with its scene or object. The later tests combine these commands:
 * one picks a template or scenes from a config, another loads a list of scenes in sequence.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/di/GameObjectContext.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "meta/assets/LoadModuleSceneCommand.h"
#include "meta/assets/LoadModuleTemplateCommand.h"
#include "meta/assets/InitModuleCommand.h"
#include "meta/assets/LoadSceneCommand.h"
#include "meta/modules/LoadModuleByConfigCommand.h"
#include "meta/modules/LoadingModuleConfig.h"
#include "meta/modules/ContractBindings.h"
#include "meta/modules/Module.h"
#include "meta/modules/ModulesController.h"
#include "tests/meta/assets/AssetsFixture.h"

namespace {

// Appears in the scene file alone, and TemplateLoadedModule in the prefabs alone, so the name
// found in the controller tells which way a module came in.
class SceneLoadedModule : public Zarvo::Meta::Core::Module {
public:
    static void Reflect(Engine::TypeBuilder<SceneLoadedModule>& builder) { builder.Base<Zarvo::Meta::Core::Module>(); }
};
class TemplateLoadedModule : public Zarvo::Meta::Core::Module {
public:
    static void Reflect(Engine::TypeBuilder<TemplateLoadedModule>& builder) {
        builder.Base<Zarvo::Meta::Core::Module>();
    }
};

}  // namespace

// The content files name these types as text, so they have to be registered before a scene or
// prefab that uses them can be built.
ENGINE_COMPONENT(SceneLoadedModule)
ENGINE_COMPONENT(TemplateLoadedModule)
META_CONTRACTS(SceneLoadedModule)
META_CONTRACTS(TemplateLoadedModule)

namespace {

using Engine::LogLevel;
using Tests::AssetLine;
using Zarvo::Meta::Core::LoadingModuleConfig;
using Zarvo::Meta::Core::LoadModuleSceneCommand;
using Zarvo::Meta::Core::LoadModuleTemplateCommand;
using Zarvo::Meta::Core::LoadSceneCommand;
using Zarvo::Meta::Core::ModulesController;
using Zarvo::Meta::Core::SceneLoadingSettings;

constexpr const char* kModuleScene = "b5000000000000000000000000000001";
constexpr const char* kPlainScene = "b5000000000000000000000000000002";
constexpr const char* kBrokenScene = "b5000000000000000000000000000003";
constexpr const char* kTemplate = "b5000000000000000000000000000004";
constexpr const char* kNoInstaller = "b5000000000000000000000000000005";
constexpr const char* kBadTemplate = "b5000000000000000000000000000006";

// The module sits on one of two root objects, so it has to be found among the scene's roots.
const char* kModuleSceneFile = R"({"roots": [
    {"name": "Logic", "components": [{"type": "SceneLoadedModule"}]},
    {"name": "Props"}]})";
// The context, the installer and the module share the root object; the installer is the part whose
// absence gets a template refused.
const char* kTemplateFile = R"({"name": "ModuleRoot", "components": [
    {"type": "GameObjectContext"}, {"type": "TemplateModuleInstaller"}, {"type": "TemplateLoadedModule"}]})";

class LoadCommandsTest : public Tests::AssetsFixture {
protected:
    void SetUp() override {
        content.Write("scenes/ModuleScene.scene.json", kModuleSceneFile);
        content.Write("scenes/Plain.scene.json", R"({"roots": [{"name": "Floor"}]})");
        // Valid JSON with an unknown component type, so the failure comes from building the scene
        // and not from parsing it.
        content.Write("scenes/Broken.scene.json", R"({"roots": [{"name": "X", "components": [{"type": "NoSuchPart"}]}]})");
        content.Write("prefabs/ModuleTemplate.prefab.json", kTemplateFile);
        content.Write("prefabs/NoInstaller.prefab.json",
                      R"({"name": "Bare", "components": [{"type": "TemplateLoadedModule"}]})");
        // Parses, but cannot be built: the reference names no object of the file.
        content.Write("prefabs/BadTemplate.prefab.json", R"({"name": "ModuleRoot", "components": [
            {"type": "GameObjectContext"}, {"type": "TemplateModuleInstaller"},
            {"type": "TemplateLoadedModule", "_environment": {"ref": "NoSuchChild"}}]})");
        // Needs the files above in place, and provides the container and scene manager that the
        // helpers below use.
        Open({
            AssetLine(kModuleScene, "scenes/ModuleScene.scene.json", "scene", "ModuleScene"),
            AssetLine(kPlainScene, "scenes/Plain.scene.json", "scene", "Plain"),
            AssetLine(kBrokenScene, "scenes/Broken.scene.json", "scene", "Broken"),
            AssetLine(kTemplate, "prefabs/ModuleTemplate.prefab.json", "prefab", "ModuleTemplate"),
            AssetLine(kNoInstaller, "prefabs/NoInstaller.prefab.json", "prefab", "NoInstaller"),
            AssetLine(kBadTemplate, "prefabs/BadTemplate.prefab.json", "prefab", "BadTemplate"),
        });
    }

    ModulesController& controller() { return *container().Resolve<ModulesController>(); }
    // Additive mode keeps the scenes that are already loaded, including the test's own one.
    static SceneLoadingSettings Additive(const std::string& name) {
        return SceneLoadingSettings{Engine::LoadSceneMode::Additive, name};
    }
    // Both factories take the same settings, and the module variant is returned as a
    // LoadSceneCommand, so one test body can serve both.
    std::shared_ptr<LoadSceneCommand> SceneCommand(bool module, const std::string& name) {
        if (module) return container().Resolve<LoadModuleSceneCommand::Factory>()->Create(Additive(name));
        return container().Resolve<LoadSceneCommand::Factory>()->Create(Additive(name));
    }
    std::shared_ptr<LoadModuleTemplateCommand> TemplateCommand(const std::string& guid) {
        return container().Resolve<LoadModuleTemplateCommand::Factory>()->Create(
            LoadingModuleConfig::AssetReferenceModule(guid));
    }
};

TEST_F(LoadCommandsTest, ASceneLoadCompletesOnceWithTheSceneUpAndOnlyAModuleSceneLoadBindsAndRegistersItsModule) {
    for (bool module : {false, true}) {
        SCOPED_TRACE(module ? "LoadModuleSceneCommand" : "LoadSceneCommand");
        auto command = SceneCommand(module, "ModuleScene");
        auto outcome = Run(command);
        EXPECT_EQ(outcome->completions, 0) << "scene loads are asynchronous";
        ASSERT_TRUE(FramesUntil([&] { return outcome->completions > 0; }));
        // Two more frames leave time for a wrong second completion before the count is checked.
        Frames(2);

        EXPECT_EQ(outcome->completions, 1);
        EXPECT_TRUE(outcome->result);
        Engine::Scene* scene = scenes->GetSceneByName("ModuleScene");
        ASSERT_NE(scene, nullptr);
        // Looked up after both kinds of load: the plain command brings up the same scene and
        // component, yet must leave the controller empty.
        Zarvo::Meta::Core::Module* registered = controller().TryGetModule("SceneLoadedModule");
        if (module) {
            ASSERT_NE(registered, nullptr);
            EXPECT_EQ(&registered->gameObject().scene(), scene);
            // The module must be bound in the container of its own scene, not in the project
            // container above it.
            EXPECT_EQ(registered->Container(), Engine::SceneContextRegistry::ContainerFor(*scene));
        } else {
            EXPECT_EQ(registered, nullptr);
        }
        // Each round has to start without the scene, or the second could find what the first one
        // left. The unload also shows that the module is taken off the controller.
        scenes->UnloadSceneAsync(*scene);
        Frames(2);
        EXPECT_EQ(controller().TryGetModule("SceneLoadedModule"), nullptr) << "unregistered with its context";
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(LoadCommandsTest, AFailedSceneLoadCompletesWithFalseAndAnErrorLine) {
    struct Case {
        const char* scene;
        const char* reason;  // part of the loader's own line
    };
    // Two ways to fail: a listed scene that cannot be built, and a name that the index does not
    // hold. The second string is the detail expected in the log.
    for (const Case& c : {Case{"Broken", "NoSuchPart"}, Case{"Missing", "Missing"}}) {
        for (bool module : {false, true}) {
            SCOPED_TRACE(std::string(c.scene) + (module ? " as a module scene" : ""));
            // Without this the line from the plain load would satisfy the check for the module
            // load of the same scene.
            log.Clear();
            auto command = SceneCommand(module, c.scene);
            auto outcome = Run(command);
            ASSERT_TRUE(FramesUntil([&] { return outcome->completions > 0; }));
            Frames(2);
            EXPECT_EQ(outcome->completions, 1);
            EXPECT_FALSE(outcome->result);
            EXPECT_TRUE(log.Contains(LogLevel::Error, std::string("Scene '") + c.scene + "' failed to load: "));
            EXPECT_TRUE(log.Contains(LogLevel::Error, c.reason));
            // A scene that failed part of the way must not stay in the scene list.
            EXPECT_EQ(scenes->GetSceneByName(c.scene), nullptr);
        }
    }
}

TEST_F(LoadCommandsTest, ASceneLoadWaitsForItsOwnSceneNotForAnotherOneLoadedMeanwhile) {
    // Started first, so its successful load ends while the command is still waiting for a scene
    // that fails.
    Engine::SceneOperation other = scenes->LoadSceneAsync("Plain", Engine::LoadSceneMode::Additive);
    auto command = SceneCommand(false, "Broken");
    auto outcome = Run(command);
    // Waits for both, so that the other load has really ended before the command's result is
    // judged.
    ASSERT_TRUE(FramesUntil([&] { return outcome->completions > 0 && other.IsDone(); }));
    EXPECT_TRUE(other.Succeeded());
    EXPECT_EQ(outcome->completions, 1);
    EXPECT_FALSE(outcome->result) << "the other scene's load must not count as ours";
}

TEST_F(LoadCommandsTest, AModuleSceneLoadThatFailsLeavesNoBindingHookForALaterLoadOfTheScene) {
    // Replaces the file after the database was opened; the text is read when the scene loads, so
    // this load fails to parse.
    content.Write("scenes/ModuleScene.scene.json", "{ broken");
    auto failed = Run(SceneCommand(true, "ModuleScene"));
    ASSERT_TRUE(FramesUntil([&] { return failed->completions > 0; }));
    EXPECT_FALSE(failed->result);

    content.Write("scenes/ModuleScene.scene.json", kModuleSceneFile);
    // Now the plain command loads the repaired scene. A hook left by the failed module load would
    // bind and register the module here.
    auto plain = Run(SceneCommand(false, "ModuleScene"));
    ASSERT_TRUE(FramesUntil([&] { return plain->completions > 0; }));
    EXPECT_TRUE(plain->result);
    Frames(1);
    EXPECT_EQ(controller().TryGetModule("SceneLoadedModule"), nullptr);
}

TEST_F(LoadCommandsTest, AModuleTemplateIsInstantiatedUnderTheProjectContainerAndItsModuleRegisters) {
    auto command = TemplateCommand(kTemplate);
    auto outcome = Run(command);
    EXPECT_EQ(outcome->completions, 0);
    ASSERT_TRUE(FramesUntil([&] { return outcome->completions > 0; }));
    Frames(2);

    EXPECT_EQ(outcome->completions, 1);
    EXPECT_TRUE(outcome->result);
    // The command exposes the object it created, which lets the test compare it with what the
    // context and the controller report.
    Engine::GameObject* instance = command->Instance();
    ASSERT_NE(instance, nullptr);
    auto* context = instance->GetComponent<Engine::GameObjectContext>();
    ASSERT_NE(context, nullptr);
    ASSERT_TRUE(context->hasRun());
    // The project container as parent is what lets the module resolve project services from its
    // own container.
    EXPECT_EQ(context->container().parent(), &container());

    Zarvo::Meta::Core::Module* registered = controller().TryGetModule("TemplateLoadedModule");
    ASSERT_NE(registered, nullptr);
    EXPECT_EQ(&registered->gameObject(), instance);
    EXPECT_EQ(registered->Container(), &context->container());

    // Destroying the root takes the context with it; after a frame the controller must have let go
    // of the module.
    Engine::Destroy(*instance);
    Frames(1);
    EXPECT_EQ(controller().TryGetModule("TemplateLoadedModule"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error), 0u);
}

TEST_F(LoadCommandsTest, AModuleTemplateThatDoesNotLoadOrBuildCompletesWithFalseAndLeavesNothing) {
    struct Case {
        const char* what;
        std::string guid;
        std::string line;
    };
    // The cases fail at three stages: finding the asset, checking its root object, and creating
    // the instance from a file that parses.
    const std::vector<Case> cases{
        {"unknown", "b50000000000000000000000000000ff", "no asset with GUID or address"},
        {"no installer", kNoInstaller, "the template has no TemplateModuleInstaller on its root object"},
        {"cannot be built", kBadTemplate, "failed to instantiate"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        auto command = TemplateCommand(c.guid);
        auto outcome = Run(command);
        ASSERT_TRUE(FramesUntil([&] { return outcome->completions > 0; }));
        Frames(2);
        EXPECT_EQ(outcome->completions, 1);
        EXPECT_FALSE(outcome->result);
        // The line names the GUID that was asked for, so a failure can be traced to its template.
        EXPECT_TRUE(log.Contains(LogLevel::Error, "Module template " + c.guid));
        EXPECT_TRUE(log.Contains(LogLevel::Error, c.line));
        EXPECT_EQ(command->Instance(), nullptr);
        EXPECT_EQ(controller().TryGetModule("TemplateLoadedModule"), nullptr);
    }
    // Looks for a ModuleRoot left in the active scene by the template that failed while it was
    // being built; without an active scene there is nothing to find.
    EXPECT_EQ(app->world().activeScene() ? app->world().activeScene()->Find("ModuleRoot") : nullptr, nullptr);
}

// Which of a config's parts one load brings up, for the start-up loader and for a first show.
TEST_F(LoadCommandsTest, ALoadByConfigLoadsTheTemplateOrElseTheScenesAndSkipsModulesNotLoadedAtStart) {
    using Mode = LoadingModuleConfig::Mode;
    struct Case {
        const char* what;
        Mode mode;
        std::string templateGuid;
        std::vector<std::string> scenes;
        bool onStart;
        // True for cases with nothing to load, where the command reports its completion before
        // Execute returns.
        bool completesInsideExecute;
        bool result;
        std::vector<std::string> loaded;  // scenes loaded afterwards, in load order
        bool templateModule;              // the template's module registered
    };
    const std::string unknown = "b50000000000000000000000000000ff";
    // A template that loads wins, and the scenes of that config stay unloaded. With no template,
    // or with a key that cannot be found, the scenes are loaded instead. UnloadOnHide at start and
    // a config with neither part both count as success without loading. In the last case Broken
    // comes first, so Plain is never reached and the result is false.
    const std::vector<Case> cases{
        {"default mode at start", Mode::UnloadOnHide, "", {"ModuleScene"}, true, true, true, {}, false},
        {"default mode on first show", Mode::UnloadOnHide, "", {"ModuleScene", "Plain"}, false, false, true,
         {"ModuleScene", "Plain"}, false},
        {"load on start, at start", Mode::All, "", {"Plain"}, true, false, true, {"Plain"}, false},
        {"template and scenes", Mode::LoadOnStart, kTemplate, {"Plain"}, true, false, true, {}, true},
        {"template key invalid", Mode::LoadOnStart, unknown, {"Plain"}, true, false, true, {"Plain"}, false},
        {"neither template nor scenes", Mode::LoadOnStart, "", {}, true, true, true, {}, false},
        {"a scene fails", Mode::LoadOnStart, "", {"Broken", "Plain"}, true, false, false, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto config = std::make_shared<LoadingModuleConfig>();
        config->m_name = "Probe";
        config->m_loadMode = c.mode;
        // An empty GUID stands for a config without a template.
        config->m_moduleTemplateInstallerRef = LoadingModuleConfig::AssetReferenceModule(c.templateGuid);
        for (const std::string& scene : c.scenes) config->m_scenes.push_back(Additive(scene));

        auto command = container().Resolve<Zarvo::Meta::Core::LoadModuleByConfigCommand::Factory>()->Create(config, c.onStart);
        auto outcome = Run(command);
        // Checked before any frame runs, which separates a completion inside Execute from one in a
        // later frame.
        EXPECT_EQ(outcome->completions, c.completesInsideExecute ? 1 : 0);
        ASSERT_TRUE(FramesUntil([&] { return outcome->completions > 0; }));
        Frames(2);
        EXPECT_EQ(outcome->completions, 1);
        EXPECT_EQ(outcome->result, c.result);

        std::vector<std::string> loaded;
        for (int i = 0; i < scenes->sceneCount(); ++i) {
            const std::string& name = scenes->GetSceneAt(i)->name();
            // The scene named Test is there in each case and is not something the command loaded.
            if (name != "Test") loaded.push_back(name);
        }
        EXPECT_EQ(loaded, c.loaded);
        Zarvo::Meta::Core::Module* fromTemplate = controller().TryGetModule("TemplateLoadedModule");
        EXPECT_EQ(fromTemplate != nullptr, c.templateModule);

        // Back to an empty world for the next case.
        for (int i = scenes->sceneCount() - 1; i >= 0; --i) {
            // Going from the last index down keeps the remaining indices valid if an unload
            // shortens the list.
            Engine::Scene* scene = scenes->GetSceneAt(i);
            if (scene->name() != "Test") scenes->UnloadSceneAsync(*scene);
        }
        // The template's object does not belong to the scenes unloaded above, so it has to be
        // destroyed by itself; otherwise its module would still be registered in the next case.
        if (fromTemplate) Engine::Destroy(fromTemplate->gameObject());
        Frames(2);
    }
}

// The module command an InitModuleCommand makes from its scenes; it notes whether anything ran it.
class NoteCommand : public Zarvo::Meta::Core::AbstractCommand {
public:
    // Inside the initializer the name means the parameter, so the argument is moved into the
    // member of the same name.
    explicit NoteCommand(std::vector<SceneLoadingSettings> scenes) : scenes(std::move(scenes)) {}
    void Execute() override {
        // Set before completion is reported, so a listener called by OnCompleted already sees it.
        executed = true;
        OnCompleted(true);
    }
    std::vector<SceneLoadingSettings> scenes;
    bool executed = false;
};

class SceneListModuleCommand : public Zarvo::Meta::Core::InitModuleCommand<NoteCommand> {
public:
    using InitModuleCommand::InitModuleCommand;
    bool IsDataRequired() const override { return false; }
};

TEST_F(LoadCommandsTest, AnInitModuleCommandLoadsItsScenesInOrderAndCompletesWithTheSequencesResult) {
    using namespace Zarvo::Meta::Core;
    // The command under test gets its NoteCommand through this factory, which passes on the list
    // of scenes; the fixture binds none for this type.
    container().BindFactory<NoteCommand, Engine::Factory<NoteCommand, std::vector<SceneLoadingSettings>>>();
    std::vector<std::string> loadOrder;
    // Records scenes as they come up, which shows the order and repeated loads that a look at the
    // final scene list could miss.
    auto token = scenes->sceneLoaded.Add(
        [&loadOrder](Engine::Scene& scene, Engine::LoadSceneMode) { loadOrder.push_back(scene.name()); });

    for (bool failing : {false, true}) {
        SCOPED_TRACE(failing ? "a scene fails" : "all load");
        loadOrder.clear();
        // Plain stands at both ends: loading it twice shows that a repeated entry is not skipped,
        // and in the failing round its absence at the end shows that the sequence stops at Broken.
        const std::vector<SceneLoadingSettings> list{Additive("Plain"), Additive(failing ? "Broken" : "ModuleScene"),
                                                     Additive("Plain")};
        auto command = std::make_shared<SceneListModuleCommand>(list);
        // Built directly and not by a container factory, so its dependencies have to be injected
        // by hand before it runs.
        command->Inject(container());
        auto outcome = Run(command);
        ASSERT_TRUE(FramesUntil([&] { return outcome->completions > 0; }));
        Frames(2);

        EXPECT_EQ(outcome->completions, 1);
        EXPECT_EQ(outcome->result, !failing);
        const std::vector<std::string> expected =
            failing ? std::vector<std::string>{"Plain"} : std::vector<std::string>{"Plain", "ModuleScene", "Plain"};
        EXPECT_EQ(loadOrder, expected);
        ASSERT_NE(command->ModuleCommand(), nullptr);
        // The module command receives the whole list, even in the round where one of the scenes
        // did not load.
        EXPECT_EQ(command->ModuleCommand()->scenes, list);
        EXPECT_FALSE(command->ModuleCommand()->executed) << "made, not run";
        EXPECT_EQ(controller().TryGetModule("SceneLoadedModule"), nullptr) << "plain scene loads bind no module";
    }
    // The handler refers to a local vector, while the scene manager lives until TearDown; left in
    // place, it could be called with a dangling reference.
    scenes->sceneLoaded.Remove(token);
}

}  // namespace
