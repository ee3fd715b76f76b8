#pragma once

namespace Game {

// How this run wants the boot to behave, from the command line; bound in the project container. Without
// one the boot runs as authored.
struct BootSettings {
    // Tools and tests go straight to the loading screen.
    bool skipSplash = false;
};

}  // namespace Game
