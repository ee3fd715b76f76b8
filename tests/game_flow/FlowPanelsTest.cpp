/*
 * Opens the shipped flow panels through the UI manager, clicks their buttons and checks which
 * events reach a shared hub, then follows the restart panel's countdown frame by frame. SetUp
 * binds the hub and subscribes to its events before any panel opens, so each raise lands in one
 * list of names that the tests compare. Clicks call the button directly, whereas opening, hiding
 * and the countdown need frames to run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ui/PointerEventData.h"
#include "engine/ui/Button.h"
#include "game_flow/ILevelExit.h"
#include "game_flow/ILevelPreLoader.h"
#include "game_flow/ILevelResult.h"
#include "game_flow/IStateComplete.h"
#include "game_flow/LosePanel.h"
#include "game_flow/MenuPanel.h"
#include "game_flow/RestartPanel.h"
#include "game_flow/StateManagerProxy.h"
#include "game_flow/WinPanel.h"
#include "meta/ui/UIPanels.h"
#include "meta/ui/UiInstaller.h"
#include "tests/meta/ui/UiFixture.h"

namespace Tests {
namespace {

using namespace Zarvo::Meta::Core;

// The shipped flow panels, opened through the shipped UI manager over a real hub whose events are
// written down as they are raised.
class FlowPanelsTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // A fatal failure inside a helper only leaves that helper. The wrapper makes SetUp stop as
        // well, so nothing is bound on top of content that did not open.
        ASSERT_NO_FATAL_FAILURE(OpenShippedContent());
        Engine::DiContainer& c = project->container();
        // One instance stands behind all four interfaces, so whichever of them a panel uses, the
        // event comes out of the hub recorded below.
        c.BindInterfacesTo<Game::StateManagerProxy, Game::IStateComplete, Game::ILevelResult, Game::ILevelExit,
                           Game::ILevelPreLoader>()
            .AsSingle();
        hub = std::dynamic_pointer_cast<Game::StateManagerProxy>(c.Resolve<Game::IStateComplete>());
        ASSERT_NE(hub, nullptr);
        Record(hub->OnStateCompleteEvent(), "StateComplete");
        Record(hub->OnLevelRestartEvent(), "LevelRestart");
        Record(hub->OnReturnToMenuEvent(), "ReturnToMenu");
        Record(hub->OnLevelCompleteEvent(), "LevelComplete");
        Record(hub->OnLevelFailEvent(), "LevelFail");

        // The template path has to be set before InstallBindings, and the manager is resolved only
        // after the bindings exist.
        auto& installer = Create("Installer").AddComponent<UiInstaller>();
        installer._uiManagerTemplate = "UI/UIManager";
        installer.InstallBindings(c);
        c.ResolveRoots();
        manager = c.Resolve<UIManager>().get();
    }

    // The name is captured by value because the handler outlives this call.
    void Record(Engine::Event<>& event, std::string name) {
        event.Add([this, name] { raised.push_back(name); });
    }

    // Throws instead of using ASSERT, which needs a function returning void; without a panel there
    // is no reference to return.
    UIPanel& Shown(const char* key, std::shared_ptr<UIPanelData> data) {
        manager->ShowPanel(key, std::move(data));
        EXPECT_TRUE(FramesUntilShown(key));
        UIPanel* panel = manager->TryGetPanel(key);
        if (!panel) throw std::runtime_error(std::string("panel ") + key + " did not open");
        return *panel;
    }

    // Finds the button by its path below the panel and calls its click handler directly, so its
    // position and anything covering it play no part.
    static void Click(const UIPanel& panel, const std::string& path) {
        Engine::GameObject* object = panel.gameObject().FindChild(path);
        ASSERT_NE(object, nullptr) << path;
        Engine::Button* button = object->GetComponent<Engine::Button>();
        ASSERT_NE(button, nullptr) << path;
        button->OnPointerClick(Engine::PointerEventData{});
    }

    std::shared_ptr<Game::StateManagerProxy> hub;
    std::vector<std::string> raised;
};

struct ButtonCase {
    const char* key;
    std::string button;
    std::string raises;
};

// The panels stay open from case to case, so the three win panel rows share one opening. Note that
// restart on the lose panel raises StateComplete, while on the win and restart panels it raises
// LevelRestart.
TEST_F(FlowPanelsTest, EachButtonOfTheShippedPanelsRaisesItsOneHubEvent) {
    const std::vector<ButtonCase> cases = {
        {UIPanels::MenuPanel, "StartButton", "StateComplete"},
        {UIPanels::WinPanel, "Card/NextButton", "StateComplete"},
        {UIPanels::WinPanel, "Card/RestartButton", "LevelRestart"},
        {UIPanels::WinPanel, "Card/MenuButton", "ReturnToMenu"},
        {UIPanels::LosePanel, "Card/RestartButton", "StateComplete"},
        {UIPanels::LosePanel, "Card/MenuButton", "ReturnToMenu"},
        {UIPanels::RestartPanel, "Card/RestartButton", "LevelRestart"},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.button);
        if (!manager->IsShow(c.key)) Shown(c.key, nullptr);
        // Cleared after the opening, so only what the click raises is compared. The whole list
        // must match, so a second event would fail too.
        raised.clear();
        Click(*manager->TryGetPanel(c.key), c.button);
        EXPECT_EQ(raised, std::vector<std::string>{c.raises});
    }
    EXPECT_NE(manager->TryGetPanel<Game::MenuPanel>(UIPanels::MenuPanel), nullptr);
    EXPECT_NE(manager->TryGetPanel<Game::WinPanel>(UIPanels::WinPanel), nullptr);
    EXPECT_NE(manager->TryGetPanel<Game::LosePanel>(UIPanels::LosePanel), nullptr);
    EXPECT_NE(manager->TryGetPanel<Game::RestartPanel>(UIPanels::RestartPanel), nullptr);
}

TEST_F(FlowPanelsTest, TheRestartOfferRunsOutOnceOnTheFrameItsDelayHasPassedAndARestartDoesNotStopIt) {
    auto data = std::make_shared<Game::RestartPanelData>();
    data->Delay = 3.0f;
    auto& panel = dynamic_cast<Game::RestartPanel&>(Shown(UIPanels::RestartPanel, data));
    // Null lose data means the offer is still running; it is filled when the time is up.
    EXPECT_EQ(panel.LoseData(), nullptr);

    // Restart pressed mid-offer: the request goes out at once, the countdown keeps running.
    Click(panel, "Card/RestartButton");
    EXPECT_EQ(raised, std::vector<std::string>{"LevelRestart"});
    const float left = panel.CurrentTime();
    EXPECT_LT(left, 3.0f);
    EXPECT_GT(left, 0.0f);

    const float step = headless->step();
    int frames = 0;
    // The frame limit ends the loop if the offer never runs out, and the assertion after it
    // reports that.
    while (!panel.LoseData() && frames < 1000) {
        Frames(1);
        ++frames;
    }
    ASSERT_NE(panel.LoseData(), nullptr);
    // It ran out on the first frame at which the time left had passed, not one frame later.
    EXPECT_LE(left - static_cast<float>(frames - 1) * step, step * 1.001f);
    // With 1.0 left and a step of 0.3 it should take 4 frames: 1.0 - 3 * 0.3 = 0.1, which is above
    // 0 and at most one step. A frame late gives -0.2 and fails here; a frame early gives 0.4 and
    // fails the check above, whose factor 1.001 only absorbs rounding.
    EXPECT_GT(left - static_cast<float>(frames - 1) * step, 0.0f);

    // Holding the pointer keeps the first data alive, so data made by a second run could not reuse
    // its address and pass as equal.
    const std::shared_ptr<Game::LosePanelData> prepared = panel.LoseData();
    Frames(30);
    EXPECT_EQ(panel.LoseData(), prepared) << "the offer ran out a second time";
    EXPECT_FALSE(manager->IsShow(UIPanels::LosePanel)) << "the offer prepares the lose panel's data, nothing more";
    EXPECT_EQ(raised, std::vector<std::string>{"LevelRestart"});
}

TEST_F(FlowPanelsTest, ARestartOfferWithoutAPositiveDelayNeverRunsOut) {
    // Zero and negative are both tried, as either would count as already elapsed if the countdown
    // simply compared the time left with zero.
    for (const float delay : {0.0f, -1.0f}) {
        SCOPED_TRACE(delay);
        auto data = std::make_shared<Game::RestartPanelData>();
        data->Delay = delay;
        auto& panel = dynamic_cast<Game::RestartPanel&>(Shown(UIPanels::RestartPanel, data));
        Frames(240);
        EXPECT_EQ(panel.LoseData(), nullptr);
        manager->HidePanel(UIPanels::RestartPanel);
        // Hiding may take some frames. Waiting for it makes the second pass open the panel anew
        // with its own delay.
        ASSERT_TRUE(FramesUntil([&] { return !manager->IsShow(UIPanels::RestartPanel); }));
    }
}

}  // namespace
}  // namespace Tests
