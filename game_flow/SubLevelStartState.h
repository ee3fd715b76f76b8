#pragma once

#include <memory>
#include <string>

#include "game_flow/BaseGameState.h"

namespace Zarvo::Meta::Core {
class UIManager;
}

namespace Game {

class ILevelPreLoader;
class ILevelResult;
class LevelLoader;

// One sub-level being played: opens the HUD, shows the sub-level (preloading it first when the loader
// does not hold it yet), takes away the fade that covered the change, and waits for the sub-level to be
// won or failed.
class SubLevelStartState : public BaseGameState {
protected:
    void InjectFields(Engine::DiContainer& container) override;
    void OnEnter() override;
    void OnExit() override;

private:
    void LoadLevel();
    void OnPreLoadLevelComplete();
    void ShowLevel(const std::string& levelId);
    void OnLoaded();
    void OnLevelComplete();
    void OnLevelFail();
    void OnLevelWon();

    std::shared_ptr<Zarvo::Meta::Core::UIManager> m_uiManager;
    std::shared_ptr<LevelLoader> m_levelLoader;
    std::shared_ptr<ILevelResult> m_levelResult;
    std::shared_ptr<ILevelPreLoader> m_levelPreLoader;
};

}  // namespace Game
