#pragma once

#include <memory>

#include "services/remote_config/RemoteConfig.h"

namespace Engine {
class DiContainer;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Game {
class LevelsConfig;
class LevelsConfigAddressable;
}  // namespace Game

namespace Zarvo::Meta::GameCore {

// The game flow's settings, authored as a configuration asset: what the flow does around each level,
// and the level catalogue with its asset table. None of its own fields is tuned remotely (the
// catalogue's are).
class GameCoreConfig : public Game::RemoteConfig {
public:
    static void Reflect(Engine::TypeBuilder<GameCoreConfig>& builder);

    GameCoreConfig();
    ~GameCoreConfig() override;
    GameCoreConfig(const GameCoreConfig&);
    GameCoreConfig& operator=(const GameCoreConfig&);

    // Throws std::logic_error naming this asset when the reference was not authored.
    Game::LevelsConfig& LevelsConfig() const;
    Game::LevelsConfigAddressable& LevelsConfigAddressable() const;

    // Injection: wires the catalogue, which wires its repetition strategy.
    void Inject(Engine::DiContainer& container) override { Init(container); }
    void Init(Engine::DiContainer& container);

    // Unload the shown sub-level before the complete panel opens.
    bool UnloadLevelBeforeResult = false;
    // Preload the current level's first sub-level while loading, and the next level's at level completion.
    bool LevelPreLoads = true;
    // The flow waits in the menu state for the start signal.
    bool ShowMenu = true;
    // A level ends on the result screen (stars, accuracy, coins) when one is installed; otherwise, or
    // with this off, on the plain complete panel.
    bool ShowResultScreen = true;
    // Restarts allowed per level.
    int Restarts = 0;

    std::shared_ptr<Game::LevelsConfig> m_levelsConfig;
    std::shared_ptr<Game::LevelsConfigAddressable> m_levelsConfigAddressable;
};

}  // namespace Zarvo::Meta::GameCore
