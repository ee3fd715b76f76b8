/*
 * Checks what a project container holds after the loader registration has filled it, and in which
 * order that happened. Open writes a few JSON assets into temporary content, indexes them and
 * binds the resulting database into a new project context, so it has to run before registration
 * and Install. The probe installers append a line to a shared journal as they run, and a test
 * compares the whole order as one list. A second case leaves the loader configuration out of the
 * index and expects Install to throw.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/core_proxy/FakeAdsManagerProxy.h"
#include "ads/core_proxy/IAdsProxy.h"
#include "ads/core_proxy/IAnalyticsProxy.h"
#include "boot/LoaderConfigsRegistration.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/LogCapture.h"
#include "engine/di/ContentInjection.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Installer.h"
#include "engine/di/MonoInstaller.h"
#include "engine/di/ProjectContext.h"
#include "engine/reflect/TypeBuilder.h"
#include "meta/commands/MacroCommandsFactory.h"
#include "meta/modules/LoaderConfigs.h"
#include "meta/modules/LoadingModuleConfig.h"
#include "meta/modules/ModulesController.h"
#include "meta/modules/ScriptableModuleInstaller.h"
#include "support/EngineFixture.h"
#include "tests/engine/assets/TempContent.h"
#include "support/CurrentAssets.h"

namespace {

// Shared by probes and tests, because two of the probes are built from content and a test has no
// handle on them. It lives as long as the process, so the fixture clears it for each test.
std::vector<std::string>& Order() {
    static std::vector<std::string> order;
    return order;
}

// A module's installer: notes whether the framework's services are there yet (they are not: the
// modules' bindings come first).
class ProbeModuleInstaller : public Zarvo::Meta::Core::ScriptableModuleInstaller {
public:
    static void Reflect(Engine::TypeBuilder<ProbeModuleInstaller>& builder) {
        builder.Base<Zarvo::Meta::Core::ScriptableModuleInstaller>();
    }
    void InstallBindings(Engine::DiContainer& container) override {
        ScriptableModuleInstaller::InstallBindings(container);
        Order().push_back(std::string("module installer; core services ") +
                          (container.HasBinding<Zarvo::Meta::Core::MacroCommandsFactory>() ? "bound" : "not bound"));
    }
};

// On the root of a template installer prefab.
class ProbeTemplateInstaller : public Engine::MonoInstaller {
public:
    static void Reflect(Engine::TypeBuilder<ProbeTemplateInstaller>&) {}
    void InstallBindings(Engine::DiContainer& container) override {
        Order().push_back(std::string("template installer; analytics ") +
                          (container.HasBinding<Zarvo::CoreProxy::IAnalyticsProxy>() ? "bound" : "not bound"));
    }
};

// Added to the project ahead of the registration. Its line is still expected second in the
// journal, which shows that module installers do not wait for their turn behind it.
class EarlierInstaller : public Engine::Installer {
public:
    void InstallBindings(Engine::DiContainer&) override { Order().push_back("installer added before"); }
};

}  // namespace

ENGINE_ASSET(ProbeModuleInstaller)
ENGINE_COMPONENT(ProbeTemplateInstaller)

namespace Tests::Boot {
namespace {

// Ids that tie the written files together: the index maps each one to a file, and the JSON refers
// to other assets by the same id.
constexpr const char* kLoader = "0a0000000000000000000000000000a1";
constexpr const char* kModule = "0a0000000000000000000000000000a2";
constexpr const char* kInstaller = "0a0000000000000000000000000000a3";
constexpr const char* kTemplate = "0a0000000000000000000000000000a4";

class LoaderConfigsRegistrationTest : public EngineFixture {
protected:
    LoaderConfigsRegistrationTest() { Order().clear(); }
    void TearDown() override {
        // The project goes first, while the world and the asset database that its container was
        // given are still alive.
        project.reset();
        EngineFixture::TearDown();
    }

    // With withLoader false, LoaderConfigs.json is still written but gets no index line. The
    // lookup by address then fails although the file is on disk, as the second test needs.
    void Open(bool withLoader) {
        // One module serves both as the main module and as the single listed one, yet the journal
        // expects its installer to run once.
        content.Write("LoaderConfigs.json", std::string(R"({"type": "LoaderConfigs", "m_mainModuleConfig": ")") +
                                                kModule + R"(", "m_configs": [")" + kModule +
                                                R"("], "m_templateInstallers": [")" + kTemplate + R"("]})");
        content.Write("Module.json", std::string(R"({"type": "LoadingModuleConfig", "m_name": "ProbeModule",
            "m_installer": ")") + kInstaller + R"("})");
        content.Write("Installer.json", R"({"type": "ProbeModuleInstaller"})");
        content.Write("Template.prefab.json", R"({"name": "Installers", "components": [{"type": "ProbeTemplateInstaller"}]})");
        std::vector<std::string> lines = {AssetLine(kModule, "Module.json", "config", "Module"),
                                          AssetLine(kInstaller, "Installer.json", "config", "Installer"),
                                          AssetLine(kTemplate, "Template.prefab.json", "prefab", "Template")};
        if (withLoader) lines.push_back(AssetLine(kLoader, "LoaderConfigs.json", "config", "LoaderConfigs"));
        content.Write("assets.json", Index(lines));
        assets = Tests::OpenAssets(content);
        if (assets) Serve(*assets);
        ASSERT_TRUE(assets);
        project = std::make_unique<Engine::ProjectContext>();
        Engine::InstallContentFactory(project->container(), *assets, &app->world());
        project->container().BindInstance<Engine::AssetDatabase>(*assets);
    }

    TempContent content;
    Engine::LogCapture log;
    std::unique_ptr<Engine::AssetDatabase> assets;
    std::unique_ptr<Engine::ProjectContext> project;
};

TEST_F(LoaderConfigsRegistrationTest, FillsTheProjectContainerBeforeEverythingElseInOrder) {
    Open(true);
    project->AddInstaller(std::make_shared<EarlierInstaller>());
    Game::LoaderConfigsRegistration::ProjectContextRegistration(*project);
    project->Install();

    // The module installer finds no core services yet, while the template installer, last in line,
    // already finds analytics: the framework's bindings belong between the two.
    EXPECT_EQ(Order(), (std::vector<std::string>{"module installer; core services not bound", "installer added before",
                                                 "template installer; analytics bound"}));
    Engine::DiContainer& c = project->container();
    auto configs = c.Resolve<Zarvo::Meta::Core::LoaderConfigs>();
    ASSERT_NE(configs->MainModuleConfig(), nullptr);
    EXPECT_EQ(configs->MainModuleConfig()->Name(), "ProbeModule");
    auto controller = c.Resolve<Zarvo::Meta::Core::ModulesController>();
    EXPECT_EQ(controller->MainModuleConfig(), configs->MainModuleConfig());
    // The framework's services, and one inert proxy behind both interfaces.
    EXPECT_TRUE(c.HasBinding<Zarvo::Meta::Core::MacroCommandsFactory>());
    auto analytics = c.Resolve<Zarvo::CoreProxy::IAnalyticsProxy>();
    auto ads = c.Resolve<Zarvo::CoreProxy::IAdsProxy>();
    EXPECT_NE(dynamic_cast<Zarvo::CoreProxy::FakeAdsManagerProxy*>(analytics.get()), nullptr);
    // Casting to void* yields the address of the most derived object. Two interface pointers into
    // one object may differ in value, so this comparison is what proves they share it.
    EXPECT_EQ(dynamic_cast<void*>(analytics.get()), dynamic_cast<void*>(ads.get()));
}

TEST_F(LoaderConfigsRegistrationTest, ContentWithoutTheLoaderConfigurationIsRefusedByName) {
    Open(false);
    // Registration stays outside the try block: it is expected to succeed, and the refusal has to
    // come from Install.
    Game::LoaderConfigsRegistration::ProjectContextRegistration(*project);
    try {
        project->Install();
        FAIL() << "installed without a loader configuration";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("no asset of address 'LoaderConfigs'"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace Tests::Boot
