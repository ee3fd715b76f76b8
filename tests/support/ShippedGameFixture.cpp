/*
 * Boots the game services on a headless application and steps frames by hand until the state a
 * test needs is reached. StartServices comes first, since it fills services, config and progress;
 * WaitForGameScene then polls FindGameScene, which fills the scene pointers that State,
 * RunToNextSubLevel and the tests read. Waiting is counted in frames, not time, through
 * FramesUntil. Input goes through the headless platform's queue and takes effect as frames run.
 */
#include "support/ShippedGameFixture.h"

#include "engine/prefs/SqlitePrefs.h"

#include <optional>

#include "autoplay/ScreenLocator.h"
#include "engine/anim/Animator.h"
#include "engine/di/DiContainer.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SceneContextRegistry.h"
#include "engine/input/InputEvent.h"
#include "engine/reflect/ContentError.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/prefab/SceneManager.h"
#include "game_flow/DataModel.h"
#include "game_flow/DebugController.h"
#include "game_flow/GameCoreConfig.h"
#include "game_flow/LevelLoader.h"
#include "game_flow/LevelsConfig.h"
#include "level_play/FxManager.h"
#include "level_play/ICameraManager.h"
#include "level_play/TutorialManager.h"
#include "meta/ui/UIManager.h"

namespace Tests {

namespace GameCore = Zarvo::Meta::GameCore;
namespace Core = Zarvo::Meta::Core;

ShippedGameFixture::ShippedGameFixture()
    : systems(std::make_unique<Engine::EngineSystems>(*app, Engine::EngineSystems::Options{true})) {}

void ShippedGameFixture::TearDown() {
    services.reset();
    systems.reset();
    EngineFixture::TearDown();
}

void ShippedGameFixture::StartServices(Game::BootSettings settings, const std::string& contentDir,
                                       const std::function<void(Game::GameServices&)>& beforeStart) {
    settings.skipSplash = true;
    // The flag is stored before the services are built over the same data folder.
    if (!showAds) Engine::SqlitePrefs::Open(data.path().string())->SetInt("no_ads", 1);
    services = std::make_unique<Game::GameServices>(*app, contentDir, data.path().string(), settings);
    services->UseDebugOptions(systems->debugOptions());
    if (beforeStart) beforeStart(*services);
    Engine::ContentErrors errors;
    // A failed assertion returns from this function alone, leaving config and progress unresolved,
    // so callers have to check HasFatalFailure before going on.
    ASSERT_TRUE(services->Start(errors)) << errors.ToString();
    config = services->project().container().Resolve<GameCore::GameCoreConfig>();
    progress = services->project().container().Resolve<GameCore::DataModel>();
    config->ShowMenu = showMenu;
    config->ShowResultScreen = showResultScreen;
}

void ShippedGameFixture::WaitForGameScene() {
    ASSERT_TRUE(FramesUntil([&] { return FindGameScene(); }, 1200)) << "the game scene never loaded:\n" << LogText();
}

void ShippedGameFixture::StartGame(Game::BootSettings settings) {
    StartServices(settings);
    // Without this check the wait would run on services that did not start.
    if (HasFatalFailure()) return;
    WaitForGameScene();
}

void ShippedGameFixture::StartGameAt(int index, Game::BootSettings settings) {
    // startLevel counts from 1 while index counts from 0, so index 0 is passed as 1.
    settings.startLevel = index + 1;
    StartGame(settings);
}

void ShippedGameFixture::RestartEngine() {
    services.reset();
    systems.reset();
    app.reset();
    // The scene belonged to the application just destroyed, and the new one gets no "Test" scene,
    // so Create cannot be used after a restart.
    scene = nullptr;
    auto platform = std::make_unique<Engine::HeadlessPlatform>();
    headless = platform.get();
    app = std::make_unique<Engine::Application>(std::move(platform));
    systems = std::make_unique<Engine::EngineSystems>(*app, Engine::EngineSystems::Options{true});
    ForgetGameScene();
}

bool ShippedGameFixture::GameSceneReady() const { return graph && loader; }

// Runs once per polled frame and may fill some fields before returning false, so the parts are
// complete only after it returns true. Objects that are looked up but not required, such as the
// overlay, may stay null even then.
bool ShippedGameFixture::FindGameScene() {
    gameScene = services->scenes().GetSceneByName("Game");
    if (!gameScene) return false;
    Engine::GameObject* manager = gameScene->Find("GameManager");
    Engine::GameObject* levels = gameScene->Find("Levels");
    if (!manager || !levels) return false;
    graph = manager->GetComponent<Engine::Animator>();
    loader = levels->GetComponent<Game::LevelLoader>();
    Engine::GameObject* debug = gameScene->Find("DebugOverlay");
    overlay = debug ? debug->GetComponent<Game::DebugController>() : nullptr;
    managers = gameScene->Find("Managers");
    fx = managers ? managers->GetComponentInChildren<Game::FxManager>(true) : nullptr;
    tutorials = managers ? managers->GetComponentInChildren<Game::TutorialManager>(true) : nullptr;
    Engine::DiContainer* container = Engine::SceneContextRegistry::ContainerFor(*gameScene);
    if (!container) return false;
    ui = container->Resolve<Core::UIManager>();
    cameras = container->TryResolve<Game::ICameraManager>();
    // Asked last, when the fields are filled in, so an override can demand further parts and keep
    // the polling going until they appear.
    return GameSceneReady();
}

// The raw pointers lead into the world that was torn down. Clearing m_lastLevel also lets the
// first level after a restart count as new.
void ShippedGameFixture::ForgetGameScene() {
    gameScene = nullptr;
    managers = nullptr;
    graph = nullptr;
    loader = nullptr;
    overlay = nullptr;
    fx = nullptr;
    tutorials = nullptr;
    ui.reset();
    cameras.reset();
    m_lastLevel = nullptr;
}

// The condition is tested before each frame, so one that already holds costs no frame. The last
// test sees the effect of the final frame: a limit of 2 runs at most two frames and three tests.
bool ShippedGameFixture::FramesUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (done()) return true;
        app->Frame();
    }
    return done();
}

std::string ShippedGameFixture::State() const { return graph ? graph->GetCurrentStateName() : ""; }
int ShippedGameFixture::LevelIndex() const { return progress->Data().CurrentLevelIndex.Value(); }
int ShippedGameFixture::SubLevel() const { return progress->Data().CurrentSubLevel.Value(); }

std::string ShippedGameFixture::LogText() const {
    std::string text;
    for (const Engine::LogEntry& entry : log.entries()) text += entry.text + "\n";
    return text;
}

Engine::Vector2 ShippedGameFixture::ScreenPointOf(const Engine::GameObject& element) {
    const std::optional<Engine::Vector2> at = Game::ScreenLocator::CentreOf(element);
    // This failure does not stop the test: the point falls back to (0, 0), and Tap would still
    // press there.
    EXPECT_TRUE(at) << element.name() << " is not a UI element";
    return at.value_or(Engine::Vector2(0.0f));
}

void ShippedGameFixture::Tap(const Engine::GameObject& element) {
    // The point is taken once, so press and release land on the same spot even if the element
    // moves during the first frame.
    const Engine::Vector2 at = ScreenPointOf(element);
    headless->Enqueue(Engine::InputEvent::PointerDown(at));
    app->Frame();
    headless->Enqueue(Engine::InputEvent::PointerUp(at));
    app->Frame();
}

Game::LevelInfo<>* ShippedGameFixture::RunToNextSubLevel(int index, int subLevel) {
    const std::string id = config->LevelsConfig().GetLevelConfig(index).SubLevels.at(subLevel).SubLevelId;
    // The progress moves on at the win, before the next sub-level replaces the one just won.
    const bool shown = FramesUntil([&] {
        // Progress and current level must agree. After a win the progress may already name the
        // next sub-level while the old object is still current, so comparing with m_lastLevel
        // keeps the won one from being returned again. The null test comes first because
        // m_lastLevel is itself null before the first call.
        return State() == "SubLevelStart" && loader->IsLevelShowed() && loader->HasLevel(id) &&
               SubLevel() == subLevel && LevelIndex() == index && loader->CurrentLevel() &&
               loader->CurrentLevel() != m_lastLevel.Get();
    });
    if (!shown) {
        ADD_FAILURE() << "sub-level '" << id << "' (" << subLevel << " of level " << index + 1
                      << ") never showed; state " << State() << "\n"
                      << LogText();
        return nullptr;
    }
    // Remembered for the next call, which waits for a different object, so asking twice in a row
    // for the same sub-level succeeds only once it has been replaced.
    m_lastLevel = loader->CurrentLevel();
    return m_lastLevel.Get();
}

}  // namespace Tests
