#pragma once

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Application;
class EngineSystems;
class WebPlatform;
}  // namespace Engine

namespace Game {

class AutoplayBot;
class GameServices;
class WebProbe;
struct LaunchOptions;

// The running game in a page: what Launch() builds on the desktop, for the browser's loop. One frame
// per animation frame; nothing in it waits. When the game asks to quit (the autoplay bot is done) the
// loop stops and the result is reported on the console and through the page's probe.
class WebGame {
public:
    // Null when the game cannot start (no WebGL 2, unusable content); the page is told why.
    static std::unique_ptr<WebGame> Start(const LaunchOptions& options);
    ~WebGame();
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    // The browser loop's callback; `game` is the WebGame.
    static void RunFrame(void* game);

    // "level=3&autoplay=1" as command-line arguments (argv[0] included), with the web's fixed folders.
    static std::vector<std::string> ArgumentsFromQuery(const std::string& query);
    // Shows a start-up failure on the page and in its probe.
    static void ReportFailure(const std::string& why);

private:
    WebGame() = default;
    void Frame();
    void Finish();

    std::unique_ptr<Engine::Application> m_app;
    std::unique_ptr<Engine::EngineSystems> m_systems;
    std::unique_ptr<GameServices> m_services;
    std::unique_ptr<AutoplayBot> m_bot;
    std::unique_ptr<WebProbe> m_probe;
    int m_autoplayLevels = 0;
    bool m_finished = false;
};

}  // namespace Game
