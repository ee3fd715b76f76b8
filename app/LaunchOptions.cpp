/*
 * Turns the process arguments into a LaunchOptions value, or into an exit status when there is
 * nothing to run. The validators run while CLI11 parses and answer with an empty string for a good
 * value or with the complaint for a bad one, so the code after the parse can convert the same
 * texts again without handling a failure. Everything is collected in a local value that is moved
 * to the caller as the last step, so a refused command line leaves the caller's options as they
 * were. The default folders come from the environment and the build, and fill a folder field only
 * when it is still empty after the parse.
 */
#include "app/LaunchOptions.h"

#include "engine/runtime/Screen.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iostream>

namespace Game {

std::string DefaultDataDir() {
    // A relative XDG_DATA_HOME is invalid by the base-directory rules and is ignored: it would put the
    // saves wherever the game happened to be started from.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return std::string(xdg) + "/oddjobs";
    // An empty HOME counts as unset; otherwise the path would become "/.local/share/oddjobs" at
    // the root of the file system.
    if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/oddjobs";
    // With neither variable usable, the folder is relative to the current directory, so the saves
    // depend on where the game is started.
    return ".oddjobs";
}

std::string DefaultContentDir() {
#ifdef ODDJOBS_CONTENT_DIR
    return ODDJOBS_CONTENT_DIR;
#else
    // Without the build-time macro the path is relative, so it resolves against the directory the
    // game is started from.
    return "content";
#endif
}

namespace {

// Both bounds are inclusive. FiniteFps casts them to int for its message, so a fractional bound
// would be reported wrongly.
constexpr float kMinFps = 1.0f;
constexpr float kMaxFps = 1000.0f;

// Takes the text only when all of it is a decimal number that fits an int: from_chars skips no
// spaces, so " 540" fails just as "540px" does.
bool ParseSide(std::string_view text, int& out) {
    // The empty test must come first, because front() needs at least one character. The sign is
    // refused here since from_chars would read "-5" as a number, and the caller would then call it
    // out of range instead of malformed.
    if (text.empty() || text.front() == '+' || text.front() == '-') return false;
    const char* end = text.data() + text.size();
    const auto [stop, ec] = std::from_chars(text.data(), end, out);
    // Both conditions count: "99999999999" sets ec because it overflows an int, while "12a" parses
    // 12 without an error but stops before the end.
    return ec == std::errc() && stop == end;
}

// For options that take a file or folder. Without it `--data-dir --headless` quietly saves into a folder
// called "--headless" and runs with a window; a path that really starts with '-' can be written "./-x".
std::string NotAnOption(const std::string& text) {
    // Empty text passes, and for the data and content folders ParseCommandLine later replaces it
    // with the default.
    if (!text.empty() && text.front() == '-') {
        return "expected a path, got \"" + text + "\", which looks like an option (write ./" + text +
               " for a file of that name)";
    }
    return {};
}

// CLI11's range check lets "nan" through (every comparison with it is false).
std::string FiniteFps(const std::string& text) {
    float fps = 0.0f;
    // The cast stands first, so fps is compared only once it holds a parsed value. The bounds
    // alone would stop infinity but not nan.
    if (!CLI::detail::lexical_cast(text, fps) || !std::isfinite(fps) || fps < kMinFps || fps > kMaxFps) {
        return "expected a number of frames per second from " + std::to_string(static_cast<int>(kMinFps)) + " to " +
               std::to_string(static_cast<int>(kMaxFps)) + ", got \"" + text + "\"";
    }
    return {};
}

// One line whatever CLI11 put in its message.
std::string OneLine(std::string text) {
    // Line breaks become spaces instead of vanishing, which keeps the words on both sides apart;
    // the second loop drops what a final break leaves, so "a\nb\n" ends as "a b".
    for (char& c : text) {
        if (c == '\n') c = ' ';
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

}  // namespace

std::optional<std::pair<int, int>> ParseWindowSize(std::string_view text, std::string* error) {
    // Yields nullopt whether or not the caller wants the message, so each check below can fail in
    // a single return statement.
    auto fail = [&](const std::string& why) -> std::optional<std::pair<int, int>> {
        if (error) *error = "Window size \"" + std::string(text) + "\" " + why;
        return std::nullopt;
    };
    const std::string expected = "expected WIDTHxHEIGHT in whole points, e.g. 540x960";
    // The first x splits the text, so "540x960x2" gives the width "540" and the height "960x2",
    // which ParseSide then refuses.
    const std::size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return fail("has no 'x': " + expected);
    int width = 0, height = 0;
    if (!ParseSide(text.substr(0, x), width)) {
        return fail("has a width \"" + std::string(text.substr(0, x)) + "\" that is not a whole number; " + expected);
    }
    // For "540x" the start x + 1 equals the length, which substr allows; it yields an empty height
    // that ParseSide refuses.
    if (!ParseSide(text.substr(x + 1), height)) {
        return fail("has a height \"" + std::string(text.substr(x + 1)) + "\" that is not a whole number; " + expected);
    }
    // The limits themselves are allowed: 64x64 passes and 63x960 does not.
    if (width < kMinWindowSide || height < kMinWindowSide || width > kMaxWindowSide || height > kMaxWindowSide) {
        return fail("is out of range: each side must be from " + std::to_string(kMinWindowSide) + " to " +
                    std::to_string(kMaxWindowSide) + " points");
    }
    return std::make_pair(width, height);
}

std::optional<int> ParseCommandLine(int argc, const char* const* argv, LaunchOptions& out) {
    CLI::App app{"Odd Jobs: one-finger chores, one level after another."};
    app.set_version_flag("--version", "oddjobs 0.1");

    // The options below bind to the fields of this object and to nearby locals by reference, so
    // these must stay in place until the parse is over.
    LaunchOptions parsed;
    std::uint64_t frames = 0;
    app.add_flag("--headless", parsed.headless, "Run without a window, at a fixed step (for tests and servers)");
    app.add_flag("--no-splash", parsed.noSplash, "Start on the loading screen, without the splash animation");
    app.add_flag("--no-menu", parsed.noMenu, "Start playing at once, without waiting on the start menu");
    app.add_flag("--debug-controls", parsed.debugControls,
                 "Show the debug level controls (win, fail, next level) from the start; the debug overlay's "
                 "Tools options (F1 opens the overlay) switch them too");
    app.add_flag("--verbose", parsed.verbose,
                 "Also log the debug lines: the loader's and the game flow's inner steps, for developers");
    // Zero is refused because Launch uses 0 for a run without a limit; leaving the option out is
    // the way to ask for that.
    auto* framesOption = app.add_option("--frames", frames, "Run N frames, then exit with status 0")
                             ->check(CLI::Range(std::uint64_t{1}, std::uint64_t{1} << 40));
    // The range in the validator's description is plain help text, so it has to be changed by hand
    // together with kMinFps and kMaxFps.
    app.add_option("--fps", parsed.fps, "Frames per second of the fixed frame step (headless runs, and windows "
                                        "without vsync)")
        ->check(CLI::Validator(FiniteFps, "FLOAT in [1 - 1000]"))
        ->capture_default_str();
    // The range starts at 1 because the field's default 0 already means "keep the saved progress".
    app.add_option("--level", parsed.level, "Start at level number N (1 and up) instead of the saved progress; the "
                                            "progress is saved from there")
        ->check(CLI::Range(1, 1000000));
    app.add_option("--seed", parsed.seed, "Seed of the game's random numbers")->capture_default_str();
    // The default appears only in the help text here; the field stays empty during the parse and
    // is filled in afterwards.
    app.add_option("--data-dir", parsed.dataDir, "Folder for saved progress and settings (default: " +
                                                     DefaultDataDir() + ")")
        ->check(CLI::Validator(NotAnOption, "DIR"));
    app.add_flag("--check-content", parsed.checkContent,
                 "Load every asset of the content folder, report every problem on stderr and exit "
                 "(status 1 when there is any)");
    app.add_option("--content-dir", parsed.contentDir, "Content folder (default: " + DefaultContentDir() + ")")
        ->check(CLI::Validator(NotAnOption, "DIR"));

    app.add_option("--screenshot", parsed.screenshot,
                   "Write the last frame as PNG at the screen size (headless: rendered offscreen; otherwise read "
                   "back from the window)")
        ->check(CLI::Validator(NotAnOption, "FILE"));
    // Both validators must accept the value, so the file has to exist at parse time; what it holds
    // is not read until launch.
    app.add_option("--remote-config", parsed.remoteConfig,
                   "Try remote configuration values: a JSON file of one object, remote key -> value")
        ->check(CLI::Validator(NotAnOption, "FILE") & CLI::ExistingFile);
    // The returned pointer is kept so that the two options below can name this flag in needs(),
    // which makes CLI11 refuse them without it.
    auto* autoplayFlag = app.add_flag("--autoplay", parsed.autoplay,
                                      "The built-in bot plays every sub-level through touches on screen, printing one "
                                      "line per sub-level and a summary");
    app.add_option("--levels", parsed.autoplayLevels,
                   "With --autoplay: play K levels, then exit (status 0 only when every sub-level was won by play)")
        ->check(CLI::Range(1, 1000000))
        ->needs(autoplayFlag);
    app.add_option("--autoplay-shots", parsed.autoplayShots,
                   "With --autoplay: write a PNG of each sub-level the bot pictures (cleaning and the small chores) before its first touch and once won into "
                   "DIR (headless: rendered offscreen)")
        ->check(CLI::Validator(NotAnOption, "DIR"))
        ->needs(autoplayFlag);
    app.add_flag("--offline", parsed.offline, "Play as without network: no geo-IP lookup, the connectivity probe "
                                              "answers false");
    // These go through plain strings because an empty endpoint has a meaning of its own; count()
    // after the parse tells "given as empty" from "not given".
    std::string geoEndpoint, probeUrl;
    auto* geoOption = app.add_option("--geo-endpoint", geoEndpoint,
                                     "Geo-IP lookup URL (answers JSON with \"country\" and \"cc\"); empty skips the "
                                     "lookup");
    auto* probeOption = app.add_option("--probe-url", probeUrl, "Connectivity probe page URL");
    std::string screenText, safeAreaText, windowText;
    // The check runs the same parser that converts the text after the parse, so the two cannot
    // disagree about what is valid.
    app.add_option("--window", windowText, "Window size in points, e.g. 540x960 (the default; pixels follow the "
                                           "display's scale)")
        ->check([](const std::string& text) {
            std::string error;
            return ParseWindowSize(text, &error) ? std::string() : error;
        });
    // The flag is the negative of the stored field, so it is caught in a local and inverted after
    // the parse.
    bool noVsync = false;
    app.add_flag("--no-vsync", noVsync, "Do not wait for the display: pace the window's frames to --fps instead");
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
        // --help and --version print what they were asked for and succeed.
        if (e.get_exit_code() == static_cast<int>(CLI::ExitCodes::Success)) return app.exit(e, std::cout, std::cerr);
        std::cerr << "oddjobs: " << OneLine(e.what()) << " (see oddjobs --help)\n";
        return kExitUsage;
    }
    if (framesOption->count() > 0) parsed.frames = frames;
    if (geoOption->count() > 0) parsed.geoEndpoint = geoEndpoint;
    if (probeOption->count() > 0) parsed.probeUrl = probeUrl;
    if (parsed.dataDir.empty()) parsed.dataDir = DefaultDataDir();
    if (!screenText.empty()) {
        // The option's check has already accepted this text with the same parser, so the result is
        // dereferenced without a test. The safe area below relies on the same rule.
        const auto size = Engine::ParseScreenSize(screenText);
        parsed.screen = std::make_pair(size->width, size->height);
    }
    if (!windowText.empty()) parsed.window = ParseWindowSize(windowText);
    parsed.vsync = !noVsync;
    if (!safeAreaText.empty()) {
        const auto area = Engine::ParseSafeArea(safeAreaText);
        parsed.safeArea = std::array<float, 4>{area->x, area->y, area->width, area->height};
    }
    if (parsed.contentDir.empty()) parsed.contentDir = DefaultContentDir();
    out = std::move(parsed);
    return std::nullopt;
}

}  // namespace Game
