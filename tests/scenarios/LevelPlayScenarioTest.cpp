#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/GameServices.h"
#include "autoplay/ScreenLocator.h"
#include "engine/anim/Animator.h"
#include "engine/core/Math.h"
#include "engine/core/LogCapture.h"
#include "engine/debug/DebugOptionObject.h"
#include "engine/debug/DebugOptions.h"
#include "engine/di/DiContainer.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SceneContextRegistry.h"
#include "engine/input/InputEvent.h"
#include "engine/runtime/EngineSystems.h"
#include "engine/reflect/ContentError.h"
#include "engine/camera/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/prefab/SceneManager.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game_flow/DataModel.h"
#include "game_flow/DebugController.h"
#include "game_flow/GameCoreConfig.h"
#include "game_flow/LevelLoader.h"
#include "game_flow/LevelsConfig.h"
#include "level_play/AutoCompleteLevel.h"
#include "level_play/CameraData.h"
#include "level_play/CompletePanel.h"
#include "level_play/FxManager.h"
#include "level_play/GamePanel.h"
#include "level_play/ICameraManager.h"
#include "level_play/TaskGroupLevel.h"
#include "level_play/TutorialManager.h"
#include "level_play/TutorialType.h"
#include "meta/ui/UIManager.h"
#include "meta/ui/UIPanels.h"
#include "support/ShippedGameFixture.h"
#include "support/PlaceholderLevels.h"
#include "support/ShippedCatalogue.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace Tests::LevelPlayScenario {
namespace {

namespace GameCore = Zarvo::Meta::GameCore;
namespace Core = Zarvo::Meta::Core;

// The shipped game, headless, played the way a tester plays it: only touches in the input queue, aimed at
// where the objects show on screen. No debug option wins anything here.
class LevelPlayScenarioTest : public ShippedGameFixture {
protected:
    // The debug overlay and the managers besides the flow; the tests check the managers' parts themselves.
    bool GameSceneReady() const override { return graph && loader && overlay && managers; }

    Engine::Vector3 CameraPosition() const {
        Engine::Camera* camera = cameras ? cameras->Camera() : nullptr;
        return camera ? camera->transform().position() : Engine::Vector3(-999.0f, -999.0f, -999.0f);
    }

    static bool Near(const Engine::Vector3& a, const Engine::Vector3& b) {
        return Engine::Distance(a, b) < 0.01f;
    }

    std::string SubLevelTypeShown() {
        app->Frame();  // the overlay refreshes
        Engine::Text* label = overlay->m_subLevelType.Get();
        return label ? label->text() : "<no label>";
    }

    // Pops the bubbles of a task-group sub-level in order, each once its step is up, and checks the
    // sub-level's own camera view was reached on the way.
    void PlayTaskGroup(Game::TaskGroupLevel& level) {
        EXPECT_EQ(SubLevelTypeShown(), "Sub-level type: TaskGroupLevel");
        Game::GamePanel* hud = nullptr;
        ASSERT_TRUE(FramesUntil([&] {
            hud = ui->TryGetPanel<Game::GamePanel>(Core::UIPanels::GamePanel);
            return hud && ui->IsShow(Core::UIPanels::GamePanel);
        }, 120)) << "the HUD opens";
        ASSERT_TRUE(hud->m_taskText.Get());
        // The first sub-level of a run starts before its HUD has loaded; the task still reaches it.
        EXPECT_TRUE(FramesUntil([&] { return hud->m_taskText->text() == level.m_levelTask; }, 2))
            << "task shown: '" << hud->m_taskText->text() << "'";
        ASSERT_TRUE(level.m_cameraData);
        EXPECT_TRUE(FramesUntil([&] { return Near(CameraPosition(), level.m_cameraData->m_targetPosition); }, 240))
            << "the camera glides to the sub-level's view";

        const Engine::GameObject* bubbles = level.gameObject().FindChild("Canvas/Bubbles");
        ASSERT_NE(bubbles, nullptr);
        int step = 0;
        for (const char* name : {"Bubble1", "Bubble2", "Bubble3"}) {
            SCOPED_TRACE(name);
            ASSERT_TRUE(FramesUntil([&] { return level.m_currentStateIndex == step && !level.m_isDelayTime; }, 120));
            Engine::GameObject* bubble = bubbles->FindChild(name);
            ASSERT_NE(bubble, nullptr);
            // The tap hint points at the bubble whose step is up, and the hint layer lets the touch through.
            EXPECT_TRUE(FramesUntil([&] { return TapHintShownOver(*bubble); }, 90))
                << "the tap hint sits over the bubble to press";
            Tap(*bubble);
            EXPECT_FALSE(bubble->activeSelf()) << "the tap reached the bubble and popped it";
            ++step;
        }
        EXPECT_TRUE(FramesUntil([&] { return level.IsCompleted(); }, 60)) << "the last step wins after its pause";
        EXPECT_FALSE(TapHint().activeSelf()) << "the tap hint goes with the win";
        EXPECT_TRUE(FramesUntil([&] { return fx && fx->m_confettiParticles && fx->m_confettiParticles->particleCount() > 0; },
                                120))
            << "the win is celebrated";
    }

    Engine::GameObject& TapHint() const {
        const auto index = static_cast<std::size_t>(Game::TutorialType::Tap);
        EXPECT_GT(tutorials->m_tutorials.size(), index);
        Engine::GameObject* hint = tutorials->m_tutorials.at(index).Get();
        EXPECT_NE(hint, nullptr);
        return *hint;
    }

    // Shown, faded in and centred on `element` on screen.
    bool TapHintShownOver(const Engine::GameObject& element) const {
        const Engine::GameObject& hint = TapHint();
        const Engine::CanvasGroup* layer = tutorials->m_canvasGroup.Get();
        if (!hint.activeInHierarchy() || !layer || layer->alpha() < 1.0f) return false;
        const Engine::Vector2 at = ScreenPointOf(hint);
        const Engine::Vector2 over = ScreenPointOf(element);
        return Engine::Distance({at.x, at.y, 0.0f}, {over.x, over.y, 0.0f}) < 1.0f;
    }

    // Waits for the complete panel at the end of the level at `index`, with the camera back at its default
    // view, and presses its continue button.
    void ContinueFromTheCompletePanel(int index, const Engine::Vector3& defaultView) {
        ASSERT_TRUE(FramesUntil([&] { return State() == "LevelComplete" && ui->IsShow(Core::UIPanels::CompletePanel); }))
            << "state " << State() << "\n"
            << LogText();
        EXPECT_TRUE(Near(CameraPosition(), defaultView)) << "the camera returned before the report";
        EXPECT_EQ(LevelIndex(), index + 1) << "the win is stored";
        auto* panel = ui->TryGetPanel<Game::CompletePanel>(Core::UIPanels::CompletePanel);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(panel->m_continueButton.Get());
        // The button takes touches once the panel has faded in.
        const auto* group = panel->gameObject().GetComponent<Engine::CanvasGroup>();
        ASSERT_TRUE(FramesUntil([&] { return !group || group->alpha() >= 1.0f; }, 240));
        for (int i = 0; i < 30; ++i) app->Frame();
        EXPECT_EQ(State(), "LevelComplete") << "the panel waits for the player";
        Tap(panel->m_continueButton->gameObject());
        EXPECT_TRUE(FramesUntil([&] { return State() != "LevelComplete"; }, 20)) << "the continue button goes on";
    }
};

// A player never sees the debug level controls: their canvas is off, so a tap where the win button sits
// wins nothing. The Tools debug option brings them back.
TEST_F(LevelPlayScenarioTest, TheDebugLevelControlsStayHiddenUntilTheToolsOptionShowsThem) {
    StartGameAt(0);
    if (HasFatalFailure()) return;
    auto* canvas = overlay->GetComponent<Engine::Canvas>();
    ASSERT_NE(canvas, nullptr);
    ASSERT_TRUE(FramesUntil([&] { return State() == "SubLevelStart"; }, 1200)) << LogText();
    EXPECT_FALSE(overlay->IsShown());
    EXPECT_FALSE(canvas->enabled());
    Engine::GameObject* win = overlay->m_winLevelButton.Get();
    ASSERT_NE(win, nullptr);
    const int level = LevelIndex();
    const Engine::Vector2 at = ScreenPointOf(*win);
    headless->Enqueue(Engine::InputEvent::PointerDown(at));
    app->Frame();
    headless->Enqueue(Engine::InputEvent::PointerUp(at));
    FramesUntil([] { return false; }, 120);
    EXPECT_EQ(LevelIndex(), level) << "a tap on the hidden controls wins nothing";

    Engine::DebugOptions& options = systems->debugOptions();
    const Engine::DebugOptions::Entry* entry = nullptr;
    for (const Engine::DebugOptions::Entry* e : options.EntriesIn("Tools")) {
        if (e->object->name() == "LevelControls") entry = e;
    }
    ASSERT_NE(entry, nullptr) << "listed under Tools";
    const std::optional<std::size_t> shown = entry->object->FindProperty("Shown");
    ASSERT_TRUE(shown);
    EXPECT_EQ(std::get<bool>(entry->values.at(*shown)), false);
    ASSERT_TRUE(options.Write(entry->id, *shown, true));
    EXPECT_TRUE(overlay->IsShown());
    EXPECT_TRUE(canvas->enabled());
}

TEST_F(LevelPlayScenarioTest, ThreeLevelsOfTaskGroupAndAutoCompleteSubLevelsPlayedByTouch) {
    // The test-only levels, after the shipped ones.
    const Tests::PlaceholderLevels content;
    const int first = content.LevelIndex("first_wash");
    Game::BootSettings settings;
    settings.startLevel = first + 1;
    StartServices(settings, content.root());
    if (HasFatalFailure()) return;
    WaitForGameScene();
    if (HasFatalFailure()) return;
    ASSERT_NE(cameras, nullptr) << "the game scene has its managers";
    ASSERT_NE(fx, nullptr);
    ASSERT_NE(tutorials, nullptr);

    // The first test level: one task group.
    auto* opening = RunToSubLevel<Game::TaskGroupLevel>(first, 0);
    ASSERT_NE(opening, nullptr);
    ASSERT_TRUE(opening->m_defaultCameraData);
    const Engine::Vector3 defaultView = opening->m_defaultCameraData->m_targetPosition;
    PlayTaskGroup(*opening);
    if (HasFatalFailure()) return;
    ContinueFromTheCompletePanel(first, defaultView);
    if (HasFatalFailure()) return;

    // The second: an auto-complete sub-level that wins by itself, then a task group.
    auto* breather = RunToSubLevel<Game::AutoCompleteLevel>(first + 1, 0);
    ASSERT_NE(breather, nullptr);
    EXPECT_EQ(SubLevelTypeShown(), "Sub-level type: AutoCompleteLevel");
    auto* second = RunToSubLevel<Game::TaskGroupLevel>(first + 1, 1);
    ASSERT_NE(second, nullptr);
    PlayTaskGroup(*second);
    if (HasFatalFailure()) return;
    ContinueFromTheCompletePanel(first + 1, defaultView);
    if (HasFatalFailure()) return;

    // The third mixes them: a task group, then two auto-completes.
    auto* third = RunToSubLevel<Game::TaskGroupLevel>(first + 2, 0);
    ASSERT_NE(third, nullptr);
    PlayTaskGroup(*third);
    if (HasFatalFailure()) return;
    ASSERT_NE(RunToSubLevel<Game::AutoCompleteLevel>(first + 2, 1), nullptr);
    ASSERT_NE(RunToSubLevel<Game::AutoCompleteLevel>(first + 2, 2), nullptr);
    ContinueFromTheCompletePanel(first + 2, defaultView);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(FramesUntil([&] { return State() == "SubLevelStart" && LevelIndex() == first + 3; }))
        << "the next level (a repeat of a shipped one) starts";

    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u) << LogText();
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u) << LogText();
}

}  // namespace
}  // namespace Tests::LevelPlayScenario
