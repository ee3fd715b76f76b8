/*
 * Runs the game on a page's canvas through a WebGL 2 context, with the page's touch, mouse and
 * visibility events as input. The browser calls back outside PollEvents, so the handlers convert
 * positions at once and append to one queue, which PollEvents empties in order up to the next
 * change of visibility. The canvas size in m_metrics and the fitted area in m_area are shared by
 * the screen size and the pointer conversion, so both are updated together. Create registers the
 * object's address with the page, and the destructor has to take it back before the object goes.
 */
#include "engine/platform/web/WebPlatform.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace Engine {

namespace {

// The page's callbacks answer EM_TRUE for what the game took: the browser then neither scrolls nor
// zooms under a finger, and does not send the mouse events it would otherwise make up from a touch.
EM_BOOL TouchCallback(int type, const EmscriptenTouchEvent* event, void* platform) {
    static_cast<WebPlatform*>(platform)->OnTouch(type, event);
    return EM_TRUE;
}

EM_BOOL MouseCallback(int type, const EmscriptenMouseEvent* event, void* platform) {
    // Only the main button plays the game. Moves pass as well, since a mousemove event reports
    // button 0.
    if (event->button != 0) return EM_FALSE;
    static_cast<WebPlatform*>(platform)->OnMouse(type, event);
    return EM_TRUE;
}

EM_BOOL VisibilityCallback(int, const EmscriptenVisibilityChangeEvent* event, void* platform) {
    // Queued rather than applied here, so it keeps its place among the touches and clicks around
    // it.
    static_cast<WebPlatform*>(platform)->OnVisibility(event->hidden != 0);
    return EM_FALSE;
}

EM_BOOL ResizeCallback(int, const EmscriptenUiEvent*, void* platform) {
    static_cast<WebPlatform*>(platform)->RefreshMetrics();
    return EM_FALSE;
}

// Points the page's touch, mouse, visibility and resize events at `self`, or, with null, lets go of them.
void Listen(const char* canvas, void* self) {
    // A null callback removes the listener, so the same list serves for both registering and
    // letting go; an event added here is released too.
    const bool on = self != nullptr;
    emscripten_set_touchstart_callback(canvas, self, EM_FALSE, on ? TouchCallback : nullptr);
    emscripten_set_touchmove_callback(canvas, self, EM_FALSE, on ? TouchCallback : nullptr);
    emscripten_set_touchend_callback(canvas, self, EM_FALSE, on ? TouchCallback : nullptr);
    emscripten_set_touchcancel_callback(canvas, self, EM_FALSE, on ? TouchCallback : nullptr);
    emscripten_set_mousedown_callback(canvas, self, EM_FALSE, on ? MouseCallback : nullptr);
    emscripten_set_mousemove_callback(canvas, self, EM_FALSE, on ? MouseCallback : nullptr);
    emscripten_set_mouseup_callback(canvas, self, EM_FALSE, on ? MouseCallback : nullptr);
    emscripten_set_visibilitychange_callback(self, EM_FALSE, on ? VisibilityCallback : nullptr);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, self, EM_FALSE, on ? ResizeCallback : nullptr);
}

}  // namespace

std::unique_ptr<WebPlatform> WebPlatform::Create(const Options& options, std::string& error) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    // An opaque canvas: whatever alpha the game leaves in its pixels, the page behind does not
    // show through.
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    // The game's edges are soft already; multisampling would double the work of a software GPU.
    attributes.antialias = EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    // The browser may discard the picture once it has been shown, so a frame cannot build on the
    // pixels of the one before.
    attributes.preserveDrawingBuffer = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_DEFAULT;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(options.canvas.c_str(), &attributes);
    // Emscripten answers with a handle above zero, or with zero or a negative error code, which
    // the message passes on.
    if (context <= 0) {
        error = "no WebGL 2 context on '" + options.canvas + "' (error " + std::to_string(context) +
                "): this browser or its GPU settings do not offer WebGL 2";
        return nullptr;
    }
    if (emscripten_webgl_make_context_current(context) != EMSCRIPTEN_RESULT_SUCCESS) {
        // No platform owns the context yet, so it is destroyed by hand; from the m_context
        // assignment below on, the destructor does it.
        emscripten_webgl_destroy_context(context);
        error = "the WebGL 2 context on '" + options.canvas + "' cannot be made current";
        return nullptr;
    }
    auto platform = std::unique_ptr<WebPlatform>(new WebPlatform(options));
    platform->m_context = static_cast<std::uintptr_t>(context);
    // The page keeps this raw pointer. It stays good when the unique_ptr is moved, because the
    // object itself does not move.
    Listen(platform->m_options.canvas.c_str(), platform.get());
    // The callback reports only changes, so a page opened in a background tab has to be asked for
    // its state once.
    EmscriptenVisibilityChangeEvent visibility{};
    if (emscripten_get_visibility_status(&visibility) == EMSCRIPTEN_RESULT_SUCCESS) {
        platform->m_visible = visibility.hidden == 0;
    }
    // Measured now, since no resize event need come before the first frame.
    platform->RefreshMetrics();
    Log::Info("Canvas " + std::to_string(platform->m_metrics.pointWidth) + "x" +
              std::to_string(platform->m_metrics.pointHeight) + " CSS pixels, " +
              std::to_string(platform->m_metrics.pixelWidth) + "x" + std::to_string(platform->m_metrics.pixelHeight) +
              " pixels, WebGL 2");
    return platform;
}

WebPlatform::WebPlatform(Options options) : m_options(std::move(options)), m_start(emscripten_get_now()) {
    m_metrics = WindowMetrics{1, 1, 1, 1};
    m_area = PlayArea::Fit(1, 1, m_shape);
}

WebPlatform::~WebPlatform() {
    // Listeners go first, so no event can reach an object that is being destroyed.
    Listen(m_options.canvas.c_str(), nullptr);
    if (m_context) emscripten_webgl_destroy_context(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(m_context));
}

void WebPlatform::RefreshMetrics() {
    double cssWidth = 0.0;
    double cssHeight = 0.0;
    const char* canvas = m_options.canvas.c_str();
    if (emscripten_get_element_css_size(canvas, &cssWidth, &cssHeight) != EMSCRIPTEN_RESULT_SUCCESS) return;
    // A collapsed canvas (display: none while the page lays out) keeps the last real size.
    if (cssWidth < 1.0 || cssHeight < 1.0) return;
    // A page zoomed out can report a ratio below 1; the canvas then still gets at least one pixel
    // per CSS pixel.
    const double ratio = std::max(1.0, emscripten_get_device_pixel_ratio());
    WindowMetrics now;
    now.pointWidth = static_cast<int>(std::lround(cssWidth));
    now.pointHeight = static_cast<int>(std::lround(cssHeight));
    // Taken from the unrounded CSS size: a height of 700.5 at ratio 2 gives 1401 pixels, where the
    // rounded 701 points would give 1402.
    now.pixelWidth = static_cast<int>(std::lround(cssWidth * ratio));
    now.pixelHeight = static_cast<int>(std::lround(cssHeight * ratio));
    // Setting a canvas's size clears it even when the numbers are the same, so an unchanged
    // measurement must stop here.
    if (now == m_metrics) return;
    emscripten_set_canvas_element_size(canvas, now.pixelWidth, now.pixelHeight);
    m_metrics = now;
    m_area = PlayArea::Fit(m_metrics.pixelWidth, m_metrics.pixelHeight, m_shape);
}

// Takes effect at once by refitting the area to the current pixels; the canvas keeps its size.
void WebPlatform::KeepShape(std::optional<PlayArea::AspectRange> shape) {
    m_shape = shape;
    m_area = PlayArea::Fit(m_metrics.pixelWidth, m_metrics.pixelHeight, m_shape);
}

// From CSS pixels inside the canvas to the game's screen: PointToScreen scales to drawable pixels
// and turns the y axis up, then the area's own corner is taken off.
Vector2 WebPlatform::OnScreen(double cssX, double cssY) const {
    return m_area.SurfaceToScreen(m_metrics.PointToScreen(Vector2(static_cast<float>(cssX), static_cast<float>(cssY))));
}

void WebPlatform::OnTouch(int type, const void* touchEvent) {
    const auto& event = *static_cast<const EmscriptenTouchEvent*>(touchEvent);
    for (int i = 0; i < event.numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event.touches[i];
        // The event lists the other fingers on the canvas too. When one of two fingers moves both
        // are listed, and only the changed one may produce an event.
        if (!touch.isChanged) continue;
        const Vector2 at = OnScreen(touch.targetX, touch.targetY);
        switch (type) {
            case EMSCRIPTEN_EVENT_TOUCHSTART:
                m_pending.push_back({InputEvent::PointerDown(at, m_fingers.Press(0, touch.identifier)), std::nullopt});
                break;
            case EMSCRIPTEN_EVENT_TOUCHMOVE:
                // A finger without an id is skipped: PollEvents forgets them all when the page is
                // hidden, so one held since before then stays silent until it is pressed anew.
                if (auto id = m_fingers.Find(0, touch.identifier)) m_pending.push_back({InputEvent::PointerMove(at, *id), std::nullopt});
                break;
            default:  // end or cancel: either way the finger is off the game
                if (auto id = m_fingers.Release(0, touch.identifier)) m_pending.push_back({InputEvent::PointerUp(at, *id), std::nullopt});
                break;
        }
    }
}

void WebPlatform::OnMouse(int type, const void* mouseEvent) {
    const auto& event = *static_cast<const EmscriptenMouseEvent*>(mouseEvent);
    const Vector2 at = OnScreen(event.targetX, event.targetY);
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            m_mousePressed = true;
            m_pending.push_back({InputEvent::PointerDown(at), std::nullopt});
            break;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            if (!m_mousePressed) break;  // its press was cancelled by a pause
            m_mousePressed = false;
            m_pending.push_back({InputEvent::PointerUp(at), std::nullopt});
            break;
        default: m_pending.push_back({InputEvent::PointerMove(at), std::nullopt}); break;
    }
}

void WebPlatform::OnVisibility(bool hidden) { m_pending.push_back({std::nullopt, !hidden}); }

// Moves queued input into `out` and applies at most one change of visibility per call. With down,
// hidden, visible, move waiting, the first call delivers the down and hides, the second only shows
// again, and the third delivers the move.
void WebPlatform::PollEvents(std::uint64_t, std::vector<InputEvent>& out) {
    // Stop at a change of foreground, as the desktop window does: what came before it belongs to this
    // frame, the rest to the frames after the pause or resume.
    std::size_t taken = 0;
    for (; taken < m_pending.size(); ++taken) {
        Pending& item = m_pending[taken];
        if (item.visible) {
            // A report of the state already in force is dropped and does not end the batch.
            if (*item.visible == m_visible) continue;
            m_visible = *item.visible;
            // Counts the change itself as taken; the break skips the loop's own increment, and the
            // item would otherwise be met again by the next call.
            ++taken;
            if (!m_visible) {
                // The Application lifts the presses it knows of; their later releases must not arrive.
                m_mousePressed = false;
                m_fingers.Clear();
                // Makes the next frame start from a nominal step instead of counting the time
                // spent hidden.
                m_lastFrame = -1.0;
            }
            break;
        }
        out.push_back(std::move(*item.event));
    }
    m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(taken));
}

float WebPlatform::NextFrameDelta() {
    const double now = realtimeSinceStartup();
    // A negative m_lastFrame means there is no earlier frame to measure from, at the start or
    // after the page was hidden; 1/60 s stands in for it.
    const double delta = m_lastFrame < 0.0 ? 1.0 / 60.0 : now - m_lastFrame;
    m_lastFrame = now;
    // The upper bound keeps one long stall from reaching the game as a single huge step; the time
    // above it is dropped, not made up later.
    return static_cast<float>(std::clamp(delta, 0.0, static_cast<double>(kMaxFrameDelta)));
}

// Milliseconds on the browser's clock turned into seconds since this object was constructed.
// Unlike the frame delta it is not clamped, so it runs on while the page is hidden.
double WebPlatform::realtimeSinceStartup() const { return (emscripten_get_now() - m_start) / 1000.0; }

}  // namespace Engine
