#include "engine/render/gl/RenderSystem.h"

#include "engine/platform/Application.h"
#include "engine/platform/OffscreenGlContext.h"
#include "engine/render/gl/NullRenderer.h"

namespace Engine {

RenderSystem::RenderSystem(Application& application)
    : m_application(application), m_renderer(std::make_unique<NullRenderer>()) {
    m_subscription = application.hooks().render.Subscribe([this] { OnRender(); });
}

RenderSystem::~RenderSystem() { Release(); }

void RenderSystem::Release() {
    // GL objects must be deleted in the context that made them, so it goes current (and stays alive)
    // until the renderer is gone.
    if (m_offscreen) m_offscreen->MakeCurrent();
    releasing.Invoke();
    m_renderer.reset();
    m_offscreen.reset();
}

void RenderSystem::SetRenderer(std::unique_ptr<IRenderer> renderer, std::unique_ptr<OffscreenGlContext> offscreen) {
    Release();
    m_offscreen = std::move(offscreen);
    m_renderer = renderer ? std::move(renderer) : std::make_unique<NullRenderer>();
}

void RenderSystem::OnRender() {
    const PlayArea area = m_application.platform().playArea();
    if (area.width <= 0 || area.height <= 0) return;
    if (m_offscreen) {
        m_offscreen->Resize(area.surfaceWidth, area.surfaceHeight);
        m_offscreen->MakeCurrent();
    }
    m_renderer->Render(m_application.world(), area);
}

std::optional<ImageData> RenderSystem::CaptureLastFrame() {
    if (!m_offscreen || m_renderer->framesRendered() == 0) return std::nullopt;
    return m_offscreen->ReadPixels();
}

}  // namespace Engine
