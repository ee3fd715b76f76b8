#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "game_flow/RepeatLevelsConfig.h"

namespace Game {

// Past the catalogue, levels come in shuffled rounds: each round is a fresh permutation of the
// repeat-marked levels, appended as far as the asked index needs. Within one run an index always gives
// the same level; the rounds are dealt anew when the strategy is injected at start-up.
class RepeatRandomLevelsConfig : public RepeatLevelsConfig {
public:
    static void Reflect(Engine::TypeBuilder<RepeatRandomLevelsConfig>& builder);

    // Entry k of the rounds dealt so far, dealing more first when needed. Throws
    // RepeatLevelNotFoundError when no level is marked for repetition.
    const LevelsConfig::LevelConfig& GetRepeatLevel(int level,
                                                    const std::vector<LevelsConfig::LevelConfig>& levels) override;

    // Forgets the rounds dealt so far.
    void Init(Engine::DiContainer& container) override;

    const std::deque<LevelsConfig::LevelConfig>& RandomLevels() const { return m_randomLevels; }

private:
    // A deque, so the records handed out stay where they are while later rounds are appended.
    std::deque<LevelsConfig::LevelConfig> m_randomLevels;
};

}  // namespace Game
