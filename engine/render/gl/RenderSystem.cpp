#include "engine/render/gl/RenderSystem.h"

#include "engine/render/gl/NullRenderer.h"

namespace Engine {

RenderSystem::RenderSystem(World& world) : m_world(world), m_renderer(std::make_unique<NullRenderer>()) {}

RenderSystem::~RenderSystem() { Release(); }

void RenderSystem::Release() {
    // GL objects must be deleted in the context that made them, so it goes current (and stays alive)
    // until the renderer is gone.
    if (m_offscreen) m_offscreen->MakeCurrent();
    releasing.Invoke();
    m_renderer.reset();
    m_offscreen.reset();
}

void RenderSystem::SetRenderer(std::unique_ptr<IRenderer> renderer, std::unique_ptr<IGlContext> offscreen) {
    Release();
    m_offscreen = std::move(offscreen);
    m_renderer = renderer ? std::move(renderer) : std::make_unique<NullRenderer>();
}

void RenderSystem::Step(const PlayArea& area) {
    if (area.width <= 0 || area.height <= 0) return;
    if (m_offscreen) {
        m_offscreen->Resize(area.surfaceWidth, area.surfaceHeight);
        m_offscreen->MakeCurrent();
    }
    m_renderer->Render(m_world, area);
}

std::optional<ImageData> RenderSystem::CaptureLastFrame() {
    if (!m_offscreen || m_renderer->framesRendered() == 0) return std::nullopt;
    return m_offscreen->ReadPixels();
}

}  // namespace Engine
