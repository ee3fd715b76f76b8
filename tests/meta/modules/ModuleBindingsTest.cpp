/*
 * Tests the binding pass, ModuleBindings::ExtraBindingsFromObjects, which finds the parts of a
 * module template and binds them in the template's own container. A test builds a template with
 * the fixture, adds parts and calls RunContext, which lets the template's BindingPassInstaller run
 * the pass. Parts must be in place before that call, because the pass works on what it finds then.
 * Results are read from the journal for order, from the template's container for bindings and from
 * the modules controller for registration.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/StateBehaviourRegistry.h"
#include "engine/core/LogCapture.h"
#include "tests/meta/modules/ModuleTestParts.h"

namespace Tests::Modules {
namespace {

using Strings = std::vector<std::string>;

// Only the binding steps, in the order they ran.
Strings BindingSteps() {
    Strings steps;
    for (const std::string& entry : Journal()) {
        // An entry such as "ShopModule.OnBindingBaseInterfaces" is cut at its first dot to
        // "ShopModule", while "ShopModule.OnInit" is dropped as a lifecycle step.
        if (entry.find(".OnBinding") != std::string::npos) steps.push_back(entry.substr(0, entry.find('.')));
    }
    // Merges only neighbouring repeats, so the several hooks of one part count once. A part whose
    // hooks were split by another part's would still appear twice and fail the comparison.
    steps.erase(std::unique(steps.begin(), steps.end()), steps.end());
    return steps;
}

class ModuleBindingsTest : public ModuleFixture {};

TEST_F(ModuleBindingsTest, ModulesBindBeforeViewsBeforeUiPartsWhateverTheHierarchyOrder) {
    struct Layout {
        const char* name;
        std::vector<int> kinds;  // 0 module, 1 view, 2 UI part; each on its own child, in this order
    };
    const std::vector<Layout> layouts = {
        {"ui, view, module", {2, 1, 0}},
        {"view, ui, module", {1, 2, 0}},
        {"module, ui, view", {0, 2, 1}},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        // The fixture empties the journal once for each test, not for each layout, so entries of
        // the previous round must go here.
        Journal().clear();
        Engine::GameObject& root = MakeTemplate("Shop");
        for (int kind : layout.kinds) {
            Engine::GameObject& child = Create("Part", &root);
            if (kind == 0) child.AddComponent<ShopModule>();
            if (kind == 1) child.AddComponent<ShopView>();
            if (kind == 2) child.AddComponent<ShopUi>();
        }
        RunContext(root);
        EXPECT_EQ(BindingSteps(), (Strings{"ShopModule", "ShopView", "ShopUi"}));
        EXPECT_NE(root.GetComponentInChildren<ShopView>()->module, nullptr) << "the view found its module";

        // The module is registered under its type name, and the view and UI part bound with it
        // must end up in the same entry.
        const Core::ModulesController::Container& container = controller->GetContainer("ShopModule");
        EXPECT_EQ(container.View(), root.GetComponentInChildren<ShopView>());
        EXPECT_EQ(container.Ui(), root.GetComponentInChildren<ShopUi>());
        // Removes this round's template at once, so the next layout does not meet a second
        // ShopModule.
        Engine::DestroyImmediate(root);
    }
}

// The parts are added in the reverse of the expected order, so neither the stray part's last place
// nor the module's first can come from the order of adding. Being reported does not stop the stray
// part from being bound under its own class.
TEST_F(ModuleBindingsTest, APartOfNoKnownKindIsReportedAndBoundLast) {
    Engine::LogCapture log;
    Engine::GameObject& root = MakeTemplate("Shop");
    root.AddComponent<StrayPart>();
    root.AddComponent<ShopUi>();
    root.AddComponent<ShopModule>();
    RunContext(root);
    EXPECT_EQ(BindingSteps(), (Strings{"ShopModule", "ShopUi", "StrayPart"}));
    EXPECT_EQ(log.Lines(Engine::LogLevel::Error),
              (Strings{"Unknown base type for Tests::Modules::StrayPart"}));
    EXPECT_EQ(ContextOf(root).Resolve<StrayPart>().get(), root.GetComponent<StrayPart>());
}

TEST_F(ModuleBindingsTest, ClassOrderTellsTheKindsApart) {
    Engine::LogCapture log;
    Engine::GameObject& holder = Create("Holder");
    EXPECT_EQ(Core::ModuleBindings::ClassOrder(holder.AddComponent<MapModule>()), 1);
    EXPECT_EQ(Core::ModuleBindings::ClassOrder(holder.AddComponent<ShopView>()), 2);
    EXPECT_EQ(Core::ModuleBindings::ClassOrder(holder.AddComponent<ShopUi>()), 3);
    EXPECT_EQ(Core::ModuleBindings::ClassOrder(holder.AddComponent<Core::DependedUiBase>()), 3);
    // Checked before the next call, because asking for the order of an unknown kind logs an error
    // itself. A plain DependedUiBase counts as a UI part, whereas a plain ModuleViewBase has no
    // known order.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    EXPECT_EQ(Core::ModuleBindings::ClassOrder(holder.AddComponent<Core::ModuleViewBase>()),
              Core::ModuleBindings::kUnknownOrder);
    EXPECT_EQ(log.Lines(Engine::LogLevel::Error),
              (Strings{"Unknown base type for Zarvo::Meta::Core::ModuleViewBase"}));
}

TEST_F(ModuleBindingsTest, StateBehavioursAreBoundUnderTheirClassAndInterfacesAndInjected) {
    // The name given here is the one that the controller JSON lists under "behaviours". It is
    // taken out again at the end of the test.
    Engine::StateBehaviourRegistry::Register<LoadingStateBehaviour>("ModulesTestLoading");
    std::vector<std::string> errors;
    auto graph = Engine::AnimatorController::Parse(R"({"layers": [{"name": "Base", "states": [
        {"name": "Loading", "behaviours": ["ModulesTestLoading"]}]}]})",
                                                   "flow.controller.json", errors);
    ASSERT_TRUE(errors.empty()) << ::testing::PrintToString(errors);

    Engine::GameObject& root = MakeTemplate("Flow");
    root.AddComponent<ShopModule>();
    Engine::GameObject& graphObject = Create("Graph", &root);
    graphObject.SetActive(false);  // inactive objects are searched too
    Engine::Animator& animator = graphObject.AddComponent<Engine::Animator>();
    animator.SetController(graph);
    RunContext(root);

    auto* state = animator.GetBehaviour<LoadingStateBehaviour>();
    ASSERT_NE(state, nullptr);
    Engine::DiContainer& container = ContextOf(root);
    EXPECT_EQ(container.Resolve<LoadingStateBehaviour>().get(), state);
    // ILoading is not the first base of the class, so its address can differ from that of the
    // state itself. The cast gives the address that a correct binding must return.
    EXPECT_EQ(container.Resolve<ILoading>().get(), static_cast<ILoading*>(state));
    // The state is reachable under two types and has been resolved through both, yet it must have
    // been injected once.
    EXPECT_EQ(state->injections, 1);
    EXPECT_EQ(state->controller, controller.get());
    Engine::StateBehaviourRegistry::Unregister("ModulesTestLoading");
}

TEST_F(ModuleBindingsTest, TheRegistratorRegistersBeforeTheContextsOtherInitialisables) {
    Engine::GameObject& root = MakeTemplate("Shop");
    // Set before RunContext, because the installer reads the flag while it installs. The probe
    // counts the registered modules when it is initialised: "1 modules" means that the Registrator
    // had already run, and 0 would mean that the probe came first.
    root.GetComponent<BindingPassInstaller>()->withProbe = true;
    root.AddComponent<ShopModule>();
    RunContext(root);
    EXPECT_EQ(Journal().back(), "probe sees 1 modules");
}

TEST_F(ModuleBindingsTest, RunningThePassAgainBindsOnlyWhatIsNew) {
    Engine::GameObject& root = MakeTemplate("Shop");
    root.AddComponent<ShopModule>();
    RunContext(root);
    Engine::DiContainer& container = ContextOf(root);
    // The same root was already handled while its context ran. Binding it twice would give two
    // modules here, and a second Registrator would show up as a second initialisable.
    Core::ModuleBindings::ExtraBindingsFromObjects(container, {&root});
    EXPECT_EQ(container.ResolveAll<Core::Module>().size(), 1u);
    EXPECT_EQ(container.ResolveAll<Engine::IInitializable>().size(), 1u) << "one Registrator";
}

// A module template placed inside another module's objects (the result screen inside the game scene)
// binds its parts in its own context; each context registers its own module.
TEST_F(ModuleBindingsTest, ANestedTemplateBindsItsPartsInItsOwnContext) {
    Engine::GameObject& outer = MakeTemplate("Shop");
    outer.AddComponent<ShopModule>();
    // Put together by hand because MakeTemplate takes no parent, and this template must sit below
    // the outer one.
    Engine::GameObject& inner = Create("Map", &outer);
    inner.AddComponent<Engine::GameObjectContext>();
    inner.AddComponent<BindingPassInstaller>();
    auto& map = inner.AddComponent<MapModule>();
    Engine::LogCapture log;
    // Only the outer context is run by the test. The inner one must be run along with it, or the
    // nested module would have neither a container nor a registration.
    RunContext(outer);

    EXPECT_EQ(ContextOf(outer).ResolveAll<Core::Module>().size(), 1u) << "the outer pass left the nested module alone";
    EXPECT_EQ(map.Container(), &ContextOf(inner));
    EXPECT_EQ(controller->GetContainer("ShopModule").Module(), outer.GetComponent<ShopModule>());
    EXPECT_EQ(controller->GetContainer("MapModule").Module(), &map);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
}

}  // namespace
}  // namespace Tests::Modules
