#pragma once

namespace Game {

// Raises an error with the message "Test crash" on the next frame, outside the caller's call, so it
// goes uncaught to the engine's error log (and whatever error reporting listens there) while the game
// goes on. Does nothing without a running frame loop.
void RaiseTestCrash();

}  // namespace Game
