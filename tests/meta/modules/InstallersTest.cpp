/*
 * Checks what the installers put into a container, mostly by resolving it again. The main fixture
 * builds a project container as a game start would: engine services are bound first, then three
 * installers are added, and Install runs them. Its tests ask for factories, shared services and
 * data models, and save one model to see that it was really injected. The remaining tests use bare
 * containers, to see how the core installer copes without a signal bus and how configuration
 * assets are bound or refused.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>

#include "ads/core_proxy/CoreProxyInstaller.h"
#include "ads/core_proxy/FakeAdsManagerProxy.h"
#include "ads/core_proxy/IAdsProxy.h"
#include "ads/core_proxy/IAnalyticsProxy.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/di/DiContainer.h"
#include "engine/di/IInjectable.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SceneContextRegistry.h"
#include "engine/di/SignalBus.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/reflect/ContentError.h"
#include "engine/reflect/ScriptableAsset.h"
#include "engine/runtime/EngineAssets.h"
#include "engine/prefab/SceneManager.h"
#include "engine/runtime/FrameWiring.h"
#include "meta/assets/AssetsProvider.h"
#include "meta/assets/LoadAssetsCommand.h"
#include "meta/assets/LoadModuleSceneCommand.h"
#include "meta/assets/LoadModuleTemplateCommand.h"
#include "meta/assets/LoadSceneCommand.h"
#include "meta/commands/ActionCommand.h"
#include "meta/commands/MacroCommandsFactory.h"
#include "meta/commands/ParallelCommand.h"
#include "meta/commands/SequenceCommand.h"
#include "meta/model/DataModel.h"
#include "meta/model/IStorage.h"
#include "meta/model/LoadDataCommand.h"
#include "meta/model/SaveDataCommand.h"
#include "meta/model/Storage.h"
#include "meta/model/user/User.h"
#include "meta/modules/ConfigsInstaller.h"
#include "meta/modules/ContractBindings.h"
#include "meta/modules/LoadModuleByConfigCommand.h"
#include "meta/modules/MetaCoreInstaller.h"
#include "meta/modules/ScriptableModuleInstaller.h"
#include "support/EngineFixture.h"
#include "tests/engine/assets/TempContent.h"
#include "tests/meta/model/SaveTestRecords.h"

namespace {

namespace Core = Zarvo::Meta::Core;
namespace Proxy = Zarvo::CoreProxy;

// Borrows a small record from the save-format tests, since the model needs something to store and
// its content does not matter here.
class TallyModel : public Core::DataModel<SaveTests::Bonus> {
public:
    // Also the key under which the model is saved, as the preferences check further down relies
    // on.
    std::string FullTypeName() const override { return "Zarvo.Meta.Tests.TallyModel"; }
};

// A module's own installer, as the game-core and result-screen installers are.
class TallyInstaller : public Core::ScriptableModuleInstaller {
public:
    void InstallBindings(Engine::DiContainer& container) override {
        // Goes first because BindData is not passed a container: it works with the one the base
        // call has remembered, which Container() returns.
        ScriptableModuleInstaller::InstallBindings(container);
        model = BindData<TallyModel>();
    }
    // Kept so that a test can compare the very object that was bound with the one the container
    // resolves.
    std::shared_ptr<TallyModel> model;
};

class ITuning {
public:
    virtual ~ITuning() = default;
    virtual int Speed() const = 0;
};
// An asset, an interface and an injectable in one, so a single object can show that it is found by
// class and by interface and is injected once.
class Tuning : public Engine::ScriptableAsset, public ITuning, public Engine::IInjectable {
public:
    int Speed() const override { return 3; }
    void Inject(Engine::DiContainer&) override { ++injections; }
    int injections = 0;
};
// Left without a contracts line on purpose, for the test that expects such an asset to be refused.
class Unlisted : public Engine::ScriptableAsset {};
META_CONTRACTS(Tuning, ITuning)

// The project container the way the game fills it: the platform services first, then a module's
// installer, the framework's core bindings and the inert ads proxy.
class MetaCoreInstallerTest : public Tests::EngineFixture {
protected:
    // The order follows the dependencies. An empty content index is written so that the asset
    // database can open, the scene manager needs that database, and the registry needs the scene
    // manager. The services are bound before Install, so they are already there when the
    // installers run.
    MetaCoreInstallerTest() {
        content.Write("assets.json", Tests::Index({}));
        Engine::ContentErrors errors;
        assets = Engine::OpenEngineAssets(content.root(), errors);
        if (assets) Serve(*assets);
        scenes = std::make_unique<Engine::SceneManager>(app->world(), *assets);
        scenesFrame = Engine::WireToFrame(*app, *scenes);
        registry = std::make_unique<Engine::SceneContextRegistry>(*scenes, project.container());
        Engine::DiContainer& c = project.container();
        c.BindInstance<Engine::IPrefs>(prefs);
        c.BindInstance<Engine::AssetDatabase>(*assets);
        c.BindInstance<Engine::SceneManager>(*scenes);
        c.BindInstance<Engine::SceneContextRegistry>(*registry);
        tally = std::make_shared<TallyInstaller>();
        project.AddInstaller(tally);
        project.AddInstaller(std::make_shared<Core::MetaCoreInstaller>());
        project.AddInstaller(std::make_shared<Proxy::CoreProxyInstaller>());
        project.Install();
    }
    // Takes things down from the user to the used: the registry works on the scene manager, and
    // the frame wiring calls into it, so both go before it. The project container is torn down
    // last, after the engine fixture.
    void TearDown() override {
        registry.reset();
        scenesFrame.Dispose();
        scenes.reset();
        EngineFixture::TearDown();
        project.Teardown();
    }
    Engine::DiContainer& container() { return project.container(); }

    // Declared ahead of the database that is opened on its folder, and so destroyed after it.
    Tests::TempContent content;
    std::unique_ptr<Engine::AssetDatabase> assets;
    // The container refers to this object, so it is declared before the project and outlives it.
    Engine::MemoryPrefs prefs;
    Engine::ProjectContext project;
    std::unique_ptr<Engine::SceneManager> scenes;
    Engine::Subscription scenesFrame;
    std::unique_ptr<Engine::SceneContextRegistry> registry;
    std::shared_ptr<TallyInstaller> tally;
};

TEST_F(MetaCoreInstallerTest, TheCommandFactoriesMakeTheirCommands) {
    auto macros = container().Resolve<Core::MacroCommandsFactory>();
    // Create returns a general command type, so the cast is what proves that the enum value picked
    // the right class.
    EXPECT_NE(std::dynamic_pointer_cast<Core::SequenceCommand>(macros->Create(Core::MacroCommandType::Sequence)),
              nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<Core::ParallelCommand>(macros->Create(Core::MacroCommandType::Parallel)),
              nullptr);
    EXPECT_NE(container().Resolve<Core::SequenceCommand::Factory>()->Create(), nullptr);
    EXPECT_NE(container().Resolve<Core::ParallelCommand::Factory>()->Create(), nullptr);
    // The commands are created but not executed. An action that merely reports success and empty
    // settings are therefore enough, and a missing binding shows up when the factory is resolved.
    EXPECT_NE(container().Resolve<Core::ActionCommand::Factory>()->Create([](auto done) { done(true); }), nullptr);
    EXPECT_NE(container().Resolve<Core::LoadAssetsCommand::Factory>()->Create(), nullptr);
    EXPECT_NE(container().Resolve<Core::LoadSceneCommand::Factory>()->Create(Core::SceneLoadingSettings{}), nullptr);
    EXPECT_NE(container().Resolve<Core::LoadModuleSceneCommand::Factory>()->Create(Core::SceneLoadingSettings{}),
              nullptr);
    EXPECT_NE(container().Resolve<Core::LoadModuleTemplateCommand::Factory>()->Create(
                  Core::LoadingModuleConfig::AssetReferenceModule{}),
              nullptr);
    EXPECT_NE(container().Resolve<Core::LoadModuleByConfigCommand::Factory>()->Create(
                  std::make_shared<Core::LoadingModuleConfig>(), true),
              nullptr);
}

TEST_F(MetaCoreInstallerTest, SharedServicesAreSingleInstances) {
    auto storage = container().Resolve<Core::IStorage>();
    EXPECT_NE(dynamic_cast<Core::Storage*>(storage.get()), nullptr);
    // Asking twice must give the same pointer; a binding that made a new object for each request
    // would fail here.
    EXPECT_EQ(container().Resolve<Core::IStorage>(), storage);
    EXPECT_EQ(container().Resolve<Core::AssetsProvider>(), container().Resolve<Core::AssetsProvider>());
    // The project context's own bus is kept rather than shadowed.
    EXPECT_EQ(container().ResolveAll<Engine::SignalBus>().size(), 1u);

    auto fake = container().Resolve<Proxy::FakeAdsManagerProxy>();
    // The casts matter: one object seen through two interfaces can have two different addresses,
    // so each side is brought to the same interface before comparing.
    EXPECT_EQ(container().Resolve<Proxy::IAdsProxy>().get(), static_cast<Proxy::IAdsProxy*>(fake.get()));
    EXPECT_EQ(container().Resolve<Proxy::IAnalyticsProxy>().get(), static_cast<Proxy::IAnalyticsProxy*>(fake.get()));
}

TEST_F(MetaCoreInstallerTest, BoundDataIsOneObjectAsItsClassAndAsADataModelAndIsInjected) {
    // The fixture has already run the installers, so the model exists before the test body starts.
    ASSERT_NE(tally->model, nullptr);
    EXPECT_EQ(tally->Container(), &container());
    EXPECT_EQ(container().Resolve<TallyModel>(), tally->model);
    // Beside the core installer's own wallet.
    const auto models = container().ResolveAll<Core::DataModel<>>();
    // The two are the tally model and the User bound by the core installer. A model registered
    // twice would raise the count.
    ASSERT_EQ(models.size(), 2u);
    // Counts by address, so a result of 1 means that this very object is in the list and is there
    // once.
    const auto found = [&](const Core::DataModel<>* wanted) {
        return std::count_if(models.begin(), models.end(), [&](const auto& model) { return model.get() == wanted; });
    };
    EXPECT_EQ(found(static_cast<Core::DataModel<>*>(tally->model.get())), 1);
    EXPECT_EQ(found(container().Resolve<Core::User>().get()), 1);

    // Injected by the time the container is finished: saving reaches the preferences through storage.
    tally->model->Data().EndTime = 42;
    EXPECT_TRUE(tally->model->Save()->IsCompleted());
    // The save completes within the call above, so the text can be read back at once, under the
    // name the model reports.
    EXPECT_TRUE(prefs.HasKey("Zarvo.Meta.Tests.TallyModel"));
    EXPECT_NE(prefs.GetString("Zarvo.Meta.Tests.TallyModel").find("42"), std::string::npos);
}

// The counterpart to the shared services test: with no project context to supply a bus, the core
// installer has to bind one itself.
TEST(MetaCoreInstallerBareTest, AContainerWithoutABusGetsOne) {
    Engine::DiContainer container("bare");
    Core::MetaCoreInstaller().InstallBindings(container);
    EXPECT_NE(container.TryResolve<Engine::SignalBus>(), nullptr);
}

TEST(ConfigsInstallerTest, EachAssetIsBoundUnderItsClassAndInterfacesAndQueuedForInjection) {
    Engine::DiContainer container("project");
    Core::ConfigsInstaller installer;
    auto tuning = std::make_shared<Tuning>();
    // The null stands for an empty slot in the asset's list. It is passed over, and the entry
    // after it is still bound.
    installer._configs = {nullptr, tuning};
    installer.InstallBindings(container);

    // Binding merely queues the asset, so nothing has been injected yet. The flush then injects it
    // once, although it is bound under two types.
    EXPECT_EQ(tuning->injections, 0);
    container.FlushInjectQueue();
    EXPECT_EQ(tuning->injections, 1);
    EXPECT_EQ(container.Resolve<Tuning>(), tuning);
    EXPECT_EQ(container.Resolve<ITuning>()->Speed(), 3);
}

TEST(ConfigsInstallerTest, AnAssetThatListsNoContractsIsRefusedByName) {
    Engine::DiContainer container("project");
    Core::ConfigsInstaller installer;
    installer.SetName("UiConfigs");
    auto unlisted = std::make_shared<Unlisted>();
    // The id is set so that the error can point to the offending asset; the installer's own name
    // tells which list it is in.
    unlisted->SetGuid("0123456789abcdef0123456789abcdef");
    installer._configs = {unlisted};
    try {
        installer.InstallBindings(container);
        FAIL() << "an asset nobody could find was bound";
    } catch (const std::logic_error& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("ConfigsInstaller 'UiConfigs'"), std::string::npos) << message;
        EXPECT_NE(message.find("0123456789abcdef0123456789abcdef"), std::string::npos) << message;
    }
}

}  // namespace
