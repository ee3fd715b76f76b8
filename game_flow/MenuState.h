#pragma once

#include <memory>

#include "game_flow/BaseGameState.h"

namespace Game {

class IStateComplete;

// The start menu: passes straight on when the menu is switched off, otherwise waits for the start
// signal. It opens no panel of its own.
class MenuState : public BaseGameState {
protected:
    void InjectFields(Engine::DiContainer& container) override;
    void OnEnter() override;
    void OnExit() override;

private:
    void OnStateComplete();

    std::shared_ptr<IStateComplete> m_stateComplete;
};

}  // namespace Game
