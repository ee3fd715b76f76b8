/*
 * Tests showing and hiding modules by name, with and without a load before the show. ShowModule
 * shows a registered module inside the call; otherwise it needs a config of that name, starts a
 * load and shows the module at the end of a later frame. The loads are scripted: the OnExecute
 * handler decides what a load builds, and Finish reports its result, so each test controls whether
 * the module registers and when the load is over.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "meta/commands/ICommand.h"
#include "meta/modules/ModuleNotFoundError.h"
#include "tests/meta/modules/ModuleTestParts.h"

namespace Tests::Modules {
namespace {

using Mode = Core::LoadingModuleConfig::Mode;
using Strings = std::vector<std::string>;

// Writes, each LateUpdate, whether the module named is shown; and can finish a load from its Update.
class FrameProbe : public Engine::Component {
public:
    std::function<void()> onUpdate;
    std::function<void()> onLateUpdate;

protected:
    // The callback is taken out before it is run, so it runs once, and it may set a new one for
    // the next frame without losing it.
    void Update() override {
        if (auto run = std::exchange(onUpdate, nullptr)) run();
    }
    // Unlike onUpdate, this callback stays in place and runs every frame.
    void LateUpdate() override {
        if (onLateUpdate) onLateUpdate();
    }
};

class ModulesControllerShowTest : public ModuleFixture {
protected:
    // Appends without looking for an entry of the same name, which the test with two configs of
    // one name relies on.
    void Configure(const std::string& name, Mode mode) { loaderConfigs->m_configs.push_back(MakeConfig(name, mode)); }
    // The scripted load builds the module's template, as a real load would, but completes only when told.
    void LoadsBuildShopModule() {
        // The handler is not tied to one load, so it must be set before ShowModule creates and
        // executes its load.
        ScriptedLoads::OnExecute() = [this](ScriptedLoad&) {
            Engine::GameObject& root = MakeTemplate("Shop");
            root.AddComponent<ShopModule>();
            RunContext(root);
        };
    }
    // Looks the module up anew on each call. The result is null until the load has registered it.
    ShopModule* Shop() { return dynamic_cast<ShopModule*>(controller->TryGetModule("ShopModule")); }
};

TEST_F(ModulesControllerShowTest, ARegisteredModuleIsShownInsideTheCall) {
    Configure("ShopModule", Mode::UnloadOnHide);
    ShopModule& shop = AddRunModule<ShopModule>("Shop");
    auto args = std::make_shared<ShopArgs>(5);
    controller->ShowModule("ShopModule", args);
    EXPECT_TRUE(shop.IsShowed().Value());
    EXPECT_EQ(shop.BaseArgs(), args);
    EXPECT_TRUE(ScriptedLoads::Made().empty()) << "nothing is loaded for a registered module";

    // One without a config of its name is shown all the same, and hiding it leaves it loaded.
    MapModule& map = AddRunModule<MapModule>("Map");
    controller->ShowModule("MapModule", nullptr);
    EXPECT_TRUE(map.IsShowed().Value());
    controller->HideModule("MapModule");
    EXPECT_FALSE(map.IsShowed().Value());
    EXPECT_EQ(controller->TryGetModule("MapModule"), &map);
}

TEST_F(ModulesControllerShowTest, AModuleLoadedForTheShowIsShownAtTheEndOfTheFrameAfterTheLoadCompletes) {
    Configure("ShopModule", Mode::UnloadOnHide);
    LoadsBuildShopModule();
    FrameProbe& probe = Create("Probe").AddComponent<FrameProbe>();
    Frames(1);  // the probe has started

    Strings seen;
    probe.onLateUpdate = [&] { seen.push_back(Shop() && Shop()->IsShowed().Value() ? "shown" : "hidden"); };
    auto args = std::make_shared<ShopArgs>(9);
    controller->ShowModule("ShopModule", args);
    ASSERT_EQ(ScriptedLoads::Made().size(), 1u);
    // Made() does not keep the loads alive, so the lock succeeds only because something else, the
    // controller, still owns this one.
    std::shared_ptr<ScriptedLoad> load = ScriptedLoads::Made()[0].lock();
    ASSERT_NE(load, nullptr) << "the controller holds the load it started";
    EXPECT_FALSE(load->OnStart()) << "a show loads whatever the start-up flag";
    ASSERT_NE(Shop(), nullptr) << "the load registered the module";
    EXPECT_FALSE(Shop()->IsShowed().Value()) << "the load has not completed";

    // Completed during a frame's Update: not that frame, but the end of the next one.
    probe.onUpdate = [&load] { load->Finish(true); };
    // In this frame Update finishes the load and LateUpdate notes "hidden". In the next frame
    // LateUpdate notes "hidden" once more, and only after it is the module shown.
    Frames(1);
    EXPECT_FALSE(Shop()->IsShowed().Value());
    Frames(1);
    EXPECT_TRUE(Shop()->IsShowed().Value());
    EXPECT_EQ(seen, (Strings{"hidden", "hidden"})) << "not yet during the next frame's LateUpdate";
    EXPECT_EQ(Shop()->BaseArgs(), args);
    // The test's own reference has to go before expiry means anything. The probe's callback
    // captured load by reference and so adds no owner.
    std::weak_ptr<ScriptedLoad> finished = load;
    load.reset();
    EXPECT_TRUE(finished.expired()) << "a completed load is let go";
}

TEST_F(ModulesControllerShowTest, AFailedLoadStillEndsInTheShow) {
    Configure("ShopModule", Mode::UnloadOnHide);
    ScriptedLoads::OnExecute() = [this](ScriptedLoad& load) {
        Engine::GameObject& root = MakeTemplate("Shop");
        root.AddComponent<ShopModule>();
        RunContext(root);
        // Finishes inside the execution, so the load is over before ShowModule returns. The show
        // still waits for the end of a frame, and the false result does not cancel it.
        load.Finish(false);
    };
    controller->ShowModule("ShopModule", nullptr);
    EXPECT_FALSE(Shop()->IsShowed().Value());
    Frames(1);
    EXPECT_TRUE(Shop()->IsShowed().Value());
}

TEST_F(ModulesControllerShowTest, AModuleThatDidNotRegisterAfterItsLoadEndsInTheNotFoundError) {
    Engine::LogCapture log;
    Configure("ShopModule", Mode::UnloadOnHide);
    // Reports success without building a module, so the name is still unknown when the show is
    // due.
    ScriptedLoads::OnExecute() = [](ScriptedLoad& load) { load.Finish(true); };
    controller->ShowModule("ShopModule", nullptr);
    // The name has a config, so the call itself has nothing to complain about. The error comes a
    // frame later and goes to the log, as no caller is left to catch it.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    Frames(1);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "Zarvo::Meta::Core::Module 'ShopModule' not found"))
        << ::testing::PrintToString(log.Lines(Engine::LogLevel::Error));
}

TEST_F(ModulesControllerShowTest, ANameNeitherRegisteredNorConfiguredIsNotFoundAtOnce) {
    try {
        // With no config either, nothing can be loaded and the error is thrown from the call. Its
        // text names the config type, not the module.
        controller->ShowModule("Nowhere", nullptr);
        ADD_FAILURE() << "no error";
    } catch (const Core::ModuleNotFoundError& error) {
        EXPECT_EQ(std::string(error.what()), "Zarvo::Meta::Core::LoadingModuleConfig 'Nowhere' not found");
    }
    EXPECT_TRUE(ScriptedLoads::Made().empty());
}

TEST_F(ModulesControllerShowTest, TwoConfigsOfOneNameAreAnError) {
    Configure("ShopModule", Mode::UnloadOnHide);
    Configure("ShopModule", Mode::LoadOnStart);
    // Two matches throw, while no match is a normal answer and gives null.
    EXPECT_THROW(controller->GetLoadModuleConfig("ShopModule"), std::logic_error);
    EXPECT_EQ(controller->GetLoadModuleConfig("Other"), nullptr);
}

TEST_F(ModulesControllerShowTest, HidingWithoutUnloadOnHideLeavesTheModuleLoadedAndRegistered) {
    Configure("ShopModule", Mode::LoadOnStart);
    ShopModule& shop = AddRunModule<ShopModule>("Shop");
    controller->ShowModule("ShopModule", nullptr);
    controller->HideModule("ShopModule");
    // Gives a deferred unload time to happen, so the checks below would notice one.
    Frames(2);
    EXPECT_FALSE(shop.IsShowed().Value());
    EXPECT_EQ(controller->TryGetModule("ShopModule"), &shop);
    EXPECT_TRUE(ScriptedLoads::Made().empty());
}

TEST_F(ModulesControllerShowTest, TheModulesLoaderLoadsEveryConfigInOrderWhenExecuted) {
    Configure("ShopModule", Mode::LoadOnStart);
    Configure("MapModule", Mode::UnloadOnHide);
    Strings executed;
    ScriptedLoads::OnExecute() = [&executed](ScriptedLoad& load) {
        executed.push_back(load.Config()->Name() + (load.OnStart() ? " on start" : ""));
        // Finishing at once lets the whole chain run inside Execute, so no frames are needed
        // before the checks.
        load.Finish(true);
    };
    // The flag reaches each load as OnStart. The mode does not filter: the UnloadOnHide config is
    // loaded as well.
    std::shared_ptr<Core::ICommand> loader = controller->GetModulesLoader(true);
    EXPECT_TRUE(executed.empty()) << "built, not executed";
    bool completed = false;
    loader->Completed().Add([&completed](Core::ICommand&, bool result) { completed = result; });
    loader->Execute();
    EXPECT_EQ(executed, (Strings{"ShopModule on start", "MapModule on start"}));
    EXPECT_TRUE(completed);
}

}  // namespace
}  // namespace Tests::Modules
