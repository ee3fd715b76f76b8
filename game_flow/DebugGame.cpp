/*
 * Connects the developer options to the level progress and the level-result hub. The constructor
 * fills two option groups with callbacks into this object, and AddTo lists them. Inject supplies
 * what the callbacks act on and starts a routine that compares the level number once a frame. It
 * has to run before win, fail or restart is used, as these go straight to the hub.
 */
#include "game_flow/DebugGame.h"

#include "engine/runtime/Application.h"
#include "engine/di/DiContainer.h"
#include "engine/routine/RoutineScheduler.h"
#include "game_flow/DataModel.h"
#include "game_flow/ILevelResult.h"
#include "game_flow/TestCrash.h"

namespace Zarvo::Meta::GameCore {

DebugGame::DebugGame() {
    m_gameOptions.Property<int>("LevelNumber", [this] { return LevelNumber(); })
        .Operation("CompleteLevel", [this] { CompleteLevel(); })
        .Operation("FailLevel", [this] { FailLevel(); })
        .Operation("RestartLevel", [this] { RestartLevel(); });
    m_toolsOptions.Operation("TestCrash", [this] { TestCrash(); });
}

// The routine works on this object's members, so it must not outlive them.
DebugGame::~DebugGame() {
    if (Engine::RoutineScheduler* scheduler = Engine::Application::Routines()) scheduler->Stop(m_watch);
}

void DebugGame::Inject(Engine::DiContainer& container) {
    GameData = container.Resolve<DataModel>();
    LevelResult = container.Resolve<Game::ILevelResult>();
    // Taken before the watch starts, so the number found at injection raises no change event.
    m_lastLevelNumberValue = LevelNumber();
    if (Engine::RoutineScheduler* scheduler = Engine::Application::Routines()) {
        // Injecting again replaces the watch instead of leaving two running.
        scheduler->Stop(m_watch);
        m_watch = scheduler->Start(WatchLevelNumber());
    }
}

void DebugGame::AddTo(Engine::DebugOptions& options) {
    m_gameRegistration = options.Register(GameCategory, m_gameOptions);
    m_toolsRegistration = options.Register(ToolsCategory, m_toolsOptions);
}

// Polled rather than observed: loading the progress replaces the record, and with it its observables.
Engine::Routine DebugGame::WatchLevelNumber() {
    for (;;) {
        co_await Engine::NextFrame{};
        CheckLevelNumber();
    }
}

void DebugGame::CheckLevelNumber() {
    const int number = LevelNumber();
    if (number == m_lastLevelNumberValue) return;
    // Stored before the event goes out, so a handler that calls this check again finds no
    // difference.
    m_lastLevelNumberValue = number;
    PropertyChanged().Invoke("LevelNumber");
}

// Index 4 gives level 5; 0 means that no progress is loaded.
int DebugGame::LevelNumber() const {
    return GameData && GameData->HasData() ? GameData->Data().CurrentLevelIndex.Value() + 1 : 0;
}

void DebugGame::CompleteLevel() { LevelResult->OnLevelComplete(); }

void DebugGame::FailLevel() { LevelResult->OnLevelFail(); }

void DebugGame::RestartLevel() { LevelResult->OnLevelRestart(); }

void DebugGame::TestCrash() { Game::RaiseTestCrash(); }

}  // namespace Zarvo::Meta::GameCore
