/*
 * Turns queued picture requests into PNG files once a later frame has finished. A request is
 * stamped with the current frame count and asks for a window capture or an offscreen render. The
 * frame-finished hook then fetches one image and writes it out for each request that is old
 * enough.
 */
#include "app/AutoplayShotWriter.h"

#include <filesystem>
#include <optional>

#include "engine/assets/ImageData.h"
#include "engine/core/Log.h"
#include "engine/runtime/Application.h"
#include "engine/platform/PngFile.h"
#include "engine/platform/SdlPlatform.h"
#include "engine/render/gl/RenderSystem.h"

namespace Game {

AutoplayShotWriter::AutoplayShotWriter(Engine::Application& application, Engine::RenderSystem& render,
                                       Engine::SdlPlatform* window, std::string folder)
    : m_app(application), m_render(render), m_window(window), m_folder(std::move(folder)) {
    m_frameHook = application.hooks().frameFinished.Subscribe([this] { OnFrameFinished(); });
}

// The hook's callback holds this object's address, so it is cut before the members go.
AutoplayShotWriter::~AutoplayShotWriter() { m_frameHook.Dispose(); }

void AutoplayShotWriter::Request(const std::string& name) {
    m_pending.push_back({name, m_app.clock().frameCount()});
    if (m_window) {
        m_window->CaptureNextFrame();
    } else {
        m_app.RequestRender();
    }
}

void AutoplayShotWriter::OnFrameFinished() {
    // Requests queue up in frame order, so the front is the oldest: asked at count 10, it waits
    // while the count is still 10 and is served at 11.
    if (m_pending.empty() || m_pending.front().askedInFrame >= m_app.clock().frameCount()) return;
    // Every picture asked for before this frame shows this frame.
    const std::optional<Engine::ImageData> image = m_window ? m_window->TakeCapture() : m_render.CaptureLastFrame();
    std::vector<Pending> later;
    for (Pending& shot : m_pending) {
        if (shot.askedInFrame >= m_app.clock().frameCount()) {
            later.push_back(std::move(shot));
            continue;
        }
        const std::string path = (std::filesystem::path(m_folder) / (shot.name + ".png")).string();
        std::string error;
        if (!image) {
            Engine::Log::Error("Autoplay screenshot " + path + ": no frame was rendered");
        } else if (!Engine::PngFile::Write(path, *image, error)) {
            Engine::Log::Error("Autoplay screenshot: " + error);
        } else {
            ++m_written;
            Engine::Log::Info("Autoplay screenshot " + path);
        }
    }
    // A picture that failed is dropped too, so it is logged once and not tried again.
    m_pending = std::move(later);
}

}  // namespace Game
