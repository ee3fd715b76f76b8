#pragma once

#include <memory>

#include "game_flow/BaseGameState.h"

namespace Zarvo::Meta::Core {
class UIManager;
}

namespace Game {

class ILevelExit;
class ILevelResult;
class IStateComplete;
class LevelLoader;

// A won level: counts it in the progress and saves, reports it to the user-acquisition tracker,
// preloads the next level, swaps the HUD for the complete panel, then waits to be told to go on, play
// the level again, or go back to the menu. Whichever comes first decides; the complete panel is closed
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

    std::shared_ptr<Zarvo::Meta::Core::UIManager> m_uiManager;
    std::shared_ptr<LevelLoader> m_levelLoader;
    std::shared_ptr<ILevelExit> m_levelExit;
    std::shared_ptr<ILevelResult> m_levelResult;
    std::shared_ptr<IStateComplete> m_stateComplete;
    bool m_isLeaving = false;
    bool m_endedUnderFade = false;  // the level's last sub-level put the fade up
};

}  // namespace Game
