#pragma once

namespace Game {

// The names the flow's state graph is authored with: its triggers, its two integer parameters and the
// states that tools find or enter by name.
class GameState {
public:
    GameState() = delete;

    struct StateParameters {
        // Restarts still allowed in the current level.
        const char* Restarts;
        // Sub-levels of the current level not yet completed.
        const char* SubLevels;
    };

    static constexpr const char* OnNext = "OnNext";
    static constexpr const char* ToMenu = "OnMenu";
    static constexpr const char* OnLevelFail = "OnLevelFail";
    static constexpr const char* OnLevelRestart = "OnLevelRestart";
    static constexpr const char* OnLevelComplete = "OnLevelComplete";
    static constexpr StateParameters Parameters{"restarts", "sublevels"};

    // The trigger a delay state sets when nothing else is authored.
    static constexpr const char* EndDelay = "endDelay";

    // States with fixed names.
    static constexpr const char* LevelStartState = "LevelStart";
    static constexpr const char* SubLevelStartState = "SubLevelStart";
    static constexpr const char* LevelCompleteState = "LevelComplete";
    static constexpr const char* LevelFailState = "LevelFail";
};

}  // namespace Game
