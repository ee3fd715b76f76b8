#pragma once

#include <memory>

#include "game_flow/BaseGameState.h"
#include "game_flow/ILoadingState.h"

namespace Zarvo::Meta::Audio {
class IAudioManager;
}

namespace Game {

class ILevelPreLoader;
class LevelLoader;

// Where the flow starts: preloads the current level's first sub-level (when preloading is on) and
// moves on once it is loaded. Complete, for the boot's loading screen, once the state has been left;
// leaving it the first time starts the game's music.
class LoadingState : public BaseGameState, public ILoadingState {
public:
    bool IsComplete() const override { return m_isComplete; }

protected:
    void InjectFields(Engine::DiContainer& container) override;
    void OnEnter() override;
    void OnExit() override;

private:
    void OnPreLoadLevelComplete();

    std::shared_ptr<LevelLoader> m_levelLoader;
    std::shared_ptr<ILevelPreLoader> m_levelPreLoader;
    std::shared_ptr<Zarvo::Meta::Audio::IAudioManager> m_audioManager;
    bool m_isComplete = false;
};

}  // namespace Game
