#pragma once

#include <memory>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/debug/DebugOptionObject.h"
#include "engine/debug/DebugOptions.h"
#include "engine/routine/Routine.h"

namespace Engine {
class DiContainer;
}

namespace Game {
class ILevelResult;
}

namespace Zarvo::Meta::GameCore {

class DataModel;

// Developer options for the game flow: the current level number and win, fail and restart of the
// sub-level in play under "Game", a test crash under "Tools". Added to the debug options by the
// game-core module's debug hook.
class DebugGame {
public:
    static constexpr const char* GameCategory = "Game";
    static constexpr const char* ToolsCategory = "Tools";

    DebugGame();
    ~DebugGame();
    DebugGame(const DebugGame&) = delete;
    DebugGame& operator=(const DebugGame&) = delete;

    // Takes the progress and the hub, then watches the level number once a frame.
    void Inject(Engine::DiContainer& container);
    // Lists both option groups; they leave the registry with this object.
    void AddTo(Engine::DebugOptions& options);

    // CurrentLevelIndex + 1.
    int LevelNumber() const;
    void CompleteLevel();
    void FailLevel();
    void RestartLevel();
    void TestCrash();

    // Raised with "LevelNumber" when the number changed since the last frame, so the options panel
    // shows the new one.
    Engine::Event<std::string_view>& PropertyChanged() { return m_gameOptions.propertyChanged; }

    // The per-frame check, public for hosts that drive it themselves.
    void CheckLevelNumber();

    std::shared_ptr<DataModel> GameData;
    std::shared_ptr<Game::ILevelResult> LevelResult;

private:
    Engine::Routine WatchLevelNumber();

    int m_lastLevelNumberValue = 0;
    Engine::DebugOptionObject m_gameOptions{"DebugGame"};
    Engine::DebugOptionObject m_toolsOptions{"DebugGame"};
    Engine::DebugOptions::Registration m_gameRegistration;
    Engine::DebugOptions::Registration m_toolsRegistration;
    Engine::RoutineHandle m_watch;
};

}  // namespace Zarvo::Meta::GameCore
