/*
 * Opens a desktop window with an OpenGL 3.3 core context through SDL, turns SDL's events into
 * engine input events, and paces and presents frames. Creation checks the options and the display,
 * starts video once per process, then builds window, context and frame pacer in that order, and a
 * failure at any step returns null with the error text set. Window events update the metrics,
 * focus, minimised and quit state. Pointer positions pass through the metrics and then the play
 * area fitted inside them, so a resize or a new shape changes how later events map. Presenting can
 * first copy the back buffer into a capture that is collected separately.
 */
#include "engine/platform/SdlPlatform.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"

namespace Engine {

namespace {

// The three range cases add an offset to the first engine key, so A to Z, Alpha0 to Alpha9 and F1
// to F12 must stay contiguous and in order in Key: SDLK_c is 2 past SDLK_a and becomes Key::A + 2.
// A key without a mapping gives Key::None, which PollEvents drops.
Key MapKey(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    switch (code) {
        case SDLK_SPACE: return Key::Space;
        // Both enter keys report as Return, so the receiver cannot tell them apart.
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_TAB: return Key::Tab;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_INSERT: return Key::Insert;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_PAGEUP: return Key::PageUp;
        case SDLK_PAGEDOWN: return Key::PageDown;
        case SDLK_LEFT: return Key::LeftArrow;
        case SDLK_RIGHT: return Key::RightArrow;
        case SDLK_UP: return Key::UpArrow;
        case SDLK_DOWN: return Key::DownArrow;
        case SDLK_LSHIFT: return Key::LeftShift;
        case SDLK_RSHIFT: return Key::RightShift;
        case SDLK_LCTRL: return Key::LeftControl;
        case SDLK_RCTRL: return Key::RightControl;
        case SDLK_LALT: return Key::LeftAlt;
        case SDLK_RALT: return Key::RightAlt;
        case SDLK_MINUS: return Key::Minus;
        case SDLK_EQUALS: return Key::Equals;
        case SDLK_COMMA: return Key::Comma;
        case SDLK_PERIOD: return Key::Period;
        case SDLK_SLASH: return Key::Slash;
        case SDLK_BACKQUOTE: return Key::BackQuote;
        default: return Key::None;
    }
}

std::string SizeText(int width, int height) { return std::to_string(width) + "x" + std::to_string(height); }

}  // namespace

struct SdlPlatform::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    // Performance counter reading taken in Create; realtimeSinceStartup measures from it.
    Uint64 start = 0;

    // The video subsystem and the GL library stay up for the rest of the process (see StartVideo).
    ~Impl() {
        // The context goes before the window it was made for. Either may still be null when Create
        // gives up part way.
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
    }
};

namespace {

// Starts video and loads the GL library once per process and keeps both: unloading the library with
// the last window would unload Mesa's driver too, which leaves its once-only allocations behind
// (and the next window would pay for loading it again).
bool StartVideo(std::string& error) {
    static bool started = false;  // main thread only, like every SDL video call
    if (started) return true;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("could not start video: ") + SDL_GetError();
        return false;
    }
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
        error = std::string("could not load the OpenGL library: ") + SDL_GetError();
        // Undoes the subsystem start, and since started stays false a later call tries both steps
        // again.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return false;
    }
    started = true;
    return true;
}

}  // namespace

// SDL_VIDEODRIVER counts as a display because it can name a driver that needs neither X11 nor
// Wayland.
bool DisplayAvailable() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        // A variable that is set but empty counts as unset.
        return v && *v;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const Options& options, std::string& error) {
    // Written as a negated comparison so that NaN is refused along with zero and negatives; 1 /
    // fps below relies on it.
    if (!(options.fps > 0.0f)) {
        error = "frames per second must be > 0";
        return nullptr;
    }
    if (options.windowWidth <= 0 || options.windowHeight <= 0) {
        error = "the window size must be positive each way, got " + SizeText(options.windowWidth, options.windowHeight);
        return nullptr;
    }
    if (!DisplayAvailable()) {
        error = "no display found (DISPLAY and WAYLAND_DISPLAY are not set)";
        return nullptr;
    }
    // Touches arrive as touches and the mouse as the mouse: the events SDL would synthesise from one
    // for the other would press every pointer twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (!StartVideo(error)) return nullptr;
    auto impl = std::make_unique<Impl>();
    // SDL reads these attributes while creating the window and the context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    // With high DPI allowed the drawable can have more pixels than the window has points, which is
    // why the metrics carry both sizes.
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.windowWidth, options.windowHeight,
                                    SDL_WINDOW_SHOWN | SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE |
                                        SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl->window) {
        error = std::string("could not open a window: ") + SDL_GetError();
        return nullptr;
    }
    // Creating the context also makes it current on this thread, which the swap interval calls
    // below need.
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) {
        error = std::string("could not create an OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }

    // Vsync paces the loop without a timer's jitter; where the driver refuses it, the loop paces
    // itself to the fixed step.
    std::string pacing;
    FramePacer::Mode mode = FramePacer::Mode::Timer;
    double period = 1.0 / static_cast<double>(options.fps);
    if (options.vsync && SDL_GL_SetSwapInterval(1) == 0) {
        mode = FramePacer::Mode::VSync;
        SDL_DisplayMode display{};
        const int index = SDL_GetWindowDisplayIndex(impl->window);
        // SDL reports a refresh rate of 0 when it is unknown, and the period then stays at 1 /
        // fps. With fps 60 on a 144 Hz display under vsync the period becomes 1/144 s, about 6.9
        // ms, not 16.7 ms.
        if (index >= 0 && SDL_GetCurrentDisplayMode(index, &display) == 0 && display.refresh_rate > 0) {
            period = 1.0 / display.refresh_rate;
        }
        pacing = "vsync";
    } else {
        // The error text is read before the next SDL call, which could replace it.
        pacing = options.vsync ? std::string("vsync refused (") + SDL_GetError() + "), paced" : "paced";
        // Swaps must not wait for the display here, or that wait would add to the timer's.
        SDL_GL_SetSwapInterval(0);
    }
    impl->start = SDL_GetPerformanceCounter();
    // SDL sends SDL_TEXTINPUT events only while text input is started.
    SDL_StartTextInput();
    auto platform = std::unique_ptr<SdlPlatform>(new SdlPlatform(std::move(impl), options, FramePacer(mode, period)));
    char rate[32];
    std::snprintf(rate, sizeof rate, "%g", 1.0 / period);
    Log::Info("Window " + SizeText(platform->m_metrics.pointWidth, platform->m_metrics.pointHeight) + " points, " +
              SizeText(platform->m_metrics.pixelWidth, platform->m_metrics.pixelHeight) + " pixels, " + pacing +
              " at " + rate + " Hz");
    return platform;
}

SdlPlatform::SdlPlatform(std::unique_ptr<Impl> impl, const Options& options, FramePacer pacer)
    : m_impl(std::move(impl)), m_pacer(pacer) {
    // The requested size seeds the metrics and area so both hold usable values even if
    // RefreshMetrics returns early.
    m_metrics = WindowMetrics{options.windowWidth, options.windowHeight, options.windowWidth, options.windowHeight};
    m_area = PlayArea::Fit(m_metrics.pixelWidth, m_metrics.pixelHeight, m_shape);
    RefreshMetrics();
}

SdlPlatform::~SdlPlatform() = default;

// Reads the size in points and in pixels together and replaces the metrics only when all four
// values are positive, then refits the play area with the current shape.
void SdlPlatform::RefreshMetrics() {
    WindowMetrics now;
    SDL_GetWindowSize(m_impl->window, &now.pointWidth, &now.pointHeight);
    SDL_GL_GetDrawableSize(m_impl->window, &now.pixelWidth, &now.pixelHeight);
    // A minimised window may report no area; the screen keeps its last real size meanwhile.
    if (now.pointWidth <= 0 || now.pointHeight <= 0 || now.pixelWidth <= 0 || now.pixelHeight <= 0) return;
    m_metrics = now;
    m_area = PlayArea::Fit(m_metrics.pixelWidth, m_metrics.pixelHeight, m_shape);
}

// Refits at once because no window event follows a change of shape; later resizes reuse the stored
// value.
void SdlPlatform::KeepShape(std::optional<PlayArea::AspectRange> shape) {
    m_shape = shape;
    m_area = PlayArea::Fit(m_metrics.pixelWidth, m_metrics.pixelHeight, m_shape);
}

Vector2 SdlPlatform::OnScreen(Vector2 surfacePixel) const { return m_area.SurfaceToScreen(surfacePixel); }

bool SdlPlatform::SetIcon(const ImageData& icon) {
    // The data must be exactly 4 bytes per pixel with no row padding: a 32x32 icon needs 4096
    // bytes.
    if (icon.width <= 0 || icon.height <= 0 ||
        icon.rgba.size() != static_cast<std::size_t>(icon.width) * static_cast<std::size_t>(icon.height) * 4) {
        return false;
    }
    // The surface borrows the icon's pixels without copying them, so the icon must outlive it. SDL
    // keeps its own copy for the window, which lets the surface be freed right after.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.rgba.data()), icon.width,
                                                              icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    SDL_SetWindowIcon(m_impl->window, surface);
    SDL_FreeSurface(surface);
    return true;
}

// Drops the record of held pointers without emitting PointerUp events. A mouse release that
// arrives later finds m_mousePressed false and is ignored.
void SdlPlatform::ForgetPresses() {
    m_mousePressed = false;
    m_fingers.Clear();
}

void SdlPlatform::PollEvents(std::uint64_t, std::vector<InputEvent>& out) {
    // Stop at a change of foreground: the Application pauses or resumes between frames, so what
    // arrived before the change belongs to this frame and the rest to the frames after it.
    const bool wasForeground = inForeground();
    SDL_Event e;
    // The foreground test comes first, so once an event changes it nothing more is taken from
    // SDL's queue and the remainder waits for the next call.
    while (inForeground() == wasForeground && SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: m_quit = true; break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    // Moving to another display can change the pixel size while the size in points
                    // stays the same.
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                    case SDL_WINDOWEVENT_DISPLAY_CHANGED: RefreshMetrics(); break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED: m_focused = true; break;
                    case SDL_WINDOWEVENT_FOCUS_LOST: m_focused = false; break;
                    case SDL_WINDOWEVENT_MINIMIZED: m_minimized = true; break;
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_MAXIMIZED: m_minimized = false; break;
                    case SDL_WINDOWEVENT_CLOSE: m_quit = true; break;
                    default: break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                // Skips mouse events that SDL made from touches, and buttons other than the left.
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                m_mousePressed = true;
                out.push_back(InputEvent::PointerDown(OnScreen(m_metrics.MouseToScreen(e.button.x, e.button.y))));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
                if (!m_mousePressed) break;  // its press was cancelled by a pause
                m_mousePressed = false;
                out.push_back(InputEvent::PointerUp(OnScreen(m_metrics.MouseToScreen(e.button.x, e.button.y))));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                // Moves are reported whether or not the button is held.
                out.push_back(InputEvent::PointerMove(OnScreen(m_metrics.MouseToScreen(e.motion.x, e.motion.y))));
                break;
            case SDL_FINGERDOWN: {
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
                // A finger is identified by touch device and finger together; the id returned here
                // tags its pointer events.
                const int id = m_fingers.Press(e.tfinger.touchId, e.tfinger.fingerId);
                out.push_back(InputEvent::PointerDown(OnScreen(m_metrics.NormalizedToScreen(e.tfinger.x, e.tfinger.y)), id));
                break;
            }
            case SDL_FINGERMOTION:
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
                // Motion of a finger with no recorded press is dropped.
                if (auto id = m_fingers.Find(e.tfinger.touchId, e.tfinger.fingerId)) {
                    out.push_back(InputEvent::PointerMove(OnScreen(m_metrics.NormalizedToScreen(e.tfinger.x, e.tfinger.y)), *id));
                }
                break;
            case SDL_FINGERUP:
                if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;
                if (auto id = m_fingers.Release(e.tfinger.touchId, e.tfinger.fingerId)) {
                    out.push_back(InputEvent::PointerUp(OnScreen(m_metrics.NormalizedToScreen(e.tfinger.x, e.tfinger.y)), *id));
                }
                break;
            case SDL_KEYDOWN:
                // Key repeats are not filtered, so a held key can give several KeyDown events.
                if (Key k = MapKey(e.key.keysym.sym); k != Key::None) out.push_back(InputEvent::KeyDown(k));
                break;
            case SDL_KEYUP:
                if (Key k = MapKey(e.key.keysym.sym); k != Key::None) out.push_back(InputEvent::KeyUp(k));
                break;
            // Text arrives apart from key events, so one keystroke can produce both a KeyDown and
            // a Text.
            case SDL_TEXTINPUT: out.push_back(InputEvent::Text(e.text.text)); break;
            default: break;
        }
    }
    // Runs on losing the foreground, not on regaining it.
    if (wasForeground && !inForeground()) ForgetPresses();
}

float SdlPlatform::NextFrameDelta() { return m_pacer.FrameDelta(realtimeSinceStartup()); }

double SdlPlatform::realtimeSinceStartup() const {
    // Subtracting the integer counters before converting keeps full precision however large the
    // raw counter is. At 1,000,000 ticks per second, 2,500,000 elapsed ticks give 2.5 s.
    return static_cast<double>(SDL_GetPerformanceCounter() - m_impl->start) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlPlatform::Present() {
    // The capture has to precede the swap, because the back buffer's contents are undefined
    // afterwards. Clearing the flag makes each request good for one frame.
    if (m_captureNext) {
        m_captureNext = false;
        m_capture = ReadBackBuffer();
    }
    SDL_GL_SwapWindow(m_impl->window);
    const double wait = m_pacer.SleepAfterSwap(realtimeSinceStartup());
    // The cast drops the fraction of a millisecond: a wait of 0.0049 s sleeps for 4 ms.
    if (wait > 0.0) SDL_Delay(static_cast<Uint32>(wait * 1000.0));
}

std::optional<ImageData> SdlPlatform::TakeCapture() {
    std::optional<ImageData> capture = std::move(m_capture);
    // A moved-from optional still holds a value, so without the reset the next call would return
    // an emptied image instead of nothing.
    m_capture.reset();
    return capture;
}

ImageData SdlPlatform::ReadBackBuffer() const {
    SDL_GL_MakeCurrent(m_impl->window, m_impl->context);
    ImageData image;
    image.width = m_metrics.pixelWidth;
    image.height = m_metrics.pixelHeight;
    const std::size_t stride = static_cast<std::size_t>(image.width) * 4;
    std::vector<std::uint8_t> bottomUp(stride * static_cast<std::size_t>(image.height));
    // The caller's read framebuffer is remembered and bound again after the read, so rendering to
    // a texture is not disturbed.
    GLint readFramebuffer = 0;
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readFramebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    // GL_BACK names a buffer of the window's own framebuffer, so framebuffer 0 must be bound
    // first.
    glReadBuffer(GL_BACK);
    // Rows are packed without padding, matching the stride of width * 4.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readFramebuffer));
    image.rgba.resize(bottomUp.size());
    // OpenGL returns the bottom row first and the image wants the top row first: with height 3,
    // output row 0 copies source row 2.
    for (int y = 0; y < image.height; ++y) {
        std::memcpy(image.rgba.data() + static_cast<std::size_t>(y) * stride,
                    bottomUp.data() + static_cast<std::size_t>(image.height - 1 - y) * stride, stride);
    }
    // A window is opaque on screen whatever alpha the frame left behind; so is its picture.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

}  // namespace Engine
