#pragma once

#include <memory>
#include <optional>

#include "engine/assets/ImageData.h"
#include "engine/core/Event.h"
#include "engine/core/PlayArea.h"
#include "engine/render/gl/IGlContext.h"
#include "engine/render/gl/IRenderer.h"

namespace Engine {

class World;

// Draws one world with a renderer at the frame's render step (Step, given the window's play area). With
// a context of its own it sizes the context's target to the screen, makes it current and renders into
// it, so the last frame can be read back for a screenshot; without one the renderer draws into whatever
// the platform made current (the window). Starts with the null renderer.
class RenderSystem {
public:
    // `world` must outlive the system.
    explicit RenderSystem(World& world);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // Replaces the renderer (and the offscreen target it draws into, if any). The old renderer is
    // destroyed while its context is still current.
    void SetRenderer(std::unique_ptr<IRenderer> renderer, std::unique_ptr<IGlContext> offscreen = nullptr);
    IRenderer& renderer() { return *m_renderer; }
    IGlContext* offscreen() { return m_offscreen.get(); }

    // Renders the world into `area` (nothing for an empty area).
    void Step(const PlayArea& area);

    // The last rendered frame, top row first; nullopt without an offscreen target or before any frame.
    std::optional<ImageData> CaptureLastFrame();

    // Raised before the renderer (and its offscreen target) goes, with that context still current, so
    // whatever else drew into it (the debug overlay) can free its GL objects there.
    Event<> releasing;

private:
    void Release();

    World& m_world;
    std::unique_ptr<IRenderer> m_renderer;
    std::unique_ptr<IGlContext> m_offscreen;
};

}  // namespace Engine
