#pragma once

#include <memory>

#include "game_flow/BaseGameState.h"

namespace Game {

class ILevelExit;
class ILevelResult;
class IStateComplete;

// After a failed sub-level: uses up one of the level's restarts and waits to be told whether to replay
// the failed sub-level, the whole level, or go back to the menu. It opens no panel of its own.
class LevelFailState : public BaseGameState {
protected:
    void InjectFields(Engine::DiContainer& container) override;
    void OnEnter() override;
    void OnExit() override;

private:
    void OnReturnToMenu();
    void OnLevelRestart();
    void OnStateComplete();

    std::shared_ptr<ILevelExit> m_levelExit;
    std::shared_ptr<ILevelResult> m_levelResult;
    std::shared_ptr<IStateComplete> m_stateComplete;
};

}  // namespace Game
