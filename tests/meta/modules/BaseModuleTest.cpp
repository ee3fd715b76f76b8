/*
 * Follows a module through its life: bound, initialised by its context, shown, hidden and
 * destroyed. RunContext moves a module from bound to initialised, after which Show and Hide switch
 * its subscription stage, its arguments, its camera and its IsShowed flag. The test parts write
 * their hooks to a shared journal, so many checks compare that list to prove both what ran and in
 * which order. A last, separate test covers the validator that decides whether given arguments may
 * be shown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/camera/Camera.h"
#include "meta/modules/ArgsCast.h"
#include "meta/modules/ModuleShowValidator.h"
#include "tests/meta/modules/ModuleTestParts.h"

namespace Tests::Modules {
namespace {

using Stage = Core::BaseModule::SubscriptionStage;
using Strings = std::vector<std::string>;

class BaseModuleTest : public ModuleFixture {};

TEST_F(BaseModuleTest, StagesFollowInitShowHideAndDestruction) {
    Engine::GameObject& root = MakeTemplate("Shop");
    ShopModule& module = root.AddComponent<ShopModule>();
    EXPECT_EQ(module.CurrentSubscriptionStage(), Stage::None) << "bound, not injected yet";
    // Running the context performs the injection and calls OnInit once. The stage it leaves,
    // Inactive, is the same one that Hide returns to.
    RunContext(root);
    EXPECT_EQ(module.CurrentSubscriptionStage(), Stage::Inactive);
    EXPECT_EQ(module.initCalls, 1);

    auto args = std::make_shared<ShopArgs>(3);
    module.Show(args);
    EXPECT_EQ(module.CurrentSubscriptionStage(), Stage::Show);
    EXPECT_EQ(module.BaseArgs(), args);
    EXPECT_TRUE(module.IsShowed().Value());

    module.Hide();
    EXPECT_EQ(module.CurrentSubscriptionStage(), Stage::Inactive);
    EXPECT_EQ(module.BaseArgs(), nullptr);
    EXPECT_FALSE(module.IsShowed().Value());
}

TEST_F(BaseModuleTest, HideReleasesExactlyTheShowSubscriptionsAndDestructionTheInitOnes) {
    Engine::Observable<int> value(1);
    Engine::GameObject& root = MakeTemplate("Shop");
    ShopModule& module = root.AddComponent<ShopModule>();
    // Set before the context runs, because OnInit already subscribes to it.
    module.watched = &value;
    RunContext(root);
    module.Show(nullptr);
    // What OnInit subscribes is held under Inactive and what OnShow subscribes under Show. Hide
    // frees the Show group, which is how the first one survives it.
    EXPECT_EQ(module.HeldUnder(Stage::Inactive), 1u);
    EXPECT_EQ(module.HeldUnder(Stage::Show), 1u);

    // Drops the entries written while binding, initialising and subscribing, so the next
    // comparison holds just the reaction to the new value.
    Journal().clear();
    value.SetValue(2);
    // Order matters here: the subscription made in OnInit hears the change before the one made in
    // OnShow.
    EXPECT_EQ(Journal(), (Strings{"ShopModule.init sees 2", "ShopModule.show sees 2"}));

    module.Hide();
    EXPECT_EQ(module.HeldUnder(Stage::Show), 0u);
    Journal().clear();
    value.SetValue(3);
    EXPECT_EQ(Journal(), (Strings{"ShopModule.init sees 3"})) << "the OnInit subscription outlives the hide";

    // A second show subscribes afresh under Show, and a second hide releases that one too.
    module.Show(nullptr);
    Journal().clear();
    value.SetValue(4);
    EXPECT_EQ(Journal(), (Strings{"ShopModule.init sees 4", "ShopModule.show sees 4"}));
    module.Hide();

    Journal().clear();
    // Destroyed while hidden, so the subscription from OnInit is the one left to release. The
    // journal shows a single OnDeInit and no late reaction to a value.
    Engine::DestroyImmediate(root);
    EXPECT_EQ(Journal(), (Strings{"ShopModule.OnDeInit"}));
    value.SetValue(5);
    EXPECT_EQ(Journal(), (Strings{"ShopModule.OnDeInit"})) << "nothing is left subscribed";
    // Asks the observable itself, which would still count a subscription that the module had
    // merely stopped reacting to.
    EXPECT_EQ(value.SubscriberCount(), 0u);
}

TEST_F(BaseModuleTest, SubscriptionsUnderANamedKeyLiveUntilThatKeyIsFreed) {
    Engine::Observable<int> value(0);
    ShopModule& module = AddRunModule<ShopModule>("Shop");
    int seen = 0;
    module.SubscribeUnder("mine", value, [&seen](const int&) { ++seen; });
    // A second subscription under the same key joins the first and does not replace it. The count
    // goes to 2 on subscribing and to 4 after one change.
    module.SubscribeUnder("mine", value, [&seen](const int&) { ++seen; });
    EXPECT_EQ(seen, 2) << "each hears the current value at once";
    module.Show(nullptr);
    module.Hide();
    value.SetValue(1);
    EXPECT_EQ(seen, 4) << "a stage change does not touch another key";

    // Freeing a key that holds nothing is harmless and leaves the other key alone. The next call
    // then releases both subscriptions under "mine" together.
    module.FreeSubscribers(Core::BaseModule::SubscriptionKey(std::string("never used")));
    module.FreeSubscribers(Core::BaseModule::SubscriptionKey(std::string("mine")));
    value.SetValue(2);
    EXPECT_EQ(seen, 4);
    EXPECT_EQ(module.SubscriptionCount(Core::BaseModule::SubscriptionKey(std::string("mine"))), 0u);
}

TEST_F(BaseModuleTest, ShowingTwiceTakesTheNewArgumentsButRaisesIsShowedOnce) {
    ArgsModule& module = AddRunModule<ArgsModule>("Args");
    int raised = 0;
    // Subscribing reports the current false at once, which adds 0. The first show adds 1, and the
    // second leaves the flag at true, so there is no change to report.
    Engine::Subscription watch = module.IsShowed().Subscribe([&raised](const bool& showed) { raised += showed ? 1 : 0; });

    module.Show(std::make_shared<ShopArgs>(1));
    module.Show(std::make_shared<ShopArgs>(2));
    ASSERT_NE(module.Args(), nullptr);
    EXPECT_EQ(module.Args()->value, 2);
    EXPECT_EQ(module.showCalls, 2) << "OnShow runs for each show";
    EXPECT_EQ(raised, 1);

    module.Hide();
    EXPECT_EQ(module.Args(), nullptr);
    // Showing without arguments is allowed, and the 2 from the earlier show must not reappear.
    module.Show(nullptr);
    EXPECT_EQ(module.Args(), nullptr) << "no arguments stay none";
}

TEST_F(BaseModuleTest, TheArgumentsAreInPlaceWhenIsShowedIsRaised) {
    ArgsModule& module = AddRunModule<ArgsModule>("Args");
    std::vector<int> seen;
    Engine::Subscription watch = module.IsShowed().Subscribe([&](const bool& showed) {
        (void)showed;
        // Records the arguments as a listener would find them, with -1 for none. The expected list
        // reads: -1 on subscribing, 7 when shown, 7 when hidden. Clearing the arguments before
        // lowering the flag would turn the last entry into -1.
        seen.push_back(module.Args() ? module.Args()->value : -1);
    });
    module.Show(std::make_shared<ShopArgs>(7));
    module.Hide();
    EXPECT_EQ(seen, (std::vector<int>{-1, 7, 7})) << "the hide is raised before the arguments are cleared";
}

TEST_F(BaseModuleTest, CameraAndEnvironmentAreOnExactlyWhileShown) {
    Engine::GameObject& root = MakeTemplate("Shop");
    Engine::Camera& camera = Create("Camera", &root).AddComponent<Engine::Camera>();
    Engine::GameObject& environment = Create("Environment", &root);
    ArgsModule& module = root.AddComponent<ArgsModule>();
    // Both are handed over before the context runs, and the checks after it show that initialising
    // switches them off until the first show.
    module.SetCamera(&camera);
    module.SetEnvironment(&environment);
    RunContext(root);
    EXPECT_FALSE(camera.enabled());
    EXPECT_FALSE(environment.activeSelf());

    module.Show(std::make_shared<ShopArgs>(1));
    EXPECT_TRUE(camera.enabled());
    EXPECT_TRUE(environment.activeSelf());
    module.Hide();
    EXPECT_FALSE(camera.enabled());
    EXPECT_FALSE(environment.activeSelf());

    // Arguments of the wrong kind fail after the camera is on and before IsShowed is raised.
    EXPECT_THROW(module.Show(std::make_shared<OtherArgs>()), Core::ArgsCastError);
    // Nothing is rolled back after the throw: the camera that Hide had just switched off stays on,
    // although the module does not count as shown.
    EXPECT_TRUE(camera.enabled());
    EXPECT_FALSE(module.IsShowed().Value());
}

TEST_F(BaseModuleTest, TheModuleKnowsItsContext) {
    Engine::GameObject& root = MakeTemplate("Shop");
    ShopModule& module = root.AddComponent<ShopModule>();
    // The context is unknown until it runs, so code that executes before then must expect null
    // here.
    EXPECT_EQ(module.Context(), nullptr);
    RunContext(root);
    EXPECT_EQ(module.Context(), root.GetComponent<Engine::GameObjectContext>());
    EXPECT_EQ(module.Container(), &ContextOf(root));
    EXPECT_EQ(module.TypeName(), "ShopModule");
}

TEST_F(BaseModuleTest, ADerivedPartIsBoundUnderItsBaseKindItsNameItsClassAndItsInterfaces) {
    Engine::GameObject& root = MakeTemplate("Shop");
    ShopModule& module = root.AddComponent<ShopModule>();
    RunContext(root);
    Engine::DiContainer& container = ContextOf(root);
    // Four ways to ask, one object: by base kind, by base kind with the class name as id, by its
    // own class and by an interface.
    EXPECT_EQ(container.Resolve<Core::Module>().get(), &module);
    EXPECT_EQ(container.ResolveId<Core::Module>("ShopModule").get(), &module);
    EXPECT_EQ(container.Resolve<ShopModule>().get(), &module);
    EXPECT_EQ(container.Resolve<IGreeter>()->Greet(), "shop");
    // The three binding hooks run in this order, and they have finished by the time OnInit starts.
    EXPECT_EQ(Journal(), (Strings{"ShopModule.OnBindingBase", "ShopModule.OnBindingBaseWithId ShopModule",
                                  "ShopModule.OnBindingInherited", "ShopModule.OnInit"}));
}

TEST_F(BaseModuleTest, ABaseKindItselfIsBoundOnceWithItsInterfacesHook) {
    // A plain Module is no module of a derived class: the pass says so, and binds it all the same.
    Engine::LogCapture log;
    Engine::GameObject& root = MakeTemplate("Plain");
    Core::Module& module = root.AddComponent<Core::Module>();
    RunContext(root);
    Engine::DiContainer& container = ContextOf(root);
    EXPECT_EQ(container.Resolve<Core::Module>().get(), &module);
    // No second binding under the class name is made here, unlike for a derived module, which can
    // also be found by its name.
    EXPECT_FALSE(container.HasBinding<Core::Module>("Module"));
    // The whole list of errors is compared, so the complaint must appear exactly once and carry
    // the full type name.
    EXPECT_EQ(log.Lines(Engine::LogLevel::Error), (Strings{"Unknown base type for Zarvo::Meta::Core::Module"}));
}

}  // namespace
}  // namespace Tests::Modules

namespace Tests::Modules {
namespace {

class PositiveOnly : public Core::ModuleShowValidatorArgs<ShopArgs> {
protected:
    // The null check is needed because a show without arguments reaches this method as a null
    // pointer.
    bool CanShowArgs(const std::shared_ptr<ShopArgs>& args) override { return args && args->value > 0; }
};

TEST(ModuleShowValidatorTest, ViewsTheArgumentsAsItsKindAndRefusesAnotherKind) {
    PositiveOnly validator;
    // Called through the base, which takes arguments of any kind. The conversion to ShopArgs
    // happens there, before CanShowArgs is asked.
    Core::ModuleShowValidator& asked = validator;
    EXPECT_TRUE(asked.CanShow(std::make_shared<ShopArgs>(1)));
    EXPECT_FALSE(asked.CanShow(std::make_shared<ShopArgs>(0)));
    EXPECT_FALSE(asked.CanShow(nullptr)) << "none stays none";
    // Caught by hand because the message is checked as well: it must name both the type that was
    // passed and the type that was wanted.
    try {
        asked.CanShow(std::make_shared<OtherArgs>());
        ADD_FAILURE() << "no error";
    } catch (const Core::ArgsCastError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "show arguments of type Tests::Modules::OtherArgs cannot be used as Tests::Modules::ShopArgs");
    }
}

}  // namespace
}  // namespace Tests::Modules
