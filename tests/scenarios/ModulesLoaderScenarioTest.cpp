/*
 * Runs the module framework end to end over a small content folder written for each test: one
 * module from a scene, one from a template, and a saved record they share. Launch assembles the
 * services in the order they depend on each other, and its loader loads the record before the
 * modules come up. The tests then show and hide modules through the controller and watch what is
 * loaded, unloaded and stored. Because the data folder belongs to the fixture and not to a Launch,
 * a second Launch in the same test reads what the first one saved.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/LogCapture.h"
#include "engine/di/ContentInjection.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Installer.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SceneContextRegistry.h"
#include "engine/runtime/Application.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/prefs/SqlitePrefs.h"
#include "engine/reflect/ContentError.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/runtime/AssetServing.h"
#include "engine/runtime/EngineAssets.h"
#include "engine/scene/GameObject.h"
#include "engine/prefab/SceneManager.h"
#include "engine/runtime/FrameWiring.h"
#include "meta/assets/LoadModuleSceneCommand.h"
#include "meta/assets/LoadModuleTemplateCommand.h"
#include "meta/commands/ActionCommand.h"
#include "meta/commands/CustomMacroCommandsFactory.h"
#include "meta/commands/ICommand.h"
#include "meta/commands/ParallelCommand.h"
#include "meta/commands/SequenceCommand.h"
#include "meta/model/DataModel.h"
#include "meta/model/LoadDataCommand.h"
#include "meta/model/RecordFields.h"
#include "meta/model/SaveDataCommand.h"
#include "meta/model/Storage.h"
#include "meta/modules/ContractBindings.h"
#include "meta/modules/LoadModuleByConfigCommand.h"
#include "meta/modules/LoaderConfigs.h"
#include "meta/modules/LoadingModuleConfig.h"
#include "meta/modules/Module.h"
#include "meta/modules/ModuleViewBase.h"
#include "meta/modules/ModulesController.h"
#include "tests/engine/assets/TempContent.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace Tests::ModulesScenario {

namespace Core = Zarvo::Meta::Core;
using Strings = std::vector<std::string>;

// ---- What the content is made of ------------------------------------------------------------------

struct Visits {
    int Count = 0;
    std::string LastModule = "none";
    // These names are the keys in the stored text, which the test searches for \"Count\": 1.
    // Renaming one breaks that check and the reading of records already saved.
    static void DescribeFields(Core::RecordFields<Visits>& fields) {
        fields.Field("Count", &Visits::Count).Field("LastModule", &Visits::LastModule);
    }
};

class VisitsModel : public Core::DataModel<Visits> {
public:
    // The record is stored under this name, so it must stay equal to kRecordKey.
    std::string FullTypeName() const override { return "Zarvo.Meta.Tests.VisitsModel"; }
};

// What the modules saw, for the test to read.
inline Strings& Seen() {
    // One list for the whole process: it outlives each Launch and each test, which is why the
    // fixture clears it on both sides and the first test clears it between its two launches.
    static Strings seen;
    return seen;
}

// A module from a scene: counts its shows in the saved record.
class StallModule : public Core::Module {
public:
    static void Reflect(Engine::TypeBuilder<StallModule>& builder) { builder.Base<Core::Module>(); }
    std::shared_ptr<VisitsModel> visits;

protected:
    // Runs before OnInit, which reads `visits` without a null check.
    void InjectFields(Engine::DiContainer& container) override {
        Module::InjectFields(container);
        visits = container.Resolve<VisitsModel>();
    }
    void OnInit() override {
        Module::OnInit();
        // Writes the count as it stands at init, so the text shows whether the record was loaded
        // by then: 0 with the suffix on a fresh data folder, 2 without it after two saved shows.
        Seen().push_back("StallModule init: " + std::to_string(visits->Data().Count) + " visits" +
                         (visits->JustCreate() ? ", first launch" : ""));
    }
    void OnShow() override {
        Module::OnShow();
        // Data() gives the live record, so the other module sees the new count at once; Save() is
        // what makes it last into the next launch.
        ++visits->Data().Count;
        visits->Data().LastModule = TypeName();
        visits->Save();
    }
};

// Its view, on the scene's root above the module: bound after it all the same.
class StallView : public Core::ModuleViewBase {
public:
    static void Reflect(Engine::TypeBuilder<StallView>& builder) { builder.Base<Core::ModuleViewBase>(); }
    // Not owned: it points into the same scene and is good only while that scene is loaded.
    StallModule* module = nullptr;

protected:
    // Needs StallModule to be bound already, although the view sits on the parent object and the
    // module on its child.
    void InjectFields(Engine::DiContainer& container) override { module = container.Resolve<StallModule>().get(); }
};

class IMapReader {
public:
    virtual ~IMapReader() = default;
    virtual int Visited() const = 0;
};

// A module from a template.
class MapModule : public Core::Module, public IMapReader {
public:
    static void Reflect(Engine::TypeBuilder<MapModule>& builder) { builder.Base<Core::Module>(); }
    // -1 means the model was never injected, which keeps that case apart from a real count of 0.
    int Visited() const override { return visits ? visits->Data().Count : -1; }
    std::shared_ptr<VisitsModel> visits;

protected:
    void InjectFields(Engine::DiContainer& container) override {
        Module::InjectFields(container);
        visits = container.Resolve<VisitsModel>();
    }
};

}  // namespace Tests::ModulesScenario

// Registered at global scope with full names, while the content written below refers to the types
// by their short names, such as "StallModule".
ENGINE_COMPONENT(Tests::ModulesScenario::StallModule)
ENGINE_COMPONENT(Tests::ModulesScenario::StallView)
ENGINE_COMPONENT(Tests::ModulesScenario::MapModule)

namespace Tests::ModulesScenario {
namespace {

// MapModule lists IMapReader as a contract and StallModule lists none, in line with the single
// reader the test expects from GetModulesRealisation.
META_CONTRACTS(StallModule)
META_CONTRACTS(MapModule, IMapReader)

constexpr const char* kSceneGuid = "5a0c2b9e0d6c4c53a0f3e7a2b1c4d5e6";
// Ties the asset index to the module config: MapModule's template reference carries this same id.
constexpr const char* kTemplateGuid = "6b1d3caf1e7d4d64b104f8b3c2d5e6f7";
constexpr const char* kRecordKey = "Zarvo.Meta.Tests.VisitsModel";

// The index gives each id its path, and build.json lists the scene by id. The template is in the
// index alone, since it is loaded as an asset and not as a scene.
void WriteContent(const TempContent& content) {
    content.Write("assets.json", Index({AssetLine(kSceneGuid, "scenes/Stall.scene.json", "scene", "Stall"),
                                        AssetLine(kTemplateGuid, "prefabs/Map.prefab.json", "prefab", "Modules/Map")}));
    content.Write("build.json", std::string("{\"scenes\": [\"") + kSceneGuid + "\"]}");
    // The view is on the root and the module one level down, so a plain parent-first walk would
    // reach the view before the module it needs.
    content.Write("scenes/Stall.scene.json", R"({"roots": [
        {"name": "Stall", "components": [{"type": "StallView"}],
         "children": [{"name": "Logic", "components": [{"type": "StallModule"}]}]}]})");
    content.Write("prefabs/Map.prefab.json", R"({"name": "Map", "components": [
        {"type": "GameObjectContext"}, {"type": "TemplateModuleInstaller"}, {"type": "MapModule"}]})");
}

// The framework's shared services as the boot's project container holds them.
class ServicesInstaller : public Engine::Installer {
public:
    void InstallBindings(Engine::DiContainer& container) override {
        container.BindFactory<Core::MacroCommand, Core::MacroCommandsFactory, Core::CustomMacroCommandsFactory>();
        container.BindFactory<Core::SequenceCommand, Core::SequenceCommand::Factory>();
        container.BindFactory<Core::ParallelCommand, Core::ParallelCommand::Factory>();
        container.Bind<Core::IStorage>().To<Core::Storage>().AsSingle();
        // One instance under two types: modules ask for VisitsModel, while code that does not know
        // the record type can ask for DataModel<>. Two instances would let the loaded record and
        // the one the modules change drift apart.
        auto visits = std::make_shared<VisitsModel>();
        container.BindInstance(visits);
        container.Bind<Core::DataModel<>>().FromInstance(std::shared_ptr<Core::DataModel<>>(visits));
        // The model was made here and not by the container, so it has to be queued to get its own
        // dependencies.
        container.QueueForInject(visits);
        container.BindFactory<Core::LoadDataCommand, Core::LoadDataCommand::Factory>();
        container.BindFactory<Core::SaveDataCommand, Core::SaveDataCommand::Factory>();
        container.BindFactory<Core::LoadModuleSceneCommand, Core::LoadModuleSceneCommand::Factory>();
        container.BindFactory<Core::LoadModuleTemplateCommand, Core::LoadModuleTemplateCommand::Factory>();
        container.BindFactory<Core::LoadModuleByConfigCommand, Core::LoadModuleByConfigCommand::Factory>();
        container.BindFactory<Core::ActionCommand, Core::ActionCommand::Factory>();
    }
};

// The order of the list matters: the second test reaches MapModule's config as m_configs[1].
std::shared_ptr<Core::LoaderConfigs> MakeLoaderConfigs() {
    auto stall = std::make_shared<Core::LoadingModuleConfig>();
    stall->m_name = "StallModule";
    // Both loads at start and unloads on hide, so hiding this module removes its scene.
    stall->m_loadMode = Core::LoadingModuleConfig::Mode::All;
    Core::SceneLoadingSettings scene;
    scene.m_name = "Stall";
    stall->m_scenes.push_back(scene);

    auto map = std::make_shared<Core::LoadingModuleConfig>();
    map->m_name = "MapModule";
    // Loads at start but stays loaded when hidden; the second test switches it to All to get the
    // other behaviour.
    map->m_loadMode = Core::LoadingModuleConfig::Mode::LoadOnStart;
    map->m_moduleTemplateInstallerRef = Core::LoadingModuleConfig::AssetReferenceModule(kTemplateGuid);

    // Loads on its first show only: the start-up loader leaves it alone.
    auto later = std::make_shared<Core::LoadingModuleConfig>();
    later->m_name = "LaterModule";
    later->m_scenes.push_back(scene);

    auto configs = std::make_shared<Core::LoaderConfigs>();
    configs->m_configs = {stall, map, later};
    // The same object as the second entry, so a change to its mode is seen through both.
    configs->m_mainModuleConfig = map;
    return configs;
}

// One run of the game's services over the content and a data folder, as the boot sets them up.
class Launch {
public:
    Launch(const std::string& contentDir, const std::string& dataDir)
        : app(std::make_unique<Engine::Application>(std::make_unique<Engine::HeadlessPlatform>())) {
        // The boot's scene stays active, so template copies land there rather than in a module's scene.
        app->world().CreateScene("Boot");
        Engine::ContentErrors errors;
        assets = Engine::OpenEngineAssets(contentDir, errors);
        EXPECT_TRUE(assets) << "content did not open";
        if (assets) serving = std::make_unique<Engine::AssetServing>(*app, *assets);
        prefs = Engine::SqlitePrefs::Open(dataDir);
        project = std::make_unique<Engine::ProjectContext>();
        Engine::DiContainer& container = project->container();
        Engine::InstallContentFactory(container, *assets, &app->world());
        // Bound by reference: the container does not own the prefs or the assets, so both must
        // outlive the project.
        container.BindInstance<Engine::IPrefs>(*prefs);
        container.BindInstance<Engine::AssetDatabase>(*assets);
        scenes = std::make_unique<Engine::SceneManager>(app->world(), *assets);
        // Lets the scene manager work on each frame, without which a scene load would not move on.
        // The subscription has to end before the manager does.
        scenesFrame = Engine::WireToFrame(*app, *scenes);
        sceneContexts = std::make_unique<Engine::SceneContextRegistry>(*scenes, container);
        container.BindInstance<Engine::SceneManager>(*scenes);
        container.BindInstance<Engine::SceneContextRegistry>(*sceneContexts);
        // Kept as a member so that a test can still change a config between building the Launch
        // and running its loader.
        loaderConfigs = MakeLoaderConfigs();
        project->AddInstaller(loaderConfigs);
        project->AddInstaller(std::make_shared<ServicesInstaller>());
        project->Install();
        // Resolved only after Install() has run both installers, since the bindings it needs come
        // from them.
        controller = container.Resolve<Core::ModulesController>();
    }
    // Takes the services down from the users to the used. The controller's pointer is dropped
    // first, so this Launch does not hold it past its container.
    ~Launch() {
        controller.reset();
        serving.reset();
        app.reset();  // scenes, their contexts and the template copy go first
        sceneContexts.reset();
        // The frame hook ends after the application is gone and before the scene manager it calls
        // is destroyed.
        scenesFrame.Dispose();
        scenes.reset();
        // The last step by hand. The prefs and the assets go after it with the other members,
        // because the container still refers to them until now.
        project->Teardown();
        project.reset();
    }

    // Executes the start-up loader and runs frames until it completes (as the boot polls it).
    bool RunModulesLoader() {
        std::shared_ptr<Core::ICommand> loader = controller->GetModulesLoader(true);
        bool result = false;
        bool done = false;
        // Added before Execute(), so a loader that completes inside that call is still seen; the
        // loop below then runs no frames.
        loader->Completed().Add([&](Core::ICommand&, bool ok) {
            result = ok;
            done = true;
        });
        loader->Execute();
        for (int frame = 0; frame < 120 && !done; ++frame) app->Frame();
        // False both for a loader that failed and for one still running after 120 frames; the
        // captured log tells them apart.
        return done && result;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) app->Frame();
    }

    std::unique_ptr<Engine::Application> app;
    std::unique_ptr<Engine::AssetDatabase> assets;
    std::unique_ptr<Engine::AssetServing> serving;
    std::unique_ptr<Engine::SqlitePrefs> prefs;
    std::unique_ptr<Engine::ProjectContext> project;
    std::unique_ptr<Engine::SceneManager> scenes;
    Engine::Subscription scenesFrame;
    std::unique_ptr<Engine::SceneContextRegistry> sceneContexts;
    std::shared_ptr<Core::LoaderConfigs> loaderConfigs;
    std::shared_ptr<Core::ModulesController> controller;
};

class ModulesLoaderScenarioTest : public ::testing::Test {
protected:
    ModulesLoaderScenarioTest() {
        Seen().clear();
        WriteContent(content);
    }
    ~ModulesLoaderScenarioTest() override { Seen().clear(); }

    TempContent content;
    // Outlives each Launch in a test body, so a later one finds the same saved record.
    PrefsTests::TempDir data;
};

TEST_F(ModulesLoaderScenarioTest, TheStartUpLoaderBringsUpSceneAndTemplateModulesOverSavedRecords) {
    Engine::LogCapture log;
    {
        // In a block of its own, so that it is fully torn down before the error count is read and
        // before the second launch opens the same data folder.
        Launch launch(content.root(), data.path().string());
        ASSERT_TRUE(launch.RunModulesLoader()) << ::testing::PrintToString(log.Lines(Engine::LogLevel::Error));

        // The record was loaded (and its defaults stored) before the modules came up.
        EXPECT_EQ(Seen(), (Strings{"StallModule init: 0 visits, first launch"}));
        EXPECT_TRUE(launch.prefs->HasKey(kRecordKey));

        Core::ModulesController& controller = *launch.controller;
        auto* stall = dynamic_cast<StallModule*>(controller.TryGetModule("StallModule"));
        ASSERT_NE(stall, nullptr);
        const Core::ModulesController::Container& stallParts = controller.GetContainer("StallModule");
        ASSERT_NE(stallParts.View(), nullptr);
        EXPECT_EQ(dynamic_cast<StallView&>(*stallParts.View()).module, stall) << "the view found its module";
        // The content has only "Stall" and "Logic", so this object was added when the scene was
        // loaded.
        EXPECT_EQ(stall->Context()->gameObject().name(), "SceneContext");

        ASSERT_NE(controller.TryGetModule("MapModule"), nullptr);
        EXPECT_EQ(controller.TryGetModule("LaterModule"), nullptr);
        std::vector<IMapReader*> readers;
        for (IMapReader* reader : controller.GetModulesRealisation<IMapReader>()) readers.push_back(reader);
        // Fatal on a mismatch, because readers[0] is used further down.
        ASSERT_EQ(readers.size(), 1u);
        EXPECT_EQ(controller.MainModuleConfig()->Name(), "MapModule");

        // Registered: shown inside the call, and its show is saved through the data model.
        controller.ShowModule("StallModule", nullptr);
        EXPECT_TRUE(stall->IsShowed().Value());
        EXPECT_EQ(controller.GetActiveModule(), stall);
        EXPECT_EQ(readers[0]->Visited(), 1) << "both modules share the one data model";
        const std::string stored = launch.prefs->GetString(kRecordKey);
        EXPECT_NE(stored.find("\"Count\": 1"), std::string::npos) << stored;
        EXPECT_NE(stored.find("\"LastModule\": \"StallModule\""), std::string::npos) << stored;

        // Unload on hide: its scene goes, and with its context the module leaves the registry.
        controller.HideModule("StallModule");
        // `stall` can still be read here because the unload waits for later frames. Once they have
        // run the pointer is stale, so the module is looked up by name from then on.
        EXPECT_FALSE(stall->IsShowed().Value());
        launch.Frames(3);
        EXPECT_EQ(controller.TryGetModule("StallModule"), nullptr);
        EXPECT_EQ(launch.scenes->GetSceneByName("Stall"), nullptr);

        // Shown again by name: loaded anew, shown at the end of the frame after its load.
        controller.ShowModule("StallModule", nullptr);
        // The call only starts the load, so no module is registered yet.
        EXPECT_EQ(controller.TryGetModule("StallModule"), nullptr);
        // Looks the module up afresh on each pass, since it is a new object, and gives up after
        // 120 frames; the checks below then report the failure.
        for (int frame = 0; frame < 120; ++frame) {
            Core::Module* again = controller.TryGetModule("StallModule");
            if (again && again->IsShowed().Value()) break;
            launch.Frames(1);
        }
        Core::Module* again = controller.TryGetModule("StallModule");
        ASSERT_NE(again, nullptr);
        EXPECT_TRUE(again->IsShowed().Value()) << ::testing::PrintToString(log.Lines(Engine::LogLevel::Error));
        // Two shows of StallModule, one before the reload and one after: the count lives in the
        // shared model and survives the module's unload.
        EXPECT_EQ(dynamic_cast<IMapReader&>(controller.GetModule("MapModule")).Visited(), 2);

        // The template module stays on hide (no UnloadOnHide).
        controller.ShowModule("MapModule", nullptr);
        controller.HideModule("MapModule");
        launch.Frames(2);
        EXPECT_NE(controller.TryGetModule("MapModule"), nullptr);
    }
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u) << ::testing::PrintToString(log.Lines(Engine::LogLevel::Error));

    // A second launch over the same data folder reads the saved record back.
    Seen().clear();
    Launch second(content.root(), data.path().string());
    ASSERT_TRUE(second.RunModulesLoader());
    // No "first launch" this time, because the record was found and not created.
    EXPECT_EQ(Seen(), (Strings{"StallModule init: 2 visits"}));
}

TEST_F(ModulesLoaderScenarioTest, HidingATemplateModuleWithUnloadOnHideDestroysItsCopy) {
    std::vector<std::string> removed;  // outlives the launch, whose teardown still raises events
    Launch launch(content.root(), data.path().string());
    // Set after the container was installed but before the loader runs: the framework holds the
    // same config object, so the change still counts.
    launch.loaderConfigs->m_configs[1]->m_loadMode = Core::LoadingModuleConfig::Mode::All;
    ASSERT_TRUE(launch.RunModulesLoader());
    Core::ModulesController& controller = *launch.controller;
    Core::Module* map = controller.TryGetModule("MapModule");
    ASSERT_NE(map, nullptr);
    // Follows the object without keeping it alive, and turns false once it is destroyed; a plain
    // pointer could not show that.
    Engine::Ref<Engine::GameObject> copy(map->gameObject());
    controller.ModuleRemoveEvent.Add([&removed](Core::Module& module) { removed.push_back(module.TypeName()); });

    controller.ShowModule("MapModule", nullptr);
    controller.HideModule("MapModule");
    launch.Frames(1);
    EXPECT_FALSE(copy) << "the template copy is destroyed";
    EXPECT_EQ(controller.TryGetModule("MapModule"), nullptr);
    // Exactly one entry, so the removal is raised once and for this module alone.
    EXPECT_EQ(removed, (std::vector<std::string>{"MapModule"}));
}

}  // namespace
}  // namespace Tests::ModulesScenario
