#pragma once

#include "engine/render/gl/IRenderer.h"

namespace Engine {

// The headless renderer: walks the scene like a real one (so counts and sorting are exercised) but
// draws nothing and touches no resource, so textures stay dirty and meshes stay unuploaded.
class NullRenderer final : public IRenderer {
public:
    std::string_view name() const override { return "null"; }
    using IRenderer::Render;
    void Render(World& world, int width, int height) override;
    const RenderStats& lastFrame() const override { return m_last; }
    std::uint64_t framesRendered() const override { return m_frames; }

private:
    RenderStats m_last;
    std::uint64_t m_frames = 0;
};

}  // namespace Engine
