/*
 * Maps a level index past the catalogue to a queued id by modulo, then searches the catalogue for
 * that id. The queue can be replaced remotely, so an empty queue and an unknown id are both
 * checked at lookup time.
 */
#include "game_flow/RepeatQueueLevelsConfig.h"

#include "engine/reflect/TypeBuilder.h"
#include "game_flow/RepeatLevelNotFoundError.h"
#include "services/remote_config/RemoteConfigExtensions.h"
#include "services/remote_config/RemoteFieldTable.h"

namespace Game {

void RepeatQueueLevelsConfig::Reflect(Engine::TypeBuilder<RepeatQueueLevelsConfig>& builder) {
    builder.Base<RepeatLevelsConfig>().Field("RepeatLevelIDs", &RepeatQueueLevelsConfig::RepeatLevelIDs);
}

const RemoteFieldTable& RepeatQueueLevelsConfig::RemoteFields() const {
    static const RemoteFieldTable table =
        RemoteFieldTable().JsonField("RepeatLevelIDs", &RepeatQueueLevelsConfig::RepeatLevelIDs, "repeat_levels_config");
    return table;
}

const LevelsConfig::LevelConfig& RepeatQueueLevelsConfig::GetRepeatLevel(
    int level, const std::vector<LevelsConfig::LevelConfig>& levels) {
    const std::string where = RemoteConfigExtensions::DescribeAsset(*this) + ": no level for index " + std::to_string(level);
    // Must come before the modulo below, which would divide by zero on an empty queue.
    if (RepeatLevelIDs.empty()) throw RepeatLevelNotFoundError(where + ": the queue RepeatLevelIDs is empty");
    // Both sides are made signed first: the size is unsigned, and a level below it would wrap to a
    // huge value instead of going negative.
    const long long played = static_cast<long long>(level) - static_cast<long long>(levels.size());
    if (played < 0) throw std::out_of_range(where + ": the index is inside the catalogue, not past it");
    // With 10 levels and a queue of 3, level 14 gives 4 played, and 4 % 3 = 1 picks the second id.
    const std::string& id = RepeatLevelIDs[static_cast<std::size_t>(played) % RepeatLevelIDs.size()];
    for (const LevelsConfig::LevelConfig& config : levels) {
        // The reference points into the caller's list and lasts only as long as that element.
        if (config.LevelId == id) return config;
    }
    throw RepeatLevelNotFoundError(where + ": no level of the catalogue has the queued LevelId '" + id + "'");
}

}  // namespace Game

ENGINE_ASSET(Game::RepeatQueueLevelsConfig)
