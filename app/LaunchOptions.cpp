#include "app/LaunchOptions.h"

#include "engine/ui/Screen.h"

#include <CLI/CLI.hpp>
#include <cstdlib>
#include <iostream>

namespace Game {

std::string DefaultDataDir() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/oddjobs";
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/oddjobs";
    return ".oddjobs";
}

std::string DefaultContentDir() {
#ifdef ODDJOBS_CONTENT_DIR
    return ODDJOBS_CONTENT_DIR;
#else
    return "content";
#endif
}

std::optional<int> ParseCommandLine(int argc, const char* const* argv, LaunchOptions& out) {
    CLI::App app{"Odd Jobs: one-finger chores, one level after another."};
    app.set_version_flag("--version", "oddjobs 0.1");

    LaunchOptions parsed;
    std::uint64_t frames = 0;
    app.add_flag("--headless", parsed.headless, "Run without a window, at a fixed step (for tests and servers)");
    auto* framesOption = app.add_option("--frames", frames, "Run N frames, then exit with status 0")
                             ->check(CLI::Range(std::uint64_t{1}, std::uint64_t{1} << 40));
    app.add_option("--fps", parsed.fps, "Frames per second of the fixed frame step")
        ->check(CLI::Range(1.0f, 1000.0f))
        ->capture_default_str();
    app.add_option("--seed", parsed.seed, "Seed of the game's random numbers")->capture_default_str();
    app.add_option("--data-dir", parsed.dataDir, "Folder for saved progress and settings (default: " +
                                                     DefaultDataDir() + ")");
    app.add_flag("--check-content", parsed.checkContent,
                 "Load every asset of the content folder, report every problem on stderr and exit "
                 "(status 1 when there is any)");
    app.add_option("--content-dir", parsed.contentDir, "Content folder (default: " + DefaultContentDir() + ")");

    app.add_option("--screenshot", parsed.screenshot,
                   "With --headless: render the last frame offscreen at the screen size and write it as PNG");
    std::string screenText, safeAreaText;
    app.add_option("--screen", screenText, "Screen size in pixels for headless runs, e.g. 1080x1920")
        ->check([](const std::string& text) {
            std::string error;
            return Engine::ParseScreenSize(text, &error) ? std::string() : error;
        });
    app.add_option("--safe-area", safeAreaText, "Safe area in pixels, x,y,w,h from the bottom-left, e.g. 0,80,1080,1760")
        ->check([](const std::string& text) {
            std::string error;
            return Engine::ParseSafeArea(text, &error) ? std::string() : error;
        });

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e, std::cout, std::cerr);
    }
    if (framesOption->count() > 0) parsed.frames = frames;
    if (parsed.dataDir.empty()) parsed.dataDir = DefaultDataDir();
    if (!screenText.empty()) {
        const auto size = Engine::ParseScreenSize(screenText);
        parsed.screen = std::make_pair(size->width, size->height);
    }
    if (!safeAreaText.empty()) {
        const auto area = Engine::ParseSafeArea(safeAreaText);
        parsed.safeArea = std::array<float, 4>{area->x, area->y, area->width, area->height};
    }
    if (parsed.contentDir.empty()) parsed.contentDir = DefaultContentDir();
    out = std::move(parsed);
    return std::nullopt;
}

}  // namespace Game
