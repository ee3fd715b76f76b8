/*
 * Checks how a view component is linked to the module of its own context and what it can read
 * through that link. Each test builds a template object, adds view and module components, and then
 * runs the context, which is when the link is made. After that the tests compare the linked
 * pointers, follow the arguments through Show and Hide, or expect an error because the module is
 * of the wrong class.
 */
#include <gtest/gtest.h>

#include <memory>

#include "meta/modules/ContractBindings.h"
#include "meta/modules/ModuleView.h"
#include "meta/modules/ModuleViewWithArgs.h"
#include "meta/modules/PartLookup.h"
#include "tests/meta/modules/ModuleTestParts.h"

namespace {

using namespace Tests::Modules;

struct RoomArgs : Core::BaseModule::AbstractArgs {
    explicit RoomArgs(int number) : number(number) {}
    int number;
};
class RoomModule : public Core::ModuleWithArgs<RoomArgs> {};
// Lists no contracts: found under its base kind only.
class HallModule : public Core::Module {};

class RoomView : public Core::ModuleViewWithArgs<RoomModule, RoomArgs> {
public:
    RoomModule* moduleAtInit = nullptr;

protected:
    // Records what Module() gives inside OnInit, so the test can tell that the link was already
    // there at that moment.
    void OnInit() override { moduleAtInit = Module(); }
};
class HallView : public Core::ModuleView<HallModule> {};
class PlainView : public Core::ModuleViewBase {};

META_CONTRACTS(RoomModule)
META_CONTRACTS(RoomView)

using ModuleViewTest = ModuleFixture;

TEST_F(ModuleViewTest, AViewFindsItsModuleAndReadsItsArguments) {
    Engine::GameObject& root = MakeTemplate("Room");
    // The view comes first in the hierarchy, so it is injected before its module.
    RoomView& view = Create("View", &root).AddComponent<RoomView>();
    RoomModule& module = root.AddComponent<RoomModule>();
    RunContext(root);

    EXPECT_EQ(view.moduleAtInit, &module);
    EXPECT_EQ(view.GetBaseModule(), &module);
    // Arguments exist only between Show and Hide, so code in a view has to allow for null here.
    EXPECT_EQ(view.Args(), nullptr);
    module.Show(std::make_shared<RoomArgs>(7));
    ASSERT_NE(view.Args(), nullptr);
    EXPECT_EQ(view.Args()->number, 7);
    module.Hide();
    EXPECT_EQ(view.Args(), nullptr);
    // Nothing in the framework shows a view with its module.
    EXPECT_FALSE(view.IsShowed().Value());
}

TEST_F(ModuleViewTest, AModuleThatListsNoContractsIsFoundUnderItsKind) {
    Engine::GameObject& hallRoot = MakeTemplate("Hall");
    HallModule& hallModule = hallRoot.AddComponent<HallModule>();
    HallView& hall = hallRoot.AddComponent<HallView>();
    Engine::GameObject& plainRoot = MakeTemplate("Plain");
    // The view is added before its module here and after it on the hall object; the lookup has to
    // work in either order.
    PlainView& plain = plainRoot.AddComponent<PlainView>();
    HallModule& plainModule = plainRoot.AddComponent<HallModule>();
    RunContext(hallRoot);
    RunContext(plainRoot);

    EXPECT_EQ(hall.Module(), &hallModule);
    EXPECT_EQ(plain.GetBaseModule(), &plainModule);
}

TEST_F(ModuleViewTest, AViewOfAnotherModuleClassIsRefusedNamingBoth) {
    Engine::GameObject& root = MakeTemplate("Mixed");
    root.AddComponent<HallModule>();
    root.AddComponent<RoomView>();
    try {
        RunContext(root);
        FAIL() << "a room view was given a hall";
    } catch (const Core::PartKindError& e) {
        const std::string message = e.what();
        // The message has to name the view, the module class it wants and the class it was given.
        EXPECT_NE(message.find("RoomView depends on a"), std::string::npos) << message;
        EXPECT_NE(message.find("RoomModule"), std::string::npos) << message;
        EXPECT_NE(message.find("HallModule"), std::string::npos) << message;
    }
}

}  // namespace
