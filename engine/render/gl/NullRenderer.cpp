/*
 * Counts what a frame would draw: the cameras and renderers come from RenderList, and a renderer
 * on the culling masks of two cameras counts twice in drawCalls.
 */
#include "engine/render/gl/NullRenderer.h"

#include "engine/camera/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/render/gl/RenderList.h"

namespace Engine {

void NullRenderer::Render(World& world, int, int) {
    m_last = RenderStats{};
    const auto cameras = RenderList::Cameras(world);
    const auto renderers = RenderList::Renderers(world);
    m_last.cameras = static_cast<int>(cameras.size());
    for (const Camera* camera : cameras) {
        for (const MeshRenderer* renderer : renderers) {
            // The mask decides alone; no view test runs, so culled stays zero.
            if (camera->cullingMask().Contains(renderer->gameObject().layer())) ++m_last.drawCalls;
        }
    }
    ++m_frames;
}

}  // namespace Engine
