#include "engine/platform/SdlPlatform.h"

#include <SDL.h>

#include <cstdlib>

namespace Engine {

namespace {

Key MapKey(SDL_Keycode code) {
    if (code >= SDLK_a && code <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (code - SDLK_a));
    if (code >= SDLK_0 && code <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::Alpha0) + (code - SDLK_0));
    if (code >= SDLK_F1 && code <= SDLK_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (code - SDLK_F1));
    switch (code) {
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN: return Key::Return;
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

}  // namespace

struct SdlPlatform::Impl {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    Uint64 start = 0;
    Uint64 nextFrameDeadline = 0;

    ~Impl() {
        if (context) SDL_GL_DeleteContext(context);
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    }
};

bool DisplayAvailable() {
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        return v && *v;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const Options& options, std::string& error) {
    if (!(options.fps > 0.0f)) {
        error = "frames per second must be > 0";
        return nullptr;
    }
    if (!DisplayAvailable()) {
        error = "no display found (DISPLAY and WAYLAND_DISPLAY are not set)";
        return nullptr;
    }
    // Touches arrive as touches; the synthetic mouse events SDL would add on top would double them.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("could not start video: ") + SDL_GetError();
        return nullptr;
    }
    auto impl = std::make_unique<Impl>();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    options.windowWidth, options.windowHeight, SDL_WINDOW_SHOWN | SDL_WINDOW_OPENGL);
    if (!impl->window) {
        error = std::string("could not open a window: ") + SDL_GetError();
        return nullptr;
    }
    impl->context = SDL_GL_CreateContext(impl->window);
    if (!impl->context) {
        error = std::string("could not create an OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    // The loop paces itself to the fixed step; vsync on top would only add a frame of latency where
    // it is honoured.
    SDL_GL_SetSwapInterval(0);
    impl->start = SDL_GetPerformanceCounter();
    SDL_StartTextInput();
    return std::unique_ptr<SdlPlatform>(new SdlPlatform(std::move(impl), options));
}

SdlPlatform::SdlPlatform(std::unique_ptr<Impl> impl, const Options& options)
    : m_impl(std::move(impl)), m_step(1.0f / options.fps), m_width(options.windowWidth), m_height(options.windowHeight) {
    SDL_GetWindowSize(m_impl->window, &m_width, &m_height);
}

SdlPlatform::~SdlPlatform() = default;

void SdlPlatform::PollEvents(std::uint64_t, std::vector<InputEvent>& out) {
    SDL_Event e;
    // Screen positions have their origin at the bottom-left.
    auto toScreen = [this](float x, float y) { return Vector2(x, static_cast<float>(m_height) - y); };
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT: m_quit = true; break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    m_width = e.window.data1;
                    m_height = e.window.data2;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    out.push_back(InputEvent::PointerDown(toScreen(float(e.button.x), float(e.button.y))));
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    out.push_back(InputEvent::PointerUp(toScreen(float(e.button.x), float(e.button.y))));
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID)
                    out.push_back(InputEvent::PointerMove(toScreen(float(e.motion.x), float(e.motion.y))));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                const Vector2 p = toScreen(e.tfinger.x * float(m_width), e.tfinger.y * float(m_height));
                // Finger ids start after the mouse's pointer 0.
                const int id = 1 + static_cast<int>(e.tfinger.fingerId % 1000);
                if (e.type == SDL_FINGERDOWN) out.push_back(InputEvent::PointerDown(p, id));
                else if (e.type == SDL_FINGERUP) out.push_back(InputEvent::PointerUp(p, id));
                else out.push_back(InputEvent::PointerMove(p, id));
                break;
            }
            case SDL_KEYDOWN:
                if (Key k = MapKey(e.key.keysym.sym); k != Key::None) out.push_back(InputEvent::KeyDown(k));
                break;
            case SDL_KEYUP:
                if (Key k = MapKey(e.key.keysym.sym); k != Key::None) out.push_back(InputEvent::KeyUp(k));
                break;
            case SDL_TEXTINPUT: out.push_back(InputEvent::Text(e.text.text)); break;
            default: break;
        }
    }
}

float SdlPlatform::NextFrameDelta() { return m_step; }

double SdlPlatform::realtimeSinceStartup() const {
    return static_cast<double>(SDL_GetPerformanceCounter() - m_impl->start) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlPlatform::Present() {
    SDL_GL_SwapWindow(m_impl->window);
    // Pace to the fixed step so game time and wall time agree.
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const auto stepTicks = static_cast<Uint64>(static_cast<double>(m_step) * static_cast<double>(frequency));
    const Uint64 now = SDL_GetPerformanceCounter();
    if (m_impl->nextFrameDeadline == 0 || now > m_impl->nextFrameDeadline + stepTicks * 4) {
        m_impl->nextFrameDeadline = now + stepTicks;
    } else {
        if (now < m_impl->nextFrameDeadline) {
            const double waitMs = static_cast<double>(m_impl->nextFrameDeadline - now) * 1000.0 / static_cast<double>(frequency);
            SDL_Delay(static_cast<Uint32>(waitMs));
        }
        m_impl->nextFrameDeadline += stepTicks;
    }
}

}  // namespace Engine
