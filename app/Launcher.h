#pragma once

#include "app/LaunchOptions.h"

namespace Game {

// Picks the platform backend, builds the Application and runs the game until it quits (or for the
// requested number of frames). Returns the process exit status.
int Launch(const LaunchOptions& options);

}  // namespace Game
