#pragma once

#include <string>

namespace Game {

// How one sub-level of an autoplay run ended.
struct SubLevelResult {
    // CompletedByItself: it was won while the bot's finger never pressed on it, so its win says nothing
    // about whether it can be played by touch.
    enum class Outcome { WonByPlay, CompletedByItself, Skipped };

    int levelNumber = 0;    // 1 and up, as the player sees it
    int subLevelIndex = 0;  // 0 and up, within its level
    std::string subLevelId;
    std::string kind;       // the sub-level's registered type name
    Outcome outcome = Outcome::Skipped;
    double seconds = 0.0;   // game time from its first frame on screen to the outcome
    std::string reason;     // why it was skipped; empty when won

    bool wonByPlay() const { return outcome == Outcome::WonByPlay; }
    bool skipped() const { return outcome == Outcome::Skipped; }
};

}  // namespace Game
