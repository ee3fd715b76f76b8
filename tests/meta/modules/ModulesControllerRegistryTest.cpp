/*
 * Exercises the controller's registry: how a module enters it when a context runs, how it is found
 * by name, by kind or as the active one, and how it leaves when its context is torn down. The
 * fixture listens to four controller events and writes them all into one list of strings, so a
 * test can compare their order as well as their number. Tests that care only about a later step
 * clear the list after their set-up.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/di/SceneContext.h"
#include "meta/modules/ModuleNotFoundError.h"
#include "tests/meta/modules/ModuleTestParts.h"

namespace Tests::Modules {
namespace {

using Strings = std::vector<std::string>;

class ModulesControllerRegistryTest : public ModuleFixture {
protected:
    // Subscribes in the constructor, before a test body can add a module, so the events of the
    // registration itself are caught too.
    ModulesControllerRegistryTest() {
        // Makes a handler from a word: note("added") appends "added ShopModule" when a ShopModule
        // is registered. Only the pointer to the word is kept, which is enough because string
        // literals live as long as the program.
        auto note = [this](const char* what) {
            return [this, what](Core::Module& module) { events.push_back(std::string(what) + " " + module.TypeName()); };
        };
        controller->ModuleAddedEvent.Add(note("added"));
        controller->ModuleRemoveEvent.Add(note("removed"));
        controller->OnModuleShowEvent.Add(note("shown"));
        controller->OnModuleHideEvent.Add(note("hidden"));
    }
    Strings events;
};

TEST_F(ModulesControllerRegistryTest, RegisteringAHiddenModuleRaisesHideThenAdded) {
    ShopModule& module = AddRunModule<ShopModule>("Shop");
    // The hide is reported before the module is announced as added, so a listener to
    // OnModuleHideEvent can meet a module it has not heard of yet.
    EXPECT_EQ(events, (Strings{"hidden ShopModule", "added ShopModule"}));
    module.Show(nullptr);
    // A second Show of a shown module raises nothing: the two calls add a single "shown" to the
    // list.
    module.Show(nullptr);
    module.Hide();
    EXPECT_EQ(events, (Strings{"hidden ShopModule", "added ShopModule", "shown ShopModule", "hidden ShopModule"}));
}

TEST_F(ModulesControllerRegistryTest, LookupsByNameAndTheirErrors) {
    ShopModule& shop = AddRunModule<ShopModule>("Shop");
    EXPECT_EQ(controller->TryGetModule("ShopModule"), &shop);
    EXPECT_EQ(&controller->GetModule("ShopModule"), &shop);
    EXPECT_EQ(controller->GetContainer("ShopModule").Module(), &shop);
    // Compares addresses, because both lookups must lead to the same container and not to two
    // equal ones.
    EXPECT_EQ(&controller->GetContainer(shop), &controller->GetContainer("ShopModule"));
    EXPECT_EQ(controller->TryGetModule("shopmodule"), nullptr) << "names compare exactly";
    // The TryGet calls answer a miss with null, while the Get calls in the table below throw.
    EXPECT_EQ(controller->TryGetContainer("Missing"), nullptr);

    // Each row pairs a failing call with its full message. The text starts with the type that was
    // looked for, so a missing module and a missing container can be told apart.
    const struct {
        std::function<void()> call;
        std::string text;
    } misses[] = {
        {[&] { controller->GetModule("Missing"); }, "Zarvo::Meta::Core::Module 'Missing' not found"},
        {[&] { controller->GetContainer("Missing"); }, "Zarvo::Meta::Core::ModulesController::Container 'Missing' not found"},
    };
    for (const auto& miss : misses) {
        try {
            miss.call();
            ADD_FAILURE() << "no error for " << miss.text;
        } catch (const Core::ModuleNotFoundError& error) {
            EXPECT_EQ(std::string(error.what()), miss.text);
        }
    }
    Engine::GameObject& loose = Create("Loose");
    // No context is run for this object, so the module exists as a component but was never
    // registered, and a lookup by reference fails just as one by name does.
    MapModule& unregistered = loose.AddComponent<MapModule>();
    EXPECT_THROW(controller->GetContainer(unregistered), Core::ModuleNotFoundError);
}

TEST_F(ModulesControllerRegistryTest, TheActiveModuleIsTheFirstShownInRegistrationOrder) {
    ShopModule& shop = AddRunModule<ShopModule>("Shop");
    MapModule& map = AddRunModule<MapModule>("Map");
    EXPECT_EQ(controller->GetActiveModule(), nullptr);
    map.Show(nullptr);
    EXPECT_EQ(controller->GetActiveModule(), &map);
    // The shop is shown second but was registered first, so it becomes the active module. Once it
    // hides, the map, which is still shown, is active again.
    shop.Show(nullptr);
    EXPECT_EQ(controller->GetActiveModule(), &shop);
    shop.Hide();
    EXPECT_EQ(controller->GetActiveModule(), &map);
}

TEST_F(ModulesControllerRegistryTest, RealisationsAreTheModulesOfAKindInRegistrationOrderSeenWhenWalked) {
    AddRunModule<MapModule>("Map");
    auto greeters = controller->GetModulesRealisation<IGreeter>();
    std::vector<std::string> greetings;
    for (IGreeter* greeter : greeters) greetings.push_back(greeter->Greet());
    // The map module is registered but is no IGreeter, so the walk is empty; a kind without
    // modules is not an error.
    EXPECT_TRUE(greetings.empty());

    ShopModule& shop = AddRunModule<ShopModule>("Shop");
    greetings.clear();
    for (IGreeter* greeter : controller->GetModulesRealisation<IGreeter>()) greetings.push_back(greeter->Greet());
    EXPECT_EQ(greetings, (Strings{"shop"}));

    std::vector<Core::Module*> all;
    // Asking for the base class returns both modules, which makes the registration order visible:
    // the map first, then the shop.
    for (Core::Module* module : controller->GetModulesRealisation<Core::Module>()) all.push_back(module);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->TypeName(), "MapModule");
    EXPECT_EQ(all[1], &shop);
}

TEST_F(ModulesControllerRegistryTest, ASecondModuleOfATakenNameIsRejectedWithoutATrace) {
    Engine::LogCapture log;
    ShopModule& first = AddRunModule<ShopModule>("Shop");
    // Drops the entries of the first registration, so that the check for no events below speaks
    // for the second module alone.
    events.clear();
    Engine::GameObject& secondRoot = MakeTemplate("ShopAgain");
    ShopModule& second = secondRoot.AddComponent<ShopModule>();
    RunContext(secondRoot);
    // The clash is logged and not thrown: RunContext returns normally and the second module lives
    // on as an unregistered component.
    EXPECT_EQ(log.Lines(Engine::LogLevel::Error),
              (Strings{"A module named 'ShopModule' is registered already; ShopAgain (Tests::Modules::ShopModule) is "
                       "not registered"}));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(controller->ModuleContainers().size(), 1u);
    EXPECT_THROW(controller->GetContainer(second), Core::ModuleNotFoundError);
    // The first module is never shown in this test, so an active module could only come from the
    // controller listening to the rejected one.
    second.Show(nullptr);
    EXPECT_EQ(controller->GetActiveModule(), nullptr) << "the rejected module is not watched";

    // Tearing the rejected context down leaves the registered one alone.
    Engine::DestroyImmediate(secondRoot);
    EXPECT_EQ(&controller->GetModule("ShopModule"), &first);
    EXPECT_TRUE(events.empty());
}

TEST_F(ModulesControllerRegistryTest, ManyModulesInOneContextAreReportedAndTheFirstIsUsed) {
    Engine::LogCapture log;
    Engine::GameObject& root = MakeTemplate("Both");
    ShopModule& shop = root.AddComponent<ShopModule>();
    // The second module sits on a child object, so the search reaches below the root. The root's
    // own module is listed first and is the one registered.
    Create("Map", &root).AddComponent<MapModule>();
    RunContext(root);
    EXPECT_EQ(log.Lines(Engine::LogLevel::Error),
              (Strings{"Found many modules for object 'Both' that: Both (Tests::Modules::ShopModule), Map "
                       "(Tests::Modules::MapModule)"}));
    EXPECT_EQ(controller->ModuleContainers().size(), 1u);
    EXPECT_EQ(controller->TryGetModule("ShopModule"), &shop);
}

TEST_F(ModulesControllerRegistryTest, AContextWithoutAModuleRegistersNothing) {
    Engine::LogCapture log;
    Engine::GameObject& root = MakeTemplate("Empty");
    // Gives the context a part that is not a module, so there is something in it but nothing to
    // register.
    root.AddComponent<ShopUi>();
    RunContext(root);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "object 'Empty'"));
    EXPECT_TRUE(controller->ModuleContainers().empty());
    EXPECT_TRUE(events.empty());
}

TEST_F(ModulesControllerRegistryTest, AnObjectContextTornDownUnregistersItsModule) {
    Engine::GameObject& root = MakeTemplate("Shop");
    root.AddComponent<ShopModule>();
    RunContext(root);
    events.clear();
    Engine::Destroy(root);
    EXPECT_NE(controller->TryGetModule("ShopModule"), nullptr) << "destruction waits for the end of the frame";
    // Destroy leaves the object in place until the frame has run. Unregistering then raises
    // "removed" and no other event.
    Frames(1);
    EXPECT_EQ(events, (Strings{"removed ShopModule"}));
    EXPECT_EQ(controller->TryGetModule("ShopModule"), nullptr);
    EXPECT_TRUE(controller->ModuleContainers().empty());
}

TEST_F(ModulesControllerRegistryTest, ASceneContextUnloadedUnregistersItsModuleWhileItIsStillWhole) {
    // As the scene loader does it: the context is the scene's first root and goes last.
    Engine::Scene& moduleScene = app->world().CreateScene("ShopScene");
    Engine::GameObject& contextObject = moduleScene.CreateGameObject("SceneContext");
    Engine::SceneContext& context = contextObject.AddComponent<Engine::SceneContext>();
    Engine::GameObject& partsRoot = moduleScene.CreateGameObject("Shop");
    Create("View", nullptr);  // an object of another scene is not part of it
    partsRoot.AddComponent<ShopView>();
    partsRoot.AddComponent<ShopModule>();
    // The root objects are asked for when the callback is called, not here, so it sees the scene
    // as it is at that time. The scene is captured by reference and must outlive the callback.
    context.SetExtraBindings([&moduleScene](Engine::DiContainer& container) {
        Core::ModuleBindings::ExtraBindingsFromObjects(container, moduleScene.GetRootGameObjects());
    });
    context.Run(project);
    EXPECT_EQ(controller->GetContainer("ShopModule").View(), partsRoot.GetComponent<ShopView>());

    std::string removedWith;
    // Reads the name through the module's game object inside the handler, which works only if the
    // event is raised while that object still exists.
    controller->ModuleRemoveEvent.Add([&](Core::Module& module) { removedWith = module.gameObject().name(); });
    events.clear();
    app->world().UnloadScene(moduleScene);
    Frames(1);
    EXPECT_EQ(events, (Strings{"removed ShopModule"}));
    EXPECT_EQ(removedWith, "Shop");
    EXPECT_TRUE(controller->ModuleContainers().empty());
}

}  // namespace
}  // namespace Tests::Modules
