/*
 * Sets up an OpenGL 3.3 core context through EGL without a window and renders into a framebuffer
 * object of its own. Create goes from display to config, context and framebuffer, and reports the
 * first failure through its error string and a null result. On destruction the GL objects are
 * deleted first, then Impl drops the context. GL calls act on whichever context is current, so
 * Resize, Finish and ReadPixels see to that themselves, while CreateFramebuffer and
 * DestroyFramebuffer rely on their callers for it.
 */
#include "engine/platform/OffscreenGlContext.h"

#include <epoxy/egl.h>
#include <epoxy/gl.h>

#include <cstring>
#include <stdexcept>

namespace Engine {

namespace {

const char* EglErrorName(EGLint code) {
    switch (code) {
        case EGL_SUCCESS: return "EGL_SUCCESS";
        case EGL_NOT_INITIALIZED: return "EGL_NOT_INITIALIZED";
        case EGL_BAD_ACCESS: return "EGL_BAD_ACCESS";
        case EGL_BAD_ALLOC: return "EGL_BAD_ALLOC";
        case EGL_BAD_ATTRIBUTE: return "EGL_BAD_ATTRIBUTE";
        case EGL_BAD_CONFIG: return "EGL_BAD_CONFIG";
        case EGL_BAD_CONTEXT: return "EGL_BAD_CONTEXT";
        case EGL_BAD_DISPLAY: return "EGL_BAD_DISPLAY";
        case EGL_BAD_MATCH: return "EGL_BAD_MATCH";
        case EGL_BAD_PARAMETER: return "EGL_BAD_PARAMETER";
        default: return "unknown EGL error";
    }
}

// eglGetError also resets the stored code, so this must be called once, directly after the failing
// call.
std::string EglFailure(const char* what) { return std::string(what) + " failed (" + EglErrorName(eglGetError()) + ")"; }

}  // namespace

struct OffscreenGlContext::Impl {
    EGLDisplay display = EGL_NO_DISPLAY;
    EGLContext context = EGL_NO_CONTEXT;
    GLuint framebuffer = 0;
    GLuint colour = 0;
    GLuint depth = 0;

    // The context is unbound first, because EGL postpones destroying one that is still current.
    // After an early failure in Create there is no context, and only the thread's EGL state is
    // released.
    ~Impl() {
        if (context != EGL_NO_CONTEXT) {
            eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
            eglDestroyContext(display, context);
        }
        // The display is left initialised: it is one per process and shared by every offscreen context,
        // and terminating it unloads the driver, whose few cached allocations then read as leaks.
        eglReleaseThread();
    }
};

std::unique_ptr<OffscreenGlContext> OffscreenGlContext::Create(int width, int height, std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "offscreen size must be positive, got " + std::to_string(width) + "x" + std::to_string(height);
        return nullptr;
    }
    // Asked without a display because this is a client extension, needed before such a display can
    // be obtained.
    if (!epoxy_has_egl_extension(EGL_NO_DISPLAY, "EGL_MESA_platform_surfaceless")) {
        error = "EGL has no surfaceless platform (EGL_MESA_platform_surfaceless is missing)";
        return nullptr;
    }
    // Owns what has been created so far, so the early returns below need no cleanup of their own.
    auto impl = std::make_unique<Impl>();
    impl->display = eglGetPlatformDisplayEXT(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (impl->display == EGL_NO_DISPLAY) {
        error = EglFailure("eglGetPlatformDisplayEXT(surfaceless)");
        return nullptr;
    }
    EGLint major = 0, minor = 0;
    if (!eglInitialize(impl->display, &major, &minor)) {
        error = EglFailure("eglInitialize");
        return nullptr;
    }
    if (!epoxy_has_egl_extension(impl->display, "EGL_KHR_surfaceless_context")) {
        error = "EGL cannot make a context current without a surface (EGL_KHR_surfaceless_context is missing)";
        return nullptr;
    }
    // The bound API decides what kind of context eglCreateContext makes, and EGL starts out with
    // OpenGL ES.
    if (!eglBindAPI(EGL_OPENGL_API)) {
        error = EglFailure("eglBindAPI(EGL_OPENGL_API)");
        return nullptr;
    }
    // The surface type is spelled out because EGL would otherwise look for window configs, and
    // this platform has no windows.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8,
                                       EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8, EGL_DEPTH_SIZE, 24,
                                       EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configCount = 0;
    // The call can succeed with zero matches, so the count is checked as well.
    if (!eglChooseConfig(impl->display, configAttributes, &config, 1, &configCount) || configCount < 1) {
        error = "no EGL config with RGBA8, depth 24 and OpenGL rendering (" + std::string(EglErrorName(eglGetError())) + ")";
        return nullptr;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 3,
                                        EGL_CONTEXT_OPENGL_PROFILE_MASK, EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                        EGL_NONE};
    impl->context = eglCreateContext(impl->display, config, EGL_NO_CONTEXT, contextAttributes);
    if (impl->context == EGL_NO_CONTEXT) {
        error = EglFailure("eglCreateContext(OpenGL 3.3 core)");
        return nullptr;
    }
    if (!eglMakeCurrent(impl->display, EGL_NO_SURFACE, EGL_NO_SURFACE, impl->context)) {
        error = EglFailure("eglMakeCurrent(no surface)");
        return nullptr;
    }
    // The context is current by now, as the constructor's glGetString and CreateFramebuffer
    // require. From here result owns everything, so returning null for an incomplete framebuffer
    // also deletes the GL objects.
    std::unique_ptr<OffscreenGlContext> result(new OffscreenGlContext(std::move(impl), width, height));
    result->CreateFramebuffer();
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "the offscreen framebuffer of " + std::to_string(width) + "x" + std::to_string(height) + " is incomplete";
        return nullptr;
    }
    return result;
}

OffscreenGlContext::OffscreenGlContext(std::unique_ptr<Impl> impl, int width, int height)
    : m_impl(std::move(impl)), m_width(width), m_height(height) {
    if (const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER))) m_rendererName = name;
}

// Deleting the GL objects needs their context current, and another may have been bound since.
// m_impl is destroyed after this body, so the context still exists here.
OffscreenGlContext::~OffscreenGlContext() {
    if (m_impl && m_impl->context != EGL_NO_CONTEXT) {
        eglMakeCurrent(m_impl->display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_impl->context);
        DestroyFramebuffer();
    }
}

// Expects the context to be current and the size members to be set. Leaves the new framebuffer
// bound, with a viewport covering it.
void OffscreenGlContext::CreateFramebuffer() {
    glGenFramebuffers(1, &m_impl->framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, m_impl->framebuffer);
    glGenRenderbuffers(1, &m_impl->colour);
    glBindRenderbuffer(GL_RENDERBUFFER, m_impl->colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, m_width, m_height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, m_impl->colour);
    glGenRenderbuffers(1, &m_impl->depth);
    glBindRenderbuffer(GL_RENDERBUFFER, m_impl->depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, m_width, m_height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, m_impl->depth);
    glViewport(0, 0, m_width, m_height);
}

void OffscreenGlContext::DestroyFramebuffer() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (m_impl->framebuffer) glDeleteFramebuffers(1, &m_impl->framebuffer);
    if (m_impl->colour) glDeleteRenderbuffers(1, &m_impl->colour);
    if (m_impl->depth) glDeleteRenderbuffers(1, &m_impl->depth);
    // Zeroed names make a repeated call skip the deletes.
    m_impl->framebuffer = m_impl->colour = m_impl->depth = 0;
}

void OffscreenGlContext::MakeCurrent() {
    eglMakeCurrent(m_impl->display, EGL_NO_SURFACE, EGL_NO_SURFACE, m_impl->context);
    // Restores the binding too, since other code may have bound a different framebuffer in this
    // context.
    glBindFramebuffer(GL_FRAMEBUFFER, m_impl->framebuffer);
}

void OffscreenGlContext::Resize(int width, int height) {
    if (width <= 0 || height <= 0) {
        throw std::invalid_argument("OffscreenGlContext::Resize: size must be positive, got " + std::to_string(width) +
                                    "x" + std::to_string(height));
    }
    // An unchanged size keeps the framebuffer and its pixels; otherwise new storage replaces it
    // and the old image is lost.
    if (width == m_width && height == m_height) return;
    MakeCurrent();
    DestroyFramebuffer();
    m_width = width;
    m_height = height;
    CreateFramebuffer();
}

void OffscreenGlContext::Finish() {
    // Timed every frame, so the context is only made current when it is not already.
    if (eglGetCurrentContext() != m_impl->context) MakeCurrent();
    glFinish();
}

ImageData OffscreenGlContext::ReadPixels() {
    MakeCurrent();
    ImageData image;
    image.width = m_width;
    image.height = m_height;
    const std::size_t stride = static_cast<std::size_t>(m_width) * 4;
    std::vector<std::uint8_t> bottomUp(stride * static_cast<std::size_t>(m_height));
    // Rows must be exactly stride bytes apart: at width 3 that is 12, while an alignment of 8
    // would pad each row to 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_COLOR_ATTACHMENT0);
    glReadPixels(0, 0, m_width, m_height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    image.rgba.resize(bottomUp.size());
    // GL returns the bottom row first and the image is stored top row first: with height 3, output
    // row 0 comes from row 2.
    for (int y = 0; y < m_height; ++y) {
        std::memcpy(image.rgba.data() + static_cast<std::size_t>(y) * stride,
                    bottomUp.data() + static_cast<std::size_t>(m_height - 1 - y) * stride, stride);
    }
    return image;
}

}  // namespace Engine
