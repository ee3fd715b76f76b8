#pragma once

#include <cstdint>

#include "engine/core/Observable.h"
#include "meta/model/RecordFields.h"

namespace Zarvo::Meta::GameCore {

// The player's level progress, stored as a whole by the game-core data model. Everything starts at 0:
// a first run has played no level yet.
class Data {
public:
    // Failed sub-level attempts in the current level; back to 0 once the level is won.
    std::int32_t AttemptsCount = 0;
    // 1-based number of the level being played; 0 until the first level has started.
    std::int32_t CurrentLevelNumber = 0;
    // 0-based index of the level to play next or being played: the catalogue's key. Once a level is
    // completed it counts it, so a restarted program resumes at the level after the last one won.
    Engine::Observable<std::int32_t> CurrentLevelIndex{0};
    // 0-based index of the current sub-level within the level.
    Engine::Observable<std::int32_t> CurrentSubLevel{0};

    static void DescribeFields(Core::RecordFields<Data>& fields);
};

}  // namespace Zarvo::Meta::GameCore
