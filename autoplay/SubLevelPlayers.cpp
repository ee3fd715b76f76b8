/*
 * Chooses a player by the sub-level's runtime type, so a class derived from a listed kind gets
 * that kind's player.
 */
#include "autoplay/SubLevelPlayers.h"

#include "autoplay/AutoCompletePlayer.h"
#include "autoplay/CleaningPlayer.h"
#include "autoplay/TaskGroupPlayer.h"
#include "level_play/AutoCompleteLevel.h"
#include "level_play/TaskGroupLevel.h"
#include "minigames/painting/DrawingLevel.h"

namespace Game {

std::unique_ptr<ISubLevelPlayer> SubLevelPlayers::For(LevelInfo<>& level) {
    // The first match wins, so the order of these tests matters for any class that fits more than
    // one.
    if (auto* cleaning = dynamic_cast<DrawingLevel*>(&level)) return std::make_unique<CleaningPlayer>(*cleaning);
    if (auto* steps = dynamic_cast<TaskGroupLevel*>(&level)) return std::make_unique<TaskGroupPlayer>(*steps);
    if (dynamic_cast<AutoCompleteLevel*>(&level)) return std::make_unique<AutoCompletePlayer>();
    return nullptr;
}

}  // namespace Game
