#pragma once

#include <cstdint>
#include <optional>
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Game {

// What the command line asked for.
struct LaunchOptions {
    bool headless = false;
    bool noSplash = false;                // --no-splash: the boot skips its splash (tools and tests)
    bool noMenu = false;                  // --no-menu: the flow passes the start menu by (tools and tests)
    bool debugControls = false;           // --debug-controls: the level's debug controls show from the start
    bool verbose = false;                 // --verbose: debug lines reach the console too
    std::optional<std::uint64_t> frames;  // run this many frames, then exit 0
    float fps = 60.0f;                    // fixed step of the frame loop
    std::uint32_t seed = 0;
    int level = 0;                        // --level N: start at level number N; 0 keeps the saved progress
    std::string dataDir;                  // resolved: the flag, or the user's data folder
    std::optional<std::pair<int, int>> screen;                // --screen WxH: pixels
    std::optional<std::pair<int, int>> window;                // --window WxH: points (default 540x960)
    bool vsync = true;                    // --no-vsync: the loop paces itself to --fps instead
    std::optional<std::array<float, 4>> safeArea;             // --safe-area x,y,w,h: pixels
    bool checkContent = false;            // load every asset, report the problems, exit
    std::string contentDir;               // resolved: the flag, or the repository's content folder
    std::string screenshot;               // --screenshot FILE: the last frame as PNG (offscreen or the window)
    std::string remoteConfig;             // --remote-config FILE: a JSON object of remote keys and values
    bool autoplay = false;                // --autoplay: the built-in bot plays through injected touches
    int autoplayLevels = 0;               // --levels K (with --autoplay): play K levels, then exit; 0: no limit
    std::string autoplayShots;            // --autoplay-shots DIR: pictures of each cleaning sub-level
    bool offline = false;                 // --offline: play as without network (no geo lookup, no probe)
    std::optional<std::string> geoEndpoint;  // --geo-endpoint URL: where the geo-IP lookup goes
    std::optional<std::string> probeUrl;     // --probe-url URL: the connectivity probe page
};

// The exit status of a command line that cannot be used (the usual status of a usage error).
inline constexpr int kExitUsage = 2;

// Parses argv. On --help or --version it prints them and returns 0; on a bad argument it prints one
// line on stderr naming the option at fault and pointing at --help, and returns kExitUsage; otherwise
// it fills `out` and returns nullopt.
std::optional<int> ParseCommandLine(int argc, const char* const* argv, LaunchOptions& out);

// The smallest and largest side of the game window, in points.
inline constexpr int kMinWindowSide = 64;
inline constexpr int kMaxWindowSide = 16384;

// "540x960" (either case of x): the window's width and height in points, each a whole number from
// kMinWindowSide to kMaxWindowSide. On failure, nullopt and, when `error` is given, a sentence naming
// the text and what was expected.
std::optional<std::pair<int, int>> ParseWindowSize(std::string_view text, std::string* error = nullptr);

// The folder saved data goes to when --data-dir is not given: $XDG_DATA_HOME/oddjobs when that is an
// absolute path, else ~/.local/share/oddjobs.
std::string DefaultDataDir();

// The content folder used when --content-dir is not given: the source tree's content/ folder, fixed
// at build time.
std::string DefaultContentDir();

}  // namespace Game
