// A page has no offscreen GL context of its own kind: the canvas's WebGL 2 context is the only one,
// and the browser takes pictures of the page itself. The renderer's plumbing still names the class,
// so the web build defines it as one that can never be created.
#include "engine/platform/OffscreenGlContext.h"

namespace Engine {

struct OffscreenGlContext::Impl {};

std::unique_ptr<OffscreenGlContext> OffscreenGlContext::Create(int, int, std::string& error) {
    error = "offscreen rendering is not available in a browser; the page's canvas is the only GL surface";
    return nullptr;
}

OffscreenGlContext::OffscreenGlContext(std::unique_ptr<Impl> impl, int width, int height)
    : m_impl(std::move(impl)), m_width(width), m_height(height) {}
OffscreenGlContext::~OffscreenGlContext() = default;
// Never reached: no instance exists.
void OffscreenGlContext::MakeCurrent() {}
void OffscreenGlContext::Resize(int width, int height) {
    m_width = width;
    m_height = height;
}
ImageData OffscreenGlContext::ReadPixels() { return {}; }
void OffscreenGlContext::Finish() {}
void OffscreenGlContext::CreateFramebuffer() {}
void OffscreenGlContext::DestroyFramebuffer() {}

}  // namespace Engine
