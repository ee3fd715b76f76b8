#pragma once

#include <vector>

#include "game_flow/LevelsConfig.h"
#include "services/remote_config/RemoteConfig.h"

namespace Engine {
class DiContainer;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Game {

// How levels past the catalogue are chosen. k = level - levels.size() counts the levels already
// played past the catalogue (0 for the first repeated one).
class RepeatLevelsConfig : public RemoteConfig {
public:
    static void Reflect(Engine::TypeBuilder<RepeatLevelsConfig>& builder);

    // `levels` is the authored list; `level` is at least its size. Throws RepeatLevelNotFoundError
    // when the rules give no level.
    virtual const LevelsConfig::LevelConfig& GetRepeatLevel(int level,
                                                            const std::vector<LevelsConfig::LevelConfig>& levels) = 0;

    // Injection: applies the remote values bound in the container, then runs Init.
    void Inject(Engine::DiContainer& container) override;
    virtual void Init(Engine::DiContainer& container);
};

}  // namespace Game
