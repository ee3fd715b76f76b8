#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "autoplay/AutoplayReport.h"
#include "autoplay/PointerScript.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "game_flow/LevelInfo.h"

namespace Engine {
class Application;
class DiContainer;
class InputInjector;
}  // namespace Engine

namespace Zarvo::Meta::Core {
class UIManager;
}
namespace Zarvo::Meta::GameCore {
class DataModel;
class GameCoreConfig;
}  // namespace Zarvo::Meta::GameCore

namespace Game {

class DebugWin;
class IAutoplayShots;
class LevelLoader;
class SubLevelRun;
class TestAdCloser;

// The game's built-in tester. Once a frame (at the frame's end) it looks at the running game: the
// sub-level on screen is played by the player for its kind through touches injected into the input
// queue; the panels' buttons that move the flow on are pressed where they show. It never wins anything
// itself: a sub-level it cannot play, or does not win in time, is skipped with the debug overlay's win
// and reported. It finishes after the requested number of levels (once that level's result is taken, so
// its coins are paid and saved), or when nothing has been on screen to play for too long.
class AutoplayBot {
public:
    struct Options {
        int levels = 0;                    // levels to play; 0 plays on until the game stops
        float subLevelTimeLimit = 180.0f;  // game seconds before a sub-level is skipped
        float stallSeconds = 60.0f;        // game seconds with no sub-level and no panel to press
        bool quitWhenDone = false;         // ask the Application to quit once finished
    };
    using ResultListener = std::function<void(const SubLevelResult&)>;

    // `project` is the project-wide container, where the progress and the catalogue are bound.
    AutoplayBot(Engine::Application& application, Engine::DiContainer& project, Options options);
    ~AutoplayBot();
    AutoplayBot(const AutoplayBot&) = delete;
    AutoplayBot& operator=(const AutoplayBot&) = delete;

    // Pictures of each sub-level before its first touch and once won (players that take them); must
    // outlive the bot.
    void UseShots(IAutoplayShots& shots) { m_shots = &shots; }
    // Told of each sub-level's outcome as it is known.
    void OnResult(ResultListener listener) { m_onResult = std::move(listener); }

    // Runs frames until finished, the game quits or `maxFrames` frames ran (0: no limit); the frames run.
    std::uint64_t Play(std::uint64_t maxFrames = 0);

    // Ends the run now (when it has not ended), with `why` as the reason it stopped early.
    void Stop(std::string why);

    bool finished() const { return m_finished; }
    const AutoplayReport& report() const { return m_report; }

private:
    void OnFrameFinished();
    void Look();
    void PressContinueWhenShown(float deltaTime);
    void FollowSubLevel();
    void Record(const SubLevelResult& result);
    void Finish(std::string abortReason = {});
    std::string ShotName(const SubLevelResult& identity) const;
    SubLevelResult Identify(const LevelInfo<>& level) const;

    Engine::Application& m_app;
    Engine::DiContainer& m_project;
    Options m_options;
    std::unique_ptr<Engine::InputInjector> m_input;
    std::unique_ptr<DebugWin> m_debugWin;
    std::unique_ptr<TestAdCloser> m_adCloser;
    double m_lastRealtime = -1.0;
    PointerScript m_pointer;
    IAutoplayShots* m_shots = nullptr;
    ResultListener m_onResult;
    AutoplayReport m_report;

    Engine::Ref<LevelLoader> m_loader;
    std::shared_ptr<Zarvo::Meta::GameCore::DataModel> m_progress;
    std::shared_ptr<Zarvo::Meta::GameCore::GameCoreConfig> m_config;
    Engine::Ref<Zarvo::Meta::Core::UIManager> m_ui;  // a component of the game scene

    std::unique_ptr<SubLevelRun> m_run;
    bool m_panelCounted = false;   // the complete panel showing now was counted
    bool m_finishAfterPress = false;  // the last level's result is up: finish once it is taken
    float m_panelRetry = 0.0f;     // seconds until the continue button is pressed again
    float m_idle = 0.0f;           // seconds with nothing to play
    bool m_finished = false;
    Engine::Subscription m_frameHook;  // last: unhooks before the rest goes
};

}  // namespace Game
