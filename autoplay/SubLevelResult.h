#pragma once

#include <string>

namespace Game {

// How one sub-level of an autoplay run ended.
struct SubLevelResult {
    enum class Outcome { WonByPlay, Skipped };

    int levelNumber = 0;    // 1 and up, as the player sees it
    int subLevelIndex = 0;  // 0 and up, within its level
    std::string subLevelId;
    std::string kind;       // the sub-level's registered type name
    Outcome outcome = Outcome::Skipped;
    double seconds = 0.0;   // game time from its first frame on screen to the outcome
    std::string reason;     // why it was skipped; empty when won by play

    bool wonByPlay() const { return outcome == Outcome::WonByPlay; }
};

}  // namespace Game
