// The SDL calls the engine makes, answered by libSDL2 opened the first time one is made. Linking SDL2
// would map it and the forty-odd libraries it links (sound servers, X11, Wayland, D-Bus) into every
// run, headless ones and tools included, where they were a large share of the start-up and of the
// resident memory; a desktop run loads it at its first SDL call instead. The definitions below stand
// in for SDL's own at link time, so the callers include <SDL.h> and call SDL as usual. When the library
// cannot be opened every call fails the way SDL reports failure, and SDL_GetError says why.
#include <SDL.h>
#include <dlfcn.h>

#include <mutex>
#include <string>

namespace {

// The one list of SDL functions the engine forwards, without their SDL_ prefix. It is expanded
// twice, once to declare the table's fields and once to look each of them up, so the two cannot
// drift apart. A new SDL call needs an entry here and a forwarding definition below; the
// definition alone does not compile, since its field would be missing.
#define ODDJOBS_SDL_CALLS(X) \
    X(BuildAudioCVT) X(ConvertAudio) X(CreateRGBSurfaceWithFormatFrom) X(CreateWindow) X(Delay) \
    X(DestroyWindow) X(FreeSurface) X(GL_CreateContext) X(GL_DeleteContext) X(GL_GetCurrentWindow) \
    X(GL_GetDrawableSize) X(GL_LoadLibrary) X(GL_MakeCurrent) X(GL_SetAttribute) X(GL_SetSwapInterval) \
    X(GL_SwapWindow) X(GetCurrentAudioDriver) X(GetCurrentDisplayMode) X(GetError) X(GetHint) \
    X(GetPerformanceCounter) X(GetPerformanceFrequency) X(GetWindowDisplayIndex) X(GetWindowFlags) \
    X(GetWindowID) X(GetWindowSize) X(InitSubSystem) X(PollEvent) X(PushEvent) X(QuitSubSystem) \
    X(ResetHint) X(SetHint) X(SetHintWithPriority) X(SetWindowIcon) X(SetWindowSize) X(StartTextInput)

// One function pointer per listed name, typed from SDL's own header declaration, so a forwarder
// that passes the wrong arguments fails to compile. For example, Delay becomes a field with the
// type of &::SDL_Delay.
struct SdlCalls {
#define ODDJOBS_SDL_FIELD(name) decltype(&::SDL_##name) name = nullptr;
    ODDJOBS_SDL_CALLS(ODDJOBS_SDL_FIELD)
#undef ODDJOBS_SDL_FIELD
};

// The versioned name is the one a runtime install provides; the plain libSDL2.so link usually
// comes only with development packages.
constexpr const char* kSdlLibrary = "libSDL2-2.0.so.0";

// Holds the reason for a failed load. Load writes it at most once, under Sdl's once-flag, so the
// c_str() that SDL_GetError hands out stays valid afterwards.
std::string& LoadError() {
    static std::string error;
    return error;
}

// Opens the library and fills the table, all or nothing: the pointer is returned only when every
// listed symbol was found, so forwarders need no check on single fields. Call it only through Sdl,
// which keeps two threads from filling the static table together.
const SdlCalls* Load() {
    static SdlCalls calls;
    // RTLD_NOW resolves the library's own function references here, so a broken install fails at
    // this line and not in the middle of a later call. RTLD_LOCAL keeps its symbols out of the
    // global scope, where they would share names with the definitions below.
    void* handle = ::dlopen(kSdlLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // dlerror clears its message when read and may return null, so it is read once and kept.
        const char* why = ::dlerror();
        LoadError() = std::string("the SDL library ") + kSdlLibrary + " could not be loaded (" +
                      (why ? why : "no reason given") + ")";
        return nullptr;
    }
    // Collects every absent symbol before giving up, so one message names them all, as in "lacks
    // SDL_Delay, SDL_GetHint". The lookup goes through the handle because a global search could
    // find the forwarders in this program, which would then call themselves.
    std::string missing;
#define ODDJOBS_SDL_LOOKUP(name)                                                       \
    calls.name = reinterpret_cast<decltype(calls.name)>(::dlsym(handle, "SDL_" #name)); \
    if (!calls.name) missing += std::string(missing.empty() ? "" : ", ") + "SDL_" #name;
    ODDJOBS_SDL_CALLS(ODDJOBS_SDL_LOOKUP)
#undef ODDJOBS_SDL_LOOKUP
    if (!missing.empty()) {
        LoadError() = std::string("the SDL library ") + kSdlLibrary + " lacks " + missing;
        return nullptr;
    }
    return &calls;
}

// Opened once per process and never closed (SDL keeps threads and hooks while a subsystem runs).
const SdlCalls* Sdl() {
    // Threads that arrive during the first load wait for it and then see the same result. A
    // failure is remembered as null and not tried again, so installing the library takes effect
    // only after a restart.
    static std::once_flag once;
    static const SdlCalls* calls = nullptr;
    std::call_once(once, [] { calls = Load(); });
    return calls;
}

}  // namespace

extern "C" {

// This and the definitions that follow share one pattern: forward through the table, or return a
// failure value when there is no table. C linkage and the exact header signatures let them satisfy
// callers compiled against SDL.h.
int SDL_BuildAudioCVT(SDL_AudioCVT * cvt, SDL_AudioFormat src_format, Uint8 src_channels, int src_rate, SDL_AudioFormat dst_format, Uint8 dst_channels, int dst_rate) {
    if (const SdlCalls* sdl = Sdl()) return sdl->BuildAudioCVT(cvt, src_format, src_channels, src_rate, dst_format, dst_channels, dst_rate);
    return -1;
}

int SDL_ConvertAudio(SDL_AudioCVT * cvt) {
    if (const SdlCalls* sdl = Sdl()) return sdl->ConvertAudio(cvt);
    return -1;
}

SDL_Surface * SDL_CreateRGBSurfaceWithFormatFrom(void *pixels, int width, int height, int depth, int pitch, Uint32 format) {
    if (const SdlCalls* sdl = Sdl()) return sdl->CreateRGBSurfaceWithFormatFrom(pixels, width, height, depth, pitch, format);
    return nullptr;
}

SDL_Window * SDL_CreateWindow(const char *title, int x, int y, int w, int h, Uint32 flags) {
    if (const SdlCalls* sdl = Sdl()) return sdl->CreateWindow(title, x, y, w, h, flags);
    return nullptr;
}

// Without the library this returns at once, so no time is waited.
void SDL_Delay(Uint32 ms) {
    if (const SdlCalls* sdl = Sdl()) sdl->Delay(ms);
}

void SDL_DestroyWindow(SDL_Window * window) {
    if (const SdlCalls* sdl = Sdl()) sdl->DestroyWindow(window);
}

void SDL_FreeSurface(SDL_Surface * surface) {
    if (const SdlCalls* sdl = Sdl()) sdl->FreeSurface(surface);
}

SDL_GLContext SDL_GL_CreateContext(SDL_Window * window) {
    if (const SdlCalls* sdl = Sdl()) return sdl->GL_CreateContext(window);
    return nullptr;
}

void SDL_GL_DeleteContext(SDL_GLContext context) {
    if (const SdlCalls* sdl = Sdl()) sdl->GL_DeleteContext(context);
}

SDL_Window * SDL_GL_GetCurrentWindow(void) {
    if (const SdlCalls* sdl = Sdl()) return sdl->GL_GetCurrentWindow();
    return nullptr;
}

// Without the library w and h are left unwritten, so callers must set them beforehand.
void SDL_GL_GetDrawableSize(SDL_Window * window, int *w, int *h) {
    if (const SdlCalls* sdl = Sdl()) sdl->GL_GetDrawableSize(window, w, h);
}

int SDL_GL_LoadLibrary(const char *path) {
    if (const SdlCalls* sdl = Sdl()) return sdl->GL_LoadLibrary(path);
    return -1;
}

int SDL_GL_MakeCurrent(SDL_Window * window, SDL_GLContext context) {
    if (const SdlCalls* sdl = Sdl()) return sdl->GL_MakeCurrent(window, context);
    return -1;
}

int SDL_GL_SetAttribute(SDL_GLattr attr, int value) {
    if (const SdlCalls* sdl = Sdl()) return sdl->GL_SetAttribute(attr, value);
    return -1;
}

int SDL_GL_SetSwapInterval(int interval) {
    if (const SdlCalls* sdl = Sdl()) return sdl->GL_SetSwapInterval(interval);
    return -1;
}

void SDL_GL_SwapWindow(SDL_Window * window) {
    if (const SdlCalls* sdl = Sdl()) sdl->GL_SwapWindow(window);
}

// Null is also SDL's answer when no audio driver has been initialised.
const char * SDL_GetCurrentAudioDriver(void) {
    if (const SdlCalls* sdl = Sdl()) return sdl->GetCurrentAudioDriver();
    return nullptr;
}

int SDL_GetCurrentDisplayMode(int displayIndex, SDL_DisplayMode * mode) {
    if (const SdlCalls* sdl = Sdl()) return sdl->GetCurrentDisplayMode(displayIndex, mode);
    return -1;
}

// Calling Sdl() first forces the load attempt, so LoadError is already filled in when the fallback
// reads it, even if this is the first SDL call made.
const char * SDL_GetError(void) {
    if (const SdlCalls* sdl = Sdl()) return sdl->GetError();
    return LoadError().c_str();
}

const char * SDL_GetHint(const char *name) {
    if (const SdlCalls* sdl = Sdl()) return sdl->GetHint(name);
    return nullptr;
}

Uint64 SDL_GetPerformanceCounter(void) {
    if (const SdlCalls* sdl = Sdl()) return sdl->GetPerformanceCounter();
    return 0;
}

Uint64 SDL_GetPerformanceFrequency(void) {
    if (const SdlCalls* sdl = Sdl()) return sdl->GetPerformanceFrequency();
    return 0;
}

int SDL_GetWindowDisplayIndex(SDL_Window * window) {
    if (const SdlCalls* sdl = Sdl()) return sdl->GetWindowDisplayIndex(window);
    return -1;
}

Uint32 SDL_GetWindowFlags(SDL_Window * window) {
    if (const SdlCalls* sdl = Sdl()) return sdl->GetWindowFlags(window);
    return 0;
}

Uint32 SDL_GetWindowID(SDL_Window * window) {
    if (const SdlCalls* sdl = Sdl()) return sdl->GetWindowID(window);
    return 0;
}

void SDL_GetWindowSize(SDL_Window * window, int *w, int *h) {
    if (const SdlCalls* sdl = Sdl()) sdl->GetWindowSize(window, w, h);
}

// A negative result can mean a failed load or SDL's own refusal; SDL_GetError gives the matching
// reason for either.
int SDL_InitSubSystem(Uint32 flags) {
    if (const SdlCalls* sdl = Sdl()) return sdl->InitSubSystem(flags);
    return -1;
}

int SDL_PollEvent(SDL_Event * event) {
    if (const SdlCalls* sdl = Sdl()) return sdl->PollEvent(event);
    return -1;
}

int SDL_PushEvent(SDL_Event * event) {
    if (const SdlCalls* sdl = Sdl()) return sdl->PushEvent(event);
    return -1;
}

void SDL_QuitSubSystem(Uint32 flags) {
    if (const SdlCalls* sdl = Sdl()) sdl->QuitSubSystem(flags);
}

// The hint setters report SDL_FALSE when there is no library to hold the hint.
SDL_bool SDL_ResetHint(const char *name) {
    if (const SdlCalls* sdl = Sdl()) return sdl->ResetHint(name);
    return SDL_FALSE;
}

SDL_bool SDL_SetHint(const char *name, const char *value) {
    if (const SdlCalls* sdl = Sdl()) return sdl->SetHint(name, value);
    return SDL_FALSE;
}

SDL_bool SDL_SetHintWithPriority(const char *name, const char *value, SDL_HintPriority priority) {
    if (const SdlCalls* sdl = Sdl()) return sdl->SetHintWithPriority(name, value, priority);
    return SDL_FALSE;
}

void SDL_SetWindowIcon(SDL_Window * window, SDL_Surface * icon) {
    if (const SdlCalls* sdl = Sdl()) sdl->SetWindowIcon(window, icon);
}

void SDL_SetWindowSize(SDL_Window * window, int w, int h) {
    if (const SdlCalls* sdl = Sdl()) sdl->SetWindowSize(window, w, h);
}

void SDL_StartTextInput(void) {
    if (const SdlCalls* sdl = Sdl()) sdl->StartTextInput();
}

}  // extern "C"
