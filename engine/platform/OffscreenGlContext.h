#pragma once

#include <memory>
#include <string>

#include "engine/assets/ImageData.h"
#include "engine/render/gl/IGlContext.h"

namespace Engine {

// An OpenGL 3.3 core context with no window and no display server (EGL on the surfaceless platform),
// drawing into a framebuffer object of a chosen size. Headless screenshots and the render tests use
// it; the context is current on the creating thread after Create and after every MakeCurrent.
class OffscreenGlContext final : public IGlContext {
public:
    // Null with the reason in `error` when EGL, the surfaceless platform or a 3.3 core context is not
    // available, or the size is not positive.
    static std::unique_ptr<OffscreenGlContext> Create(int width, int height, std::string& error);
    ~OffscreenGlContext() override;
    OffscreenGlContext(const OffscreenGlContext&) = delete;
    OffscreenGlContext& operator=(const OffscreenGlContext&) = delete;

    int width() const { return m_width; }
    int height() const { return m_height; }
    // The GL_RENDERER string, for logs and skipped tests.
    const std::string& rendererName() const { return m_rendererName; }

    // Makes the context current and binds its framebuffer for drawing and reading.
    void MakeCurrent() override;
    // New framebuffer storage (contents undefined until drawn). Throws std::invalid_argument naming a
    // size that is not positive.
    void Resize(int width, int height) override;

    // The framebuffer as 8-bit RGBA, rows top to bottom (the order image files use).
    ImageData ReadPixels() override;
    // Waits until every command sent so far has finished drawing, without reading anything back; what
    // a swap costs on this target, for timing frames.
    void Finish();

private:
    struct Impl;
    OffscreenGlContext(std::unique_ptr<Impl> impl, int width, int height);
    void CreateFramebuffer();
    void DestroyFramebuffer();

    std::unique_ptr<Impl> m_impl;
    int m_width;
    int m_height;
    std::string m_rendererName;
};

}  // namespace Engine
