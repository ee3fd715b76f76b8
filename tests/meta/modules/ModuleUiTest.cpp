/*
 * Checks that a UI part follows its module: showing the module shows the part at once and queues
 * its panel, and hiding does the reverse. The kiosk classes note their steps in the running
 * fixture's journal, which gives the order across module, part and panel. The fixture fills a
 * project container through the framework's installers and adds a UI manager; a test then builds a
 * template, runs its context so that the parts are bound and injected, and calls Show or Hide on
 * the module. Panels come and go only as frames pass, so tests wait with FramesUntil before they
 * look at one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "ads/core_proxy/CoreProxyInstaller.h"
#include "engine/di/GameObjectContext.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/reflect/TypeBuilder.h"
#include "meta/assets/AssetsProvider.h"
#include "meta/modules/ContractBindings.h"
#include "meta/modules/DependedUiBase.h"
#include "meta/modules/LoaderConfigs.h"
#include "meta/modules/MetaCoreInstaller.h"
#include "meta/modules/ModuleBindings.h"
#include "meta/modules/ModuleUi.h"
#include "meta/modules/ModuleUiWithArgs.h"
#include "meta/modules/ModuleView.h"
#include "meta/modules/ModuleWithArgs.h"
#include "meta/modules/ModulesController.h"
#include "meta/modules/TemplateModuleInstaller.h"
#include "meta/modules/ViewUi.h"
#include "meta/modules/ViewUiWithArgs.h"
#include "meta/ui/ModuleUiPanel.h"
#include "meta/ui/ModuleUiPanelData.h"
#include "tests/meta/ui/UiFixture.h"

namespace Tests::Views {

namespace Core = Zarvo::Meta::Core;

// Points at the fixture's journal from SetUp to TearDown and is null otherwise, which turns Note
// into a no-op. TearDown clears it before the base class tears down, so parts destroyed there
// write nothing.
std::vector<std::string>* g_journal = nullptr;
void Note(const std::string& line) {
    if (g_journal) g_journal->push_back(line);
}

struct KioskArgs : Core::BaseModule::AbstractArgs {
    explicit KioskArgs(int price) : price(price) {}
    int price;
};

// Notes its show after the base hook and its hide before it, so both entries are written while the
// arguments are held.
class KioskModule : public Core::ModuleWithArgs<KioskArgs> {
public:
    static void Reflect(Engine::TypeBuilder<KioskModule>& builder) { builder.Base<Core::Module>(); }

protected:
    void OnShow() override {
        ModuleWithArgs::OnShow();
        // The arguments are read without a null check, so this module has to be shown with a
        // KioskArgs.
        Note("module shows with " + std::to_string(Args()->price));
    }
    void OnHide() override {
        Note("module hides");
        ModuleWithArgs::OnHide();
    }
};

class KioskUi : public Core::ModuleUiWithArgs<KioskModule, KioskArgs> {
public:
    static void Reflect(Engine::TypeBuilder<KioskUi>& builder) { builder.Base<Core::DependedUiBase>(); }
    // Counts calls of OnShow, to tell a repeated Show of the module from a second show of the
    // part.
    int shows = 0;

protected:
    void OnShow() override {
        ++shows;
        ModuleUiWithArgs::OnShow();
        Note("ui shows");
    }
    void OnHide() override {
        // Asked before the base hook runs, so the journal records whether the module had already
        // dropped its arguments when the part was told to hide.
        Note(std::string("ui hides, module arguments ") + (Args() ? "still held" : "gone"));
        ModuleUiWithArgs::OnHide();
    }
};

// Notes what it finds through its data and through the container it was injected from.
class KioskPanel : public Core::UiPanelWithArgs<KioskModule, KioskArgs> {
public:
    static void Reflect(Engine::TypeBuilder<KioskPanel>& builder) { builder.Base<Core::UIPanel>(); }
    void Inject(Engine::DiContainer& container) override {
        UiPanelWithArgs::Inject(container);
        // Stays null when the injecting container knows no KioskModule, so finding the module here
        // shows that the template's own container was used.
        injectedWithModule = container.TryResolve<KioskModule>().get();
    }
    void Initialize(std::shared_ptr<Core::UIPanelData> data) override {
        // The base takes in the data first; Args() below reads from what it was given.
        UiPanelWithArgs::Initialize(data);
        Note("panel initialised with " + (Args() ? std::to_string(Args()->price) : std::string("nothing")));
    }
    KioskModule* ModuleSeen() const { return Module(); }
    std::shared_ptr<KioskArgs> ArgsSeen() const { return Args(); }
    KioskModule* injectedWithModule = nullptr;
};

class KioskView : public Core::ModuleView<KioskModule> {};
// Hands its panel data of its own, as a concrete UI part may.
class KioskViewUi : public Core::ViewUiWithArgs<KioskView, KioskModule, KioskArgs> {
public:
    std::shared_ptr<Core::UIPanelData> CreatePanelData() override {
        // Built anew at each call from the arguments held at that moment: a price of 6 gives
        // "price 6", and no arguments give "price -1".
        return std::make_shared<UiTestData>("price " + std::to_string(Args() ? Args()->price : -1));
    }
};
// Plain kinds, for the panel data each makes.
class PlainModule : public Core::Module {};
class PlainModuleUi : public Core::ModuleUi<PlainModule> {};
class ViewedModule : public Core::Module {};
class ViewedView : public Core::ModuleView<ViewedModule> {};
class ViewedViewUi : public Core::ViewUi<ViewedView, ViewedModule> {};
class BareModule : public Core::Module {};

META_CONTRACTS(KioskModule)
META_CONTRACTS(KioskView)

inline constexpr const char* KioskPanelKey = "e0000000000000000000000000000001";
inline constexpr const char* KioskTemplateKey = "e0000000000000000000000000000002";

// Module templates with the real binding pass, under a project container filled by the framework's
// installers, with a UI manager over test panels.
class ModuleUiTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        g_journal = &journal;
        // The template's _startPanelRef repeats the text of KioskPanelKey, so the two have to be
        // changed together. The type names must likewise match components registered with the
        // engine.
        OpenContent({{KioskPanelKey, R"({"name": "KioskPanel", "layer": 5, "components": [{"type": "RectTransform"},
                                        {"type": "KioskPanel"}]})"},
                     {KioskTemplateKey, R"({"name": "Kiosk", "components": [{"type": "GameObjectContext"},
                                           {"type": "TemplateModuleInstaller"}, {"type": "KioskModule"}],
                                           "children": [{"name": "Ui", "components": [{"type": "KioskUi",
                                             "_startPanelRef": {"m_AssetGUID": "e0000000000000000000000000000001"}}]}]})"}});
        Engine::DiContainer& c = project->container();
        // The fixture's own provider makes way for the one the core installer binds.
        c.Unbind<Core::AssetsProvider>();
        c.BindInstance<Engine::IPrefs>(prefs);
        c.BindInstance(std::make_shared<Core::LoaderConfigs>());
        c.Bind<Core::ModulesController>().AsSingle();
        Core::MetaCoreInstaller().InstallBindings(c);
        Zarvo::CoreProxy::CoreProxyInstaller().InstallBindings(c);
        // Made last, after the core installer has bound the assets provider that replaces the
        // fixture's own.
        c.BindInstance(MakeManager());
    }
    void TearDown() override {
        g_journal = nullptr;
        UiFixture::TearDown();
    }

    Engine::GameObject& MakeTemplate(const std::string& name) {
        Engine::GameObject& root = Create(name);
        root.AddComponent<Engine::GameObjectContext>();
        // The framework's own installer, so these tests go through the same binding pass as an
        // authored template.
        root.AddComponent<Core::TemplateModuleInstaller>();
        return root;
    }
    void Run(Engine::GameObject& root) { root.GetComponent<Engine::GameObjectContext>()->Run(project->container()); }
    Engine::DiContainer& ContextOf(Engine::GameObject& root) {
        return root.GetComponent<Engine::GameObjectContext>()->container();
    }
    template <class Ui>
    Ui& AddUi(Engine::GameObject& object, const std::string& panelKey) {
        Ui& ui = object.AddComponent<Ui>();
        // Stands in for the _startPanelRef that an authored template carries. Most tests call this
        // before Run, so the key is there when the part is injected.
        ui.SetStartPanelRef(Core::DependedUiBase::PanelAssetReference(panelKey));
        return ui;
    }
    // Null until the manager has worked through its queue and the panel is up, so callers wait for
    // it first.
    KioskPanel* ShownKioskPanel() const { return manager->TryGetPanel<KioskPanel>(KioskPanelKey); }
    std::size_t Count(const std::string& line) const { return std::count(journal.begin(), journal.end(), line); }

    Engine::MemoryPrefs prefs;
};

TEST_F(ModuleUiTest, ShowingTheModuleShowsItsPanelWithTheModuleAndThatShowsArguments) {
    Engine::GameObject& root = MakeTemplate("Kiosk");
    KioskModule& module = root.AddComponent<KioskModule>();
    // The part sits on a child object and the module on the root; they are brought together by the
    // container and not by sharing an object.
    KioskUi& ui = AddUi<KioskUi>(Create("Ui", &root), KioskPanelKey);
    Run(root);
    EXPECT_FALSE(ui.IsShowed().Value());

    module.Show(std::make_shared<KioskArgs>(5));
    EXPECT_TRUE(ui.IsShowed().Value()) << "the part follows at once; only the panel waits for the queue";
    // An ASSERT and not an EXPECT, because the panel is dereferenced right after.
    ASSERT_TRUE(FramesUntil([&] { return ShownKioskPanel() != nullptr; }));
    KioskPanel& panel = *ShownKioskPanel();
    EXPECT_EQ(panel.ModuleSeen(), &module);
    EXPECT_EQ(panel.injectedWithModule, &module) << "the panel is injected from the module's own container";
    // Module and part are noted during Show itself, the panel only once frames have run, hence
    // this order.
    EXPECT_EQ(journal, (std::vector<std::string>{"module shows with 5", "ui shows", "panel initialised with 5"}));

    module.Hide();
    EXPECT_FALSE(ui.IsShowed().Value());
    // The old panel has to be gone first, or the wait after the next Show could be met by the
    // panel that still holds price 5.
    ASSERT_TRUE(FramesUntil([&] { return !manager->IsShow(KioskPanelKey); }));

    // Each show makes its panel data afresh, so the new panel sees the new arguments.
    module.Show(std::make_shared<KioskArgs>(8));
    ASSERT_TRUE(FramesUntil([&] { return ShownKioskPanel() != nullptr; }));
    EXPECT_EQ(journal.back(), "panel initialised with 8");
    EXPECT_EQ(ShownKioskPanel()->ArgsSeen()->price, 8);
}

TEST_F(ModuleUiTest, AnAuthoredTemplatesUiPartShowsItsPanelWithTheRegisteredModule) {
    // There is no Run call here: instantiating the prefab runs its context, which is how the
    // module comes to be registered.
    project->container().InstantiatePrefab(KioskTemplateKey);
    auto controller = project->container().Resolve<Core::ModulesController>();
    Core::Module* module = controller->TryGetModule("KioskModule");
    ASSERT_NE(module, nullptr);

    // Called through the base class, so the arguments travel as AbstractArgs and reach the
    // KioskModule hooks as KioskArgs.
    module->Show(std::make_shared<KioskArgs>(2));
    ASSERT_TRUE(FramesUntil([&] { return ShownKioskPanel() != nullptr; }));
    EXPECT_EQ(ShownKioskPanel()->ModuleSeen(), module);
    EXPECT_EQ(journal.back(), "panel initialised with 2");
}

TEST_F(ModuleUiTest, HidingQueuesThePanelsHideWhileTheModuleStillHoldsItsArguments) {
    Engine::GameObject& root = MakeTemplate("Kiosk");
    KioskModule& module = root.AddComponent<KioskModule>();
    AddUi<KioskUi>(root, KioskPanelKey);
    Run(root);
    module.Show(std::make_shared<KioskArgs>(3));
    ASSERT_TRUE(FramesUntil([&] { return ShownKioskPanel() != nullptr; }));
    // Drops the entries made by showing, so that the comparison below covers the hide alone.
    journal.clear();

    module.Hide();
    // The reverse of showing: the part hides before the module does, which is why it can still
    // read the arguments.
    EXPECT_EQ(journal, (std::vector<std::string>{"ui hides, module arguments still held", "module hides"}));
    // By the time Hide returns the arguments are released, although the panel's own hide is still
    // to come.
    EXPECT_EQ(module.Args(), nullptr);
    ASSERT_TRUE(FramesUntil([&] { return !manager->IsShow(KioskPanelKey); }));
}

TEST_F(ModuleUiTest, ShowingTheModuleTwiceShowsThePanelOnce) {
    Engine::GameObject& root = MakeTemplate("Kiosk");
    KioskModule& module = root.AddComponent<KioskModule>();
    KioskUi& ui = AddUi<KioskUi>(root, KioskPanelKey);
    Run(root);

    module.Show(std::make_shared<KioskArgs>(1));
    module.Show(std::make_shared<KioskArgs>(2));
    // A fixed run of frames and not a wait for the first panel, so that a second one would have
    // time to turn up.
    Frames(30);
    EXPECT_EQ(ui.shows, 1);
    // The sum leaves open which arguments the panel receives and insists only that it is
    // initialised once.
    EXPECT_EQ(Count("panel initialised with 1") + Count("panel initialised with 2"), 1u) << ::testing::PrintToString(journal);
    EXPECT_TRUE(log.Lines(Engine::LogLevel::Error).empty()) << ::testing::PrintToString(log.Lines(Engine::LogLevel::Error));
}

TEST_F(ModuleUiTest, APartThatArrivesWhileItsModuleIsShownShowsAtOnce) {
    Engine::GameObject& root = MakeTemplate("Kiosk");
    KioskModule& module = root.AddComponent<KioskModule>();
    Run(root);
    module.Show(std::make_shared<KioskArgs>(4));

    // Added after the context has run, so nothing has bound or injected this part yet; the two
    // calls below do that by hand.
    KioskUi& late = AddUi<KioskUi>(Create("LateUi", &root), KioskPanelKey);
    // The pass skips what is already bound, so only the late part is new to the container.
    Core::ModuleBindings::ExtraBindingsFromObjects(ContextOf(root), {&root});
    ContextOf(root).Inject(late);
    // Injection alone was enough: the part found its module already shown, with no second call to
    // Show.
    EXPECT_TRUE(late.IsShowed().Value());
    ASSERT_TRUE(FramesUntil([&] { return ShownKioskPanel() != nullptr; }));
    EXPECT_EQ(journal.back(), "panel initialised with 4");
}

TEST_F(ModuleUiTest, AViewsUiPartFollowsTheViewsModuleAndMayHandItsOwnData) {
    Engine::GameObject& root = MakeTemplate("Kiosk");
    // The UI part sits before the view in the hierarchy, so it is injected first.
    KioskViewUi& ui = AddUi<KioskViewUi>(root, PlainA);
    KioskView& view = Create("View", &root).AddComponent<KioskView>();
    KioskModule& module = Create("Logic", &root).AddComponent<KioskModule>();
    Run(root);
    // Both are found although the part was injected before the view, so its links do not depend on
    // the order in the hierarchy.
    EXPECT_EQ(ui.View(), &view);
    EXPECT_EQ(ui.Module(), &module);

    module.Show(std::make_shared<KioskArgs>(6));
    EXPECT_TRUE(ui.IsShowed().Value());
    ASSERT_TRUE(FramesUntil([&] { return Panel(PlainA) != nullptr; }));
    // The arguments' price of 6 has passed through KioskViewUi::CreatePanelData, so the panel got
    // the part's own data and not the default kind.
    EXPECT_EQ(Panel(PlainA)->TypedData()->Tag, "price 6");
    module.Hide();
    EXPECT_FALSE(ui.IsShowed().Value());
    EXPECT_TRUE(FramesUntil([&] { return !manager->IsShow(PlainA); }));
}

TEST_F(ModuleUiTest, APartWithoutAKnownStartPanelShowsAndHidesNothingSilently) {
    for (const std::string key : {"", "not a key", Missing}) {
        SCOPED_TRACE("start panel '" + key + "'");
        Engine::GameObject& root = MakeTemplate("Kiosk " + key);
        KioskModule& module = root.AddComponent<KioskModule>();
        KioskUi& ui = AddUi<KioskUi>(root, key);
        Run(root);
        module.Show(std::make_shared<KioskArgs>(1));
        EXPECT_TRUE(ui.IsShowed().Value());
        // The part still counts as shown, but nothing is queued for the manager, not even an
        // operation that would fail later.
        EXPECT_EQ(manager->PendingOperationCount(), 0u);
        EXPECT_FALSE(manager->IsQueueRunning());
        module.Hide();
        EXPECT_FALSE(ui.IsShowed().Value());
        EXPECT_EQ(manager->PendingOperationCount(), 0u);
        // Gives anything that might start late a few frames to load a panel before the check.
        Frames(3);
        EXPECT_TRUE(manager->LoadedPanelIds().empty());
        // Gone before the next one, so the registry never sees the module twice.
        Engine::Destroy(root);
        Frames(1);
    }
    // Checked after the loop and over all log levels, so a single warning in any round would fail
    // the test.
    EXPECT_TRUE(log.entries().empty()) << ::testing::PrintToString(log.Lines(Engine::LogLevel::Error));
}

TEST_F(ModuleUiTest, APartWithAPanelButNoManagerSaysSoWhenShown) {
    Engine::GameObject& root = MakeTemplate("Kiosk");
    KioskModule& module = root.AddComponent<KioskModule>();
    KioskUi& ui = AddUi<KioskUi>(root, KioskPanelKey);
    Run(root);
    // Removed after Run, so the part was set up while a manager existed and meets its absence only
    // when shown.
    Engine::DestroyImmediate(manager->gameObject());

    module.Show(std::make_shared<KioskArgs>(1));
    // The part's state follows the module even though its panel could not be shown.
    EXPECT_TRUE(ui.IsShowed().Value());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, std::string("KioskUi: cannot show panel ") + KioskPanelKey))
        << ::testing::PrintToString(log.Lines(Engine::LogLevel::Error));
}

TEST_F(ModuleUiTest, EachKindOfUiPartMakesItsKindOfPanelData) {
    Engine::GameObject& stall = MakeTemplate("Kiosk");
    KioskModule& stallModule = stall.AddComponent<KioskModule>();
    // No start panel is set on the parts in this test, because their data is asked for directly
    // and nothing is shown.
    KioskUi& stallUi = stall.AddComponent<KioskUi>();
    Engine::GameObject& plain = MakeTemplate("Plain");
    PlainModule& plainModule = plain.AddComponent<PlainModule>();
    PlainModuleUi& plainUi = plain.AddComponent<PlainModuleUi>();
    Engine::GameObject& viewed = MakeTemplate("Viewed");
    viewed.AddComponent<ViewedModule>();
    viewed.AddComponent<ViewedView>();
    ViewedViewUi& viewUi = viewed.AddComponent<ViewedViewUi>();
    Engine::GameObject& bare = MakeTemplate("Bare");
    bare.AddComponent<BareModule>();
    Core::DependedUiBase& bareUi = bare.AddComponent<Core::DependedUiBase>();
    // The contexts run first, since the data made below carries the module that each part was
    // injected with.
    for (Engine::GameObject* root : {&stall, &plain, &viewed, &bare}) Run(*root);

    // The cast gives null for any other kind of data, so the check below covers the type as well
    // as the presence.
    auto withArgs = std::dynamic_pointer_cast<Core::ModuleWithArgsUiPanelData<KioskModule, KioskArgs>>(
        stallUi.CreatePanelData());
    ASSERT_NE(withArgs, nullptr);
    EXPECT_EQ(withArgs->Module(), &stallModule);
    auto moduleData = std::dynamic_pointer_cast<Core::ModuleUiPanelData<PlainModule>>(plainUi.CreatePanelData());
    ASSERT_NE(moduleData, nullptr);
    EXPECT_EQ(moduleData->Module(), &plainModule);
    // Both calls are made before the log is checked, so an error from either would be caught
    // there.
    const auto viewData = viewUi.CreatePanelData();
    const auto bareData = bareUi.CreatePanelData();
    EXPECT_TRUE(log.entries().empty()) << ::testing::PrintToString(log.Lines(Engine::LogLevel::Error));
    ASSERT_NE(viewData, nullptr);
    ASSERT_NE(bareData, nullptr);
    // typeid of the dereferenced pointer gives the dynamic type, so a class derived from
    // UIPanelData would fail here where a cast would let it through. It needs the null checks
    // above.
    EXPECT_EQ(typeid(*viewData), typeid(Core::UIPanelData));
    EXPECT_EQ(typeid(*bareData), typeid(Core::UIPanelData));
}

}  // namespace Tests::Views

// These are the types declared here that the JSON content creates by name; the others are only
// added from code with AddComponent.
ENGINE_COMPONENT(Tests::Views::KioskPanel)
ENGINE_COMPONENT(Tests::Views::KioskModule)
ENGINE_COMPONENT(Tests::Views::KioskUi)
