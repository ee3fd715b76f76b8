#pragma once

namespace Game {

// How this run wants the boot and the flow to behave, from the command line; bound in the project
// container. Without one the boot runs as authored. It lives with the flow, below the boot, because the
// flow's start-level option reads it too.
struct BootSettings {
    // Tools and tests go straight to the loading screen.
    bool skipSplash = false;
    // Tools and tests start playing without waiting on the start menu.
    bool skipMenu = false;
    // Developers and tests start at this level number (1-based) instead of the saved one; 0 keeps the
    // saved progress.
    int startLevel = 0;
    // Developers and tests see the game scene's debug level controls from the start.
    bool showDebugControls = false;
};

}  // namespace Game
