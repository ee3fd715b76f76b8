#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/GameServices.h"
#include "game_flow/BootSettings.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Math.h"
#include "engine/runtime/EngineSystems.h"
#include "engine/core/Ref.h"
#include "game_flow/LevelInfo.h"
#include "support/EngineFixture.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace Engine {
class Animator;
class Scene;
}  // namespace Engine

namespace Zarvo::Meta::Core {
class UIManager;
}  // namespace Zarvo::Meta::Core

namespace Zarvo::Meta::GameCore {
class DataModel;
class GameCoreConfig;
}  // namespace Zarvo::Meta::GameCore

namespace Game {
class DebugController;
class FxManager;
class ICameraManager;
class LevelLoader;
class TutorialManager;
}  // namespace Game

namespace Tests {

// The shipped game, headless, in this process: the real boot over a content folder and a fresh data
// folder, the engine's systems and debug options, and the game scene's parts once it has loaded. Tests
// start it with the boot settings they want and wait for the parts they use.
class ShippedGameFixture : public EngineFixture {
protected:
    ShippedGameFixture();
    // The game before the engine: its teardown still reaches the scenes and systems.
    void TearDown() override;

    // Builds the game over `contentDir` and the data folder and starts it; the splash is always skipped.
    // `beforeStart` runs on the services before they start (extra installers and the like). Fails the
    // test fatally when the content does not start.
    void StartServices(Game::BootSettings settings, const std::string& contentDir = ODDJOBS_CONTENT_DIR,
                       const std::function<void(Game::GameServices&)>& beforeStart = {});
    // Frames until the game scene has what GameSceneReady asks for; fails the test fatally otherwise.
    void WaitForGameScene();
    // Both, as most tests start the game.
    void StartGame(Game::BootSettings settings = {});
    // The same, starting at the level at `index` (0-based) instead of the saved one.
    void StartGameAt(int index, Game::BootSettings settings = {});

    // Ends the program, engine and all, and builds a new engine over the same data folder; the game
    // itself is started again by the test.
    void RestartEngine();

    // Whether the game scene has what the test needs; the flow graph and the level loader by default.
    virtual bool GameSceneReady() const;

    bool FramesUntil(const std::function<bool()>& done, int limit = 600);

    // The flow graph's current state; empty before the game scene is found.
    std::string State() const;
    int LevelIndex() const;
    int SubLevel() const;
    // Everything logged so far, a line per entry, for failure messages.
    std::string LogText() const;

    // Where a UI element shows on screen, as the built-in bot aims at it.
    static Engine::Vector2 ScreenPointOf(const Engine::GameObject& element);
    // A finger tap on a UI element through the input queue: down one frame, up the next.
    void Tap(const Engine::GameObject& element);

    // Frames until sub-level `subLevel` of the level at `index` is on screen, being played, and is not the
    // one the previous call returned. Null, with a failure, when it never shows or is another kind.
    template <class Level = Game::LevelInfo<>>
    Level* RunToSubLevel(int index, int subLevel) {
        Game::LevelInfo<>* shown = RunToNextSubLevel(index, subLevel);
        if (!shown) return nullptr;
        auto* level = dynamic_cast<Level*>(shown);
        EXPECT_NE(level, nullptr) << "sub-level " << subLevel << " of level " << index + 1 << " is another kind";
        return level;
    }

    // The shipped game opens on its start menu and waits for a tap; scenarios about play go straight in
    // unless they set this before starting (or switch the setting on themselves).
    bool showMenu = false;
    // Likewise, levels end on the plain complete panel unless a scenario asks for the result screen.
    bool showResultScreen = false;
    // Interstitials pause the game until someone closes them, so the fixtures switch them off (the stored
    // "no_ads" flag) unless a test is about ads.
    bool showAds = false;

    std::unique_ptr<Engine::EngineSystems> systems;
    PrefsTests::TempDir data;
    Engine::LogCapture log;
    std::unique_ptr<Game::GameServices> services;
    std::shared_ptr<Zarvo::Meta::GameCore::GameCoreConfig> config;
    std::shared_ptr<Zarvo::Meta::GameCore::DataModel> progress;

    // The game scene's parts; each stays null until found.
    Engine::Scene* gameScene = nullptr;
    Engine::GameObject* managers = nullptr;  // the "Managers" object
    Engine::Animator* graph = nullptr;       // the flow's state graph on "GameManager"
    Game::LevelLoader* loader = nullptr;     // on "Levels"
    Game::DebugController* overlay = nullptr;  // on "DebugOverlay"
    Game::FxManager* fx = nullptr;
    Game::TutorialManager* tutorials = nullptr;
    std::shared_ptr<Zarvo::Meta::Core::UIManager> ui;
    std::shared_ptr<Game::ICameraManager> cameras;

private:
    bool FindGameScene();
    void ForgetGameScene();
    Game::LevelInfo<>* RunToNextSubLevel(int index, int subLevel);

    Engine::Ref<Game::LevelInfo<>> m_lastLevel;
};

}  // namespace Tests
