/*
 * Runs the game, in a window or headless, from parsed options to a process exit status. It first
 * handles what needs no game, then builds the platform, application, engine systems, services and,
 * on request, the bot; this order matters because the later ones take references to the earlier
 * ones. The frames then run, the preferences are saved, and the bot's report and the screenshot
 * are made while all of these are still alive. A set-up step that is refused prints its reason and
 * returns its status at once, and an exception thrown after the platform exists ends as
 * kExitBadSetup.
 */
#include "app/Launcher.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <system_error>

#include "app/AutoplayShotWriter.h"
#include "app/ContentCheck.h"
#include "app/GameServices.h"
#include "autoplay/AutoplayBot.h"
#include "autoplay/AutoplayReport.h"
#include "engine/di/DiContainer.h"
#include "engine/di/ProjectContext.h"
#include "engine/reflect/ContentError.h"
#include "engine/core/Log.h"
#include "engine/debug/DebugOptions.h"
#include "engine/runtime/Application.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/runtime/EngineSystems.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/OffscreenGlContext.h"
#include "engine/platform/PngFile.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/prefs/IPrefs.h"
#include "engine/render/gl/BuiltinShaders.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/scene/Scene.h"
#include "engine/runtime/Screen.h"
#include "services/remote_config/RemoteConfigValues.h"

namespace Game {

namespace {

// These statuses are visible to whatever started the process, so renumbering them changes what
// scripts see. They follow kExitUsage, which is 2.
constexpr int kExitNoDisplay = 3;
constexpr int kExitBadSetup = 4;
constexpr int kExitBadContent = 5;
// Covers two cases: no offscreen context could be created for pictures, or the run ended without a
// frame to write as the screenshot.
constexpr int kExitNoRenderer = 6;
// The bot ran, but its report did not pass or it played fewer levels than asked for.
constexpr int kExitAutoplayFailed = 7;

// The game is laid out for a portrait phone: from 9:21 to 9:16. A window or picture of another shape
// shows that whole with bars around it, so nothing of the scene or the HUD is cut off.
constexpr Engine::PlayArea::AspectRange kPlayShape{9.0f / 21.0f, 9.0f / 16.0f};

// The window's icon from the content folder; a missing or unreadable one is logged, the window keeps
// the system's icon.
void ShowGameIcon(Engine::SdlPlatform& window, const std::string& contentDir) {
    const std::filesystem::path path = std::filesystem::path(contentDir) / "textures/GameIcon.png";
    std::ifstream file(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The iterators above read from the stream's buffer and leave the stream's state alone, so
    // this tells whether the file could be opened, not whether its end was reached.
    std::string error = file ? "" : "cannot be read";
    std::optional<Engine::ImageData> icon;
    // Decoding is skipped for an unreadable file, which keeps the "cannot be read" reason for the
    // warning below.
    if (error.empty()) icon = Engine::ImageData::Decode(bytes, error);
    // SetIcon is tried only with a decoded picture. If the error is still empty after a failure
    // here, the refusal is put down to the window.
    if (!icon || !window.SetIcon(*icon)) {
        Engine::Log::Warning("The window icon " + path.string() + " is not shown: " + (error.empty() ? "refused by the window" : error));
    }
}

std::string FormatFps(float fps) {
    char text[32];
    // %g leaves out trailing zeros, so 60 is logged as "60" where std::to_string would give
    // "60.000000"; 59.94 stays "59.94".
    std::snprintf(text, sizeof text, "%g", static_cast<double>(fps));
    return text;
}

// The platform the options ask for; `window` observes it when it is the desktop window.
std::unique_ptr<Engine::IPlatform> MakePlatform(const LaunchOptions& options, Engine::SdlPlatform*& window,
                                                int& exitCode) {
    // Cleared first, so the caller can take a null window to mean that there is no desktop window,
    // as in a headless run.
    window = nullptr;
    if (options.headless) {
        Engine::HeadlessPlatform::Options headless;
        headless.fps = options.fps;
        headless.stopOnSignals = true;
        if (options.screen) {
            headless.screenWidth = options.screen->first;
            headless.screenHeight = options.screen->second;
        }
        auto platform = std::make_unique<Engine::HeadlessPlatform>(headless);
        platform->KeepShape(kPlayShape);
        return platform;
    }
    Engine::SdlPlatform::Options windowOptions;
    windowOptions.fps = options.fps;
    windowOptions.vsync = options.vsync;
    if (options.window) {
        windowOptions.windowWidth = options.window->first;
        windowOptions.windowHeight = options.window->second;
    }
    std::string error;
    auto platform = Engine::SdlPlatform::Create(windowOptions, error);
    if (!platform) {
        std::cerr << "oddjobs: cannot open the game window: " << error << ".\n"
                  << "To play without a window, run headless from the source folder, for example:\n"
                  << "  scripts/run --headless --autoplay --levels 3\n"
                  << "  scripts/run --headless --frames 600 --screenshot last-frame.png\n";
        // Written only on this path: a null result goes together with a status and a message
        // already printed, and Launch just returns the status.
        exitCode = kExitNoDisplay;
        return nullptr;
    }
    platform->KeepShape(kPlayShape);
    ShowGameIcon(*platform, options.contentDir);
    // The raw pointer is taken before ownership moves to the caller. Moving the unique_ptr does
    // not move the object, so the pointer holds for as long as the platform's later owner lives.
    window = platform.get();
    return platform;
}

}  // namespace

int Launch(const LaunchOptions& options) {
    // Set before anything else runs, so the debug lines of the content check and of the set-up
    // reach the console too.
    if (options.verbose) Engine::Log::SetConsoleLevel(Engine::LogLevel::Debug);
    // Returns before the data folder is created or a platform is opened, so checking the content
    // needs neither a display nor a place to save.
    if (options.checkContent) return CheckContent(options.contentDir, std::cout, std::cerr);

    std::error_code ec;
    // The error_code overload reports a failure through ec and does not throw for it, and a folder
    // that already exists is no error.
    std::filesystem::create_directories(options.dataDir, ec);
    if (ec) {
        std::cerr << "oddjobs: cannot use data folder '" << options.dataDir << "': " << ec.message() << "\n";
        return kExitBadSetup;
    }

    // The command-line parser accepts this pair of options, so the conflict is caught here, before
    // any platform is built.
    if (options.window && options.headless) {
        std::cerr << "oddjobs: --window sizes the desktop window; a headless run has none and takes its screen "
                     "size in pixels from --screen, for example:\n"
                  << "  oddjobs --headless --screen 1080x1920\n";
        return kExitBadSetup;
    }

    // Stays 0 unless MakePlatform fails or the autoplay check near the end sets it.
    int exitCode = 0;
    Engine::SdlPlatform* window = nullptr;
    std::unique_ptr<Engine::IPlatform> platform;
    try {
        platform = MakePlatform(options, window, exitCode);
    } catch (const std::exception& e) {
        // A platform that refuses its options says why; it must not end the game with an abort.
        std::cerr << "oddjobs: " << e.what() << "\n";
        return kExitBadSetup;
    }
    if (!platform) return exitCode;

    try {
        Engine::ApplicationOptions appOptions;
        appOptions.seed = options.seed;
        appOptions.dataDir = options.dataDir;
        // The application owns the platform from here on and `platform` is empty; later code goes
        // through app.platform() or the observing `window` pointer.
        Engine::Application app(std::move(platform), appOptions);
        Engine::EngineSystems::Options systemOptions;
        systemOptions.silentAudio = options.headless;
        Engine::EngineSystems systems(app, systemOptions);
        // A headless platform already got its size in MakePlatform, so only a windowed run sets it
        // here.
        if (options.screen && !options.headless) Engine::Screen::SetSize(options.screen->first, options.screen->second);
        if (options.safeArea) {
            const auto& a = *options.safeArea;
            Engine::Screen::SetSafeArea(Engine::Rect{a[0], a[1], a[2], a[3]});
        }
        Engine::BuiltinShaders::Register();
        Engine::GlRenderer::Options rendererOptions;
        rendererOptions.contentDir = options.contentDir;
        // A headless run gets a renderer only when pictures are asked for; without them none is
        // set and no OpenGL context is needed.
        const bool picturesAsked = !options.screenshot.empty() || !options.autoplayShots.empty();
        if (picturesAsked && options.headless) {
            std::string error;
            // Pictures are of the whole surface, bars included.
            const Engine::PlayArea area = app.platform().playArea();
            auto offscreen = Engine::OffscreenGlContext::Create(area.surfaceWidth, area.surfaceHeight, error);
            if (!offscreen) {
                std::cerr << "oddjobs: cannot render screenshots: no offscreen OpenGL 3.3 context: " << error
                          << "\n";
                return kExitNoRenderer;
            }
            // The offscreen context is handed over along with the renderer, since a headless run
            // has no window to supply one.
            systems.render().SetRenderer(std::make_unique<Engine::GlRenderer>(rendererOptions), std::move(offscreen));
        } else if (!options.headless) {
            systems.render().SetRenderer(std::make_unique<Engine::GlRenderer>(rendererOptions));
        }
        BootSettings boot;
        boot.skipSplash = options.noSplash;
        boot.skipMenu = options.noMenu;
        boot.startLevel = options.level;
        boot.showDebugControls = options.debugControls;
        GameServices services(app, options.contentDir, options.dataDir, boot);
        // The debug options, HTTP client, network overrides and remote values are all handed over
        // before services.Start, so they are in place when the game starts up.
        services.UseDebugOptions(systems.debugOptions());
        services.UseHttpClient(systems.http());
        Zarvo::Meta::Geo::NetworkOverrides network;
        // The optionals are passed on as they are, which keeps "not given" apart from "given as
        // empty".
        network.lookupEndpoint = options.geoEndpoint;
        network.probeUrl = options.probeUrl;
        network.offline = options.offline;
        services.UseNetworkOverrides(std::move(network));
        if (!options.remoteConfig.empty()) {
            std::shared_ptr<RemoteConfigValues> remote;
            try {
                // Unusable values are reported here with their own message; other exceptions go on
                // to the outer handler.
                remote = std::make_shared<RemoteConfigValues>(RemoteConfigValues::FromFile(options.remoteConfig));
            } catch (const std::invalid_argument& e) {
                std::cerr << "oddjobs: cannot use the remote configuration values: " << e.what() << "\n";
                return kExitBadSetup;
            }
            // Counted before the move below, which leaves `remote` empty.
            const std::size_t keys = remote->Values().size();
            Engine::Log::Info("Remote configuration values from " + options.remoteConfig + ": " +
                              std::to_string(keys) + (keys == 1 ? " key" : " keys"));
            services.UseRemoteConfig(std::move(remote));
        }
        Engine::ContentErrors contentErrors;
        if (!services.Start(contentErrors)) {
            std::cerr << "oddjobs: the game content in '" << options.contentDir << "' cannot be used:\n"
                      << contentErrors.ToString() << "\n";
            return kExitBadContent;
        }
        Engine::Log::Info("Odd Jobs started (" + std::string(app.platform().name()) + ", " +
                          FormatFps(options.fps) + " fps, seed " + std::to_string(options.seed) + ")");
        // Declared before the bot so that it is destroyed after it, because the bot is given a
        // reference to the writer.
        std::unique_ptr<AutoplayShotWriter> autoplayShots;
        std::unique_ptr<AutoplayBot> bot;
        if (options.autoplay) {
            AutoplayBot::Options botOptions;
            botOptions.levels = options.autoplayLevels;
            botOptions.quitWhenDone = true;
            // Built only after Start has succeeded, since it works on the container of the started
            // project.
            bot = std::make_unique<AutoplayBot>(app, services.project().container(), botOptions);
            // std::endl flushes after each sub-level, so a reader on a pipe can follow the run as
            // it happens.
            bot->OnResult([](const SubLevelResult& result) { std::cout << AutoplayReport::Line(result) << std::endl; });
            if (!options.autoplayShots.empty()) {
                std::filesystem::create_directories(options.autoplayShots, ec);
                if (ec) {
                    std::cerr << "oddjobs: cannot use the screenshot folder '" << options.autoplayShots
                              << "': " << ec.message() << "\n";
                    return kExitBadSetup;
                }
                // `window` is null in a headless run, so the writer is also given the render
                // system.
                autoplayShots = std::make_unique<AutoplayShotWriter>(app, systems.render(), window, options.autoplayShots);
                bot->UseShots(*autoplayShots);
            }
        }
        // Stored preferences are written as they change; Save is the hook for stores that batch, so
        // it runs whenever the game may not come back (a pause) and at the end.
        auto savePrefs = app.hooks().applicationPause.Subscribe([&services](bool paused) {
            if (paused) services.prefs().Save();
        });
        // Without a screenshot this is simply what Run returns. With one, the last frame is
        // stepped by hand and added to the count.
        std::uint64_t frames = 0;
        if (options.screenshot.empty()) {
            frames = app.Run(options.frames.value_or(0));
        } else {
            // The last frame is the one the picture shows: headless runs render only on request, the
            // window reads its back buffer just before showing it.
            const std::uint64_t total = options.frames.value_or(1);
            if (total > 1) frames = app.Run(total - 1);  // Run(0) would mean "no limit"
            // When the game quit during the run there is no last frame to take, and the missing
            // picture is reported further down.
            if (!app.quitRequested()) {
                // The capture and the render are both requested before Frame, because they apply
                // to the frame that it runs.
                if (window) window->CaptureNextFrame();
                app.RequestRender();
                app.Frame();
                ++frames;
            }
        }
        // Saved before the report and the screenshot, so a screenshot that fails and returns early
        // does not cost the player's progress.
        services.prefs().Save();
        if (bot) {
            // Only a run with a level target is stopped as unfinished; without one, ending on a
            // quit or at the frame limit is normal.
            if (options.autoplayLevels > 0 && !bot->finished()) bot->Stop(app.quitRequested() ? "the game quit first" : "the frame limit came first");
            std::cout << bot->report().Summary() << std::endl;
            // With --levels 3 and only two levels played this is false, so the run fails even if
            // every sub-level played was won.
            const bool allLevels = options.autoplayLevels == 0 || bot->report().levelsPlayed() >= options.autoplayLevels;
            // The status is stored instead of returned, so the screenshot of a failed run is still
            // written. A screenshot error below returns its own status instead.
            if (!bot->report().Passed() || !allLevels) exitCode = kExitAutoplayFailed;
        }
        Engine::Log::Info("Odd Jobs stopped after " + std::to_string(frames) + " frames");
        if (!options.screenshot.empty()) {
            const auto image = window ? window->TakeCapture() : systems.render().CaptureLastFrame();
            std::string error;
            if (!image) {
                std::cerr << "oddjobs: no frame was rendered for the screenshot (the game quit first)\n";
                return kExitNoRenderer;
            }
            if (!Engine::PngFile::Write(options.screenshot, *image, error)) {
                std::cerr << "oddjobs: " << error << "\n";
                return kExitBadSetup;
            }
            Engine::Log::Info("Screenshot " + options.screenshot + " (" + std::to_string(image->width) + "x" +
                              std::to_string(image->height) + ")");
        }
    } catch (const std::exception& e) {
        std::cerr << "oddjobs: " << e.what() << "\n";
        return kExitBadSetup;
    }
    return exitCode;
}

}  // namespace Game
