#include "engine/render/gl/NullRenderer.h"

#include "engine/render/Camera.h"
#include "engine/render/gl/RenderList.h"

namespace Engine {

void NullRenderer::Render(World& world, int, int) {
    m_last = RenderStats{};
    const auto cameras = RenderList::Cameras(world);
    const auto renderers = RenderList::Renderers(world);
    m_last.cameras = static_cast<int>(cameras.size());
    m_last.drawCalls = static_cast<int>(cameras.size() * renderers.size());
    ++m_frames;
}

}  // namespace Engine
