#pragma once

#include <memory>

#include "engine/core/Subscription.h"
#include "game_flow/BaseGameState.h"

namespace Zarvo::Meta::Core {
class ModulesController;
class UIManager;
}

namespace Game {

class ILevelExit;
class ILevelResult;
class IResultArgsFactory;
class IStateComplete;
class LevelLoader;
class LevelResultTracker;

// A won level: counts it in the progress and saves, reports it to the user-acquisition tracker,
// preloads the next level, swaps the HUD for the result screen (stars, accuracy, coins; the plain
// complete panel when no result screen is installed), then waits to be told to go on, play the level
// again, or go back to the menu. Leaving the result screen is the go-on. Whichever comes first decides; the complete panel is closed
// before the graph moves on, so it never stays over what follows.
class LevelCompleteState : public BaseGameState {
protected:
    void InjectFields(Engine::DiContainer& container) override;
    void OnEnter() override;
    void OnExit() override;

private:
    void OnReturnToMenu();
    void OnLevelRestart();
    void OnStateComplete();
    // Hides the complete panel, then sets `trigger`; nothing once a way out was chosen.
    void Leave(const char* trigger);
    // Fills the progress's result slot and shows the result screen; false when there is none.
    bool ShowResultScreen(int completedLevelIndex);
    void OnResultScreenShowed(bool isShowed);

    std::shared_ptr<Zarvo::Meta::Core::UIManager> m_uiManager;
    std::shared_ptr<LevelLoader> m_levelLoader;
    std::shared_ptr<ILevelExit> m_levelExit;
    std::shared_ptr<ILevelResult> m_levelResult;
    std::shared_ptr<IStateComplete> m_stateComplete;
    std::shared_ptr<Zarvo::Meta::Core::ModulesController> m_modulesController;
    std::shared_ptr<IResultArgsFactory> m_resultArgsFactory;
    std::shared_ptr<LevelResultTracker> m_resultTracker;
    Engine::Subscription m_resultScreenShowed;
    bool m_resultScreenShown = false;
    bool m_isLeaving = false;
    bool m_endedUnderFade = false;  // the level's last sub-level put the fade up
};

}  // namespace Game
