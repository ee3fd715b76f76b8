#pragma once

#include <memory>
#include <optional>

#include "engine/assets/ImageData.h"
#include "engine/core/Event.h"
#include "engine/core/Subscription.h"
#include "engine/render/gl/IRenderer.h"

namespace Engine {

class Application;
class OffscreenGlContext;

// Plugs a renderer into the frame's render step. With an offscreen context it sizes the context's
// framebuffer to the screen, makes it current and renders into it, so the last frame can be read back
// for a screenshot; without one the renderer draws into whatever the platform made current (the
// window). Starts with the null renderer.
class RenderSystem {
public:
    explicit RenderSystem(Application& application);
    ~RenderSystem();
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // Replaces the renderer (and the offscreen target it draws into, if any). The old renderer is
    // destroyed while its context is still current.
    void SetRenderer(std::unique_ptr<IRenderer> renderer, std::unique_ptr<OffscreenGlContext> offscreen = nullptr);
    IRenderer& renderer() { return *m_renderer; }
    OffscreenGlContext* offscreen() { return m_offscreen.get(); }

    // The last rendered frame, top row first; nullopt without an offscreen target or before any frame.
    std::optional<ImageData> CaptureLastFrame();

    // Raised before the renderer (and its offscreen target) goes, with that context still current, so
    // whatever else drew into it (the debug overlay) can free its GL objects there.
    Event<> releasing;

private:
    void OnRender();
    void Release();

    Application& m_application;
    std::unique_ptr<IRenderer> m_renderer;
    std::unique_ptr<OffscreenGlContext> m_offscreen;
    Subscription m_subscription;
};

}  // namespace Engine
