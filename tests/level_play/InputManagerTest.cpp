/*
 * Feeds pointer events into a full-screen input area and reads back what the input service raises
 * and remembers. Down, Move and Up report the fingers and a frame delivers them; handlers on the
 * service's three events write each one to the journal as text, so order and position are checked
 * together. The service also keeps the latest position, the point of the last press and a pressed
 * flag, which can be read between events. Where a test clears the journal after its first frame,
 * it drops the screen centre reported at the start.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "level_play/IInputManager.h"
#include "level_play/InputManager.h"
#include "tests/level_play/LevelPlayFixture.h"

namespace {

using Engine::Vector2;

class InputManagerTest : public Tests::LevelPlayFixture {
protected:
    InputManagerTest() {
        canvas = &MakeCanvas("InputCanvas");
        canvas->SetRenderMode(Engine::RenderMode::ScreenSpaceCamera);
        Engine::GameObject& area = MakeFullScreen("InputArea", canvas->gameObject());
        input = &area.AddComponent<Game::InputManager>();
        input->m_canvas = canvas;
        container.Inject(*input);
        // Initialize makes the service available in the container, so it has to come before the
        // Resolve.
        input->Initialize(container);
        service = container.Resolve<Game::IInputManager>().get();
        service->EventInputDown().Add([this](Vector2 p) { Note("down", p); });
        service->EventInput().Add([this](Vector2 p) { Note("input", p); });
        service->EventInputUp().Add([this](Vector2 p) { Note("up", p); });
    }

    void Note(const char* what, Vector2 at) {
        journal.push_back(std::string(what) + "(" + std::to_string(static_cast<int>(at.x)) + "," +
                          std::to_string(static_cast<int>(at.y)) + ")");
    }

    Engine::Canvas* canvas = nullptr;
    Game::InputManager* input = nullptr;
    Game::IInputManager* service = nullptr;
    std::vector<std::string> journal;
};

TEST_F(InputManagerTest, StartBindsTheCanvasToTheGameCameraAndReportsTheScreenCentre) {
    EXPECT_EQ(canvas->worldCamera(), nullptr);
    Frames(1);
    EXPECT_EQ(canvas->worldCamera(), camera);
    // 540 and 960 are half of the 1080 x 1920 screen. The event is raised with no finger down, so
    // listeners get a position before the first touch.
    EXPECT_EQ(journal, (std::vector<std::string>{"input(540,960)"}));
    EXPECT_FALSE(service->IsInputHandle());
}

TEST_F(InputManagerTest, ATapRaisesDownOneInputAndUpAllAtThePressPosition) {
    Frames(1);
    journal.clear();
    // Press and release fall into the same frame, yet all three events are raised; the pressed
    // flag is already false once the frame ends.
    Down({300, 400});
    Up({300, 400});
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"down(300,400)", "input(300,400)", "up(300,400)"}));
    EXPECT_FALSE(service->IsInputHandle());
    EXPECT_EQ(service->InputPosition(), Vector2(300, 400));
    EXPECT_EQ(service->ClickInputPosition(), Vector2(300, 400));
}

TEST_F(InputManagerTest, ADragTracksTheFingerAndTheReleaseKeepsThePressPointUntilTheNextPress) {
    Frames(1);
    journal.clear();
    Down({100, 100});
    Frames(1);
    EXPECT_TRUE(service->IsInputHandle());
    Move({150, 180});
    Frames(1);
    EXPECT_TRUE(service->IsInputHandle());
    EXPECT_EQ(service->InputPosition(), Vector2(150, 180));
    EXPECT_EQ(service->ClickInputPosition(), Vector2(100, 100));
    Move({900, 1700});
    // The last move and the release share a frame. The input event still comes before the up
    // event, so listeners learn the final position before the drag ends.
    Up({900, 1700});
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"down(100,100)", "input(100,100)", "input(150,180)",
                                                 "input(900,1700)", "up(900,1700)"}));
    EXPECT_FALSE(service->IsInputHandle());
    EXPECT_EQ(service->InputPosition(), Vector2(900, 1700));
    EXPECT_EQ(service->ClickInputPosition(), Vector2(100, 100));

    Down({10, 20});
    Frames(1);
    EXPECT_EQ(service->ClickInputPosition(), Vector2(10, 20));
}

TEST_F(InputManagerTest, ResetInputForgetsThePressButKeepsThePositions) {
    Frames(1);
    Down({200, 300});
    Move({250, 350});
    Frames(1);
    journal.clear();
    // The reset raises the input event inside the call, with the screen centre, while the stored
    // positions keep their last values.
    service->ResetInput();
    EXPECT_FALSE(service->IsInputHandle());
    EXPECT_EQ(journal, (std::vector<std::string>{"input(540,960)"}));
    EXPECT_EQ(service->InputPosition(), Vector2(250, 350));
    EXPECT_EQ(service->ClickInputPosition(), Vector2(200, 300));
}

TEST_F(InputManagerTest, AButtonOnAHigherCanvasTakesItsPressAndTheRestOfTheScreenStillPlays) {
    Engine::Canvas& panels = MakeCanvas("Panels", 10);
    Engine::GameObject& buttonObject = Create("Continue", &panels.gameObject());
    auto& rt = buttonObject.AddComponent<Engine::RectTransform>();
    // Anchors and pivot at 0 put the button's 200 x 100 rectangle in the canvas corner at the
    // origin, so (50,50) hits it and (600,600) falls through to the input area.
    rt.SetAnchors(Vector2(0.0f), Vector2(0.0f));
    rt.SetPivot(Vector2(0.0f));
    rt.SetSizeDelta(Vector2(200, 100));
    buttonObject.AddComponent<Engine::Image>();
    auto& button = buttonObject.AddComponent<Engine::Button>();
    int clicks = 0;
    button.onClick().Add([&clicks] { ++clicks; });
    Frames(1);
    journal.clear();

    Down({50, 50});
    Up({50, 50});
    Frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(journal.empty());

    Down({600, 600});
    Up({600, 600});
    Frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"down(600,600)", "input(600,600)", "up(600,600)"}));
}

TEST_F(InputManagerTest, TwoFingersArePassedOnAndThePressedFlagFollowsTheLastPressOrRelease) {
    Frames(1);
    journal.clear();
    // The second argument tells the fingers apart. Presses are not counted: one flag follows the
    // latest press or release, and the newer press at (800,800) replaces the older press point.
    Down({100, 100}, 0);
    Down({800, 800}, 1);
    Frames(1);
    EXPECT_TRUE(service->IsInputHandle());
    EXPECT_EQ(service->ClickInputPosition(), Vector2(800, 800));
    Up({100, 100}, 0);
    Frames(1);
    // The second finger is still down, but the last event was a release.
    EXPECT_FALSE(service->IsInputHandle());
    Move({820, 820}, 1);
    Frames(1);
    EXPECT_EQ(service->InputPosition(), Vector2(820, 820));
    EXPECT_EQ(journal, (std::vector<std::string>{"down(100,100)", "input(100,100)", "down(800,800)", "input(800,800)",
                                                 "up(100,100)", "input(820,820)"}));
}

}  // namespace
