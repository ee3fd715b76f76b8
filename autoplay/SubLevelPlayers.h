#pragma once

#include <memory>

#include "game_flow/LevelInfo.h"

namespace Game {

class ISubLevelPlayer;

// The player for a sub-level's kind; null for a kind the bot cannot play.
class SubLevelPlayers {
public:
    static std::unique_ptr<ISubLevelPlayer> For(LevelInfo<>& level);
};

}  // namespace Game
