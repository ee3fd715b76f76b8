#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "autoplay/IAutoplayShots.h"
#include "engine/core/Subscription.h"

namespace Engine {
class Application;
class RenderSystem;
class SdlPlatform;
}  // namespace Engine

namespace Game {

// Writes the autoplay run's pictures as PNG files into one folder: read back from the window when
// there is one, else rendered offscreen (the render system must have a GL renderer then).
class AutoplayShotWriter : public IAutoplayShots {
public:
    AutoplayShotWriter(Engine::Application& application, Engine::RenderSystem& render, Engine::SdlPlatform* window,
                       std::string folder);
    ~AutoplayShotWriter() override;

    void Request(const std::string& name) override;
    int written() const { return m_written; }

private:
    struct Pending {
        std::string name;
        std::uint64_t askedInFrame;
    };
    void OnFrameFinished();

    Engine::Application& m_app;
    Engine::RenderSystem& m_render;
    Engine::SdlPlatform* m_window;
    std::string m_folder;
    std::vector<Pending> m_pending;
    int m_written = 0;
    Engine::Subscription m_frameHook;
};

}  // namespace Game
