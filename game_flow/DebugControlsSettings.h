#pragma once

namespace Game {

// Whether the game scene's debug level controls (win, fail, next, the level labels) show at start.
// Players never see them; developers ask for them at launch or switch them in the debug options.
struct DebugControlsSettings {
    bool shown = false;
};

}  // namespace Game
