#pragma once

#include <string>
#include <vector>

#include "game_flow/RepeatLevelsConfig.h"

namespace Game {

// Past the catalogue, levels come in the order of a queue of level ids, which cycles. The queue alone
// decides: an id may appear several times, and RepeatLevel is not consulted.
//
// Remote key "repeat_levels_config": the queue, as a JSON array of strings.
class RepeatQueueLevelsConfig : public RepeatLevelsConfig {
public:
    static void Reflect(Engine::TypeBuilder<RepeatQueueLevelsConfig>& builder);

    const RemoteFieldTable& RemoteFields() const override;

    // The first level whose LevelId is the queue's id at k modulo its length. Throws
    // RepeatLevelNotFoundError for an empty queue or an id no level carries.
    const LevelsConfig::LevelConfig& GetRepeatLevel(int level,
                                                    const std::vector<LevelsConfig::LevelConfig>& levels) override;

    std::vector<std::string> RepeatLevelIDs;
};

}  // namespace Game
