/*
 * Runs the game inside a browser page. ArgumentsFromQuery turns the page's query into the argument
 * list that the command-line parser reads, and Start builds the game from the resulting options:
 * platform, application, engine systems, services, an optional bot and the probe, in that order.
 * The main loop then enters through RunFrame, one Frame per call, until a quit request leads to
 * Finish, which saves, reports and cancels the loop. When the start fails, the reason goes to the
 * log, the probe and the page, and Start returns null.
 */
#include "app/web/WebGame.h"

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cctype>
#include <exception>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <system_error>

#include "app/GameServices.h"
#include "app/LaunchOptions.h"
#include "app/web/WebProbe.h"
#include "autoplay/AutoplayBot.h"
#include "autoplay/AutoplayReport.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/di/ProjectContext.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/EngineSystems.h"
#include "engine/platform/OffscreenGlContext.h"
#include "engine/platform/web/WebPlatform.h"
#include "engine/prefs/IPrefs.h"
#include "engine/reflect/ContentError.h"
#include "engine/render/gl/BuiltinShaders.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/render/gl/RenderSystem.h"
#include "engine/runtime/Screen.h"

namespace Game {

namespace {

// The same portrait range as the desktop window: a screen of another shape shows it with bars.
constexpr Engine::PlayArea::AspectRange kPlayShape{9.0f / 21.0f, 9.0f / 16.0f};

// Where the module's packed content is mounted, and where files the game writes go (the page's memory:
// they last for the visit; saved progress lives in the preferences, which the browser keeps).
constexpr const char* kContentDir = "/content";
constexpr const char* kDataDir = "/data";

// clang-format off
EM_JS(void, oddjobs_page_failed, (const char* why), {
    const text = UTF8ToString(why);
    const status = document.getElementById('status');
    if (status) { status.textContent = 'The game cannot start: ' + text; status.hidden = false; }
});
// Hides the same status element that oddjobs_page_failed writes to; both do nothing on a page
// without it.
EM_JS(void, oddjobs_page_started, (), {
    const status = document.getElementById('status');
    if (status) status.hidden = true;
});
// clang-format on

bool IsSwitchValue(const std::string& value, bool& on) {
    // The result says whether the value was understood, while `on` carries the switch's state and
    // is written only in that case. An empty value means on, so "?autoplay" alone is enough.
    if (value.empty() || value == "1" || value == "true") return on = true, true;
    if (value == "0" || value == "false") return on = false, true;
    return false;
}

std::string Decode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A query writes a space as '+', so a real plus sign has to arrive as %2B.
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
                   std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            // Exactly two hex digits reach stoi, so it cannot throw here: "%2F" gives 0x2F, a
            // slash. An incomplete escape, as in "100%", is copied as it stands below.
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            // Skips the two digits; the loop's own step passes the '%'.
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace

// The query is expected without its leading '?', which nothing here removes. For example,
// "autoplay=1&levels=3" adds --autoplay, --levels and 3 after the two fixed folder options.
std::vector<std::string> WebGame::ArgumentsFromQuery(const std::string& query) {
    std::vector<std::string> arguments{"oddjobs", "--content-dir", kContentDir, "--data-dir", kDataDir};
    std::istringstream parts(query);
    std::string part;
    while (std::getline(parts, part, '&')) {
        // Skips the empty pieces that "a&&b" or a leading '&' produces.
        if (part.empty()) continue;
        const std::size_t equals = part.find('=');
        // The split comes before the decoding, so an encoded %26 or %3D inside a value does not
        // act as a separator. Without an '=' the whole part is the name.
        const std::string name = Decode(part.substr(0, equals));
        // Only the first '=' separates, so the value of "a=b=c" is "b=c".
        const std::string value = equals == std::string::npos ? "" : Decode(part.substr(equals + 1));
        // Names are the desktop's long options; a switch takes 1/true or 0/false, anything else is the
        // option's value. The command-line parser then refuses what it would refuse on the desktop.
        bool on = false;
        // A flag that is not in this list is passed on with its value as a separate argument:
        // "headless=1" becomes "--headless" and "1", and the parser refuses the stray "1". A new
        // flag meant for the page has to be added here.
        static const char* const kSwitches[] = {"autoplay", "no-splash", "no-menu", "debug-controls", "verbose", "offline"};
        const bool isSwitch = std::find_if(std::begin(kSwitches), std::end(kSwitches), [&](const char* s) { return name == s; }) != std::end(kSwitches);
        if (isSwitch && IsSwitchValue(value, on)) {
            // A switch that is turned off adds nothing, since the flags have no argument form for
            // "off".
            if (on) arguments.push_back("--" + name);
            continue;
        }
        arguments.push_back("--" + name);
        arguments.push_back(value);
    }
    return arguments;
}

void WebGame::ReportFailure(const std::string& why) {
    Engine::Log::Error("The game cannot start: " + why);
    // Called on the class, not on an object, because a failed start may come before any probe
    // exists.
    WebProbe::SetFailure(why);
    oddjobs_page_failed(why.c_str());
}

// On failure the partly built game is destroyed on return, by the destructor below, which copes
// with members that were never set.
std::unique_ptr<WebGame> WebGame::Start(const LaunchOptions& options) {
    if (options.verbose) Engine::Log::SetConsoleLevel(Engine::LogLevel::Debug);
    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    auto game = std::unique_ptr<WebGame>(new WebGame);
    try {
        std::string error;
        auto platform = Engine::WebPlatform::Create(Engine::WebPlatform::Options{}, error);
        if (!platform) {
            ReportFailure(error);
            return nullptr;
        }
        platform->KeepShape(kPlayShape);
        // Taken before the platform is moved into the application. The object itself stays where
        // it is, and the probe needs it by its own type further down.
        Engine::WebPlatform& web = *platform;
        Engine::ApplicationOptions appOptions;
        appOptions.seed = options.seed;
        appOptions.dataDir = options.dataDir;
        game->m_app = std::make_unique<Engine::Application>(std::move(platform), appOptions);
        Engine::Application& app = *game->m_app;
        game->m_systems = std::make_unique<Engine::EngineSystems>(app);
        if (options.safeArea) {
            const auto& a = *options.safeArea;
            Engine::Screen::SetSafeArea(Engine::Rect{a[0], a[1], a[2], a[3]});
        }
        Engine::BuiltinShaders::Register();
        Engine::GlRenderer::Options rendererOptions;
        rendererOptions.contentDir = options.contentDir;
        game->m_systems->render().SetRenderer(std::make_unique<Engine::GlRenderer>(rendererOptions));

        BootSettings boot;
        boot.skipSplash = options.noSplash;
        boot.skipMenu = options.noMenu;
        boot.startLevel = options.level;
        boot.showDebugControls = options.debugControls;
        game->m_services = std::make_unique<GameServices>(app, options.contentDir, options.dataDir, boot);
        GameServices& services = *game->m_services;
        // As on the desktop, everything the services are given comes before Start.
        services.UseDebugOptions(game->m_systems->debugOptions());
        services.UseHttpClient(game->m_systems->http());
        Zarvo::Meta::Geo::NetworkOverrides network;
        network.lookupEndpoint = options.geoEndpoint;
        network.probeUrl = options.probeUrl;
        network.offline = options.offline;
        services.UseNetworkOverrides(std::move(network));
        Engine::ContentErrors contentErrors;
        if (!services.Start(contentErrors)) {
            ReportFailure("the game content cannot be used:\n" + contentErrors.ToString());
            return nullptr;
        }
        if (options.autoplay) {
            AutoplayBot::Options botOptions;
            botOptions.levels = options.autoplayLevels;
            botOptions.quitWhenDone = true;
            game->m_bot = std::make_unique<AutoplayBot>(app, services.project().container(), botOptions);
            game->m_bot->OnResult([](const SubLevelResult& result) { std::cout << AutoplayReport::Line(result) << std::endl; });
            // Kept as a member because Finish has no options at hand when it judges the run.
            game->m_autoplayLevels = options.autoplayLevels;
        }
        // Built last because it refers to the application, the platform, the audio device and the
        // bot; the bot pointer is null without autoplay.
        game->m_probe = std::make_unique<WebProbe>(app, web, game->m_systems->audio().device(), game->m_bot.get());
        Engine::Log::Info("Odd Jobs started (web, seed " + std::to_string(options.seed) + ")");
        // The status text is hidden only when the whole set-up has succeeded.
        oddjobs_page_started();
    } catch (const std::exception& e) {
        ReportFailure(e.what());
        return nullptr;
    }
    return game;
}

WebGame::~WebGame() {
    // Tears down in the reverse order of Start, because the later objects refer to the earlier
    // ones. Doing it by hand keeps this independent of the order in which the members are
    // declared.
    m_probe.reset();
    m_bot.reset();
    m_services.reset();
    m_systems.reset();
    m_app.reset();
}

// Bridges the main loop's plain callback to the object, so the argument must point to a live
// WebGame.
void WebGame::RunFrame(void* game) { static_cast<WebGame*>(game)->Frame(); }

void WebGame::Frame() {
    // A call that still arrives after Finish must not step or save the game again.
    if (m_finished) return;
    // The Application catches what a frame's steps throw; this is for what escapes it.
    try {
        // Read before the frame and compared after it, so the save runs once, on the change to the
        // background, and not on every background frame.
        const bool wasForeground = m_app->platform().inForeground();
        m_app->Frame();
        m_probe->FrameDone();
        // Stored preferences are written as they change; Save is the hook for stores that batch.
        if (wasForeground && !m_app->platform().inForeground()) m_services->prefs().Save();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Frame failed: ") + e.what());
    }
    // Outside the try block, so a quit request is honoured even when the frame threw; a failed
    // frame alone does not end the loop.
    if (m_app->quitRequested()) Finish();
}

void WebGame::Finish() {
    m_finished = true;
    m_services->prefs().Save();
    // Without a bot the probe is told that the run passed, with an empty summary.
    bool passed = true;
    std::string summary;
    if (m_bot) {
        if (m_autoplayLevels > 0 && !m_bot->finished()) m_bot->Stop("the game quit first");
        summary = m_bot->report().Summary();
        std::cout << summary << std::endl;
        // The same rule as on the desktop: with a target of 3 levels, two played levels fail the
        // run even if all were won.
        const bool allLevels = m_autoplayLevels == 0 || m_bot->report().levelsPlayed() >= m_autoplayLevels;
        passed = m_bot->report().Passed() && allLevels;
    }
    // The outcome goes to the probe, where the desktop launcher would turn it into an exit status.
    m_probe->Finished(passed, summary);
    Engine::Log::Info("Odd Jobs stopped after " + std::to_string(m_app->clock().frameCount()) + " frames");
    // The last frame stays on the canvas; the loop ends (the page keeps the game for its probe).
    emscripten_cancel_main_loop();
}

}  // namespace Game
