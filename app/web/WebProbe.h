#pragma once

#include <string>

namespace Engine {
class Application;
class IAudioDevice;
class WebPlatform;
}  // namespace Engine

namespace Game {

class AutoplayBot;

// What the page (and its browser tests) can read of the running game, as one JSON text from the
// exported function oddjobs_probe(): the frame count, when the first frame was drawn, the stains of
// the cleaning sub-levels on screen (their progress and where they show, in CSS pixels from the
// canvas's top-left corner), the sound device's voices, and the autoplay bot's state. It only reads: it changes nothing a player
// could not see, and touches the game only between frames, when the page asks.
class WebProbe {
public:
    WebProbe(Engine::Application& app, Engine::WebPlatform& platform, const Engine::IAudioDevice& audio,
             const AutoplayBot* bot);
    ~WebProbe();
    WebProbe(const WebProbe&) = delete;
    WebProbe& operator=(const WebProbe&) = delete;

    // After each frame: stamps the first one.
    void FrameDone();
    void Finished(bool passed, std::string summary);

    std::string Json() const;

    // Start-up failures are reported before any probe exists.
    static void SetFailure(std::string why);

private:
    Engine::Application& m_app;
    Engine::WebPlatform& m_platform;
    const Engine::IAudioDevice& m_audio;
    const AutoplayBot* m_bot;
    double m_firstFrameMs = -1.0;
    bool m_finished = false;
    bool m_passed = false;
    std::string m_summary;
};

}  // namespace Game
