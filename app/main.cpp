/*
 * Parses the command line, then hands the filled options to Launch.
 */
#include "app/LaunchOptions.h"
#include "app/Launcher.h"

int main(int argc, char** argv) {
    Game::LaunchOptions options;
    if (auto exitCode = Game::ParseCommandLine(argc, argv, options)) return *exitCode;
    return Game::Launch(options);
}
