#include "engine/runtime/EngineSystems.h"

#include <string>

#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/Log.h"
#include "engine/debug/DebugOptions.h"
#include "engine/pointer/ColliderPointerInput.h"
#include "engine/physics/PhysicsWorld.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/FetchHttpClient.h"
#include "engine/platform/web/OpenAlAudio.h"
#else
#include "engine/net/CurlHttpClient.h"
#include "engine/platform/SdlMixerAudio.h"
#include "engine/runtime/DebugOverlay.h"
#endif
#include "engine/render/gl/RenderSystem.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/FrameWiring.h"
#include "engine/ui/UISystem.h"

namespace Engine {

namespace {

// The mixer device (falling back to its dummy driver; in a browser, OpenAL over Web Audio); if sound
// cannot start at all, silence, with a warning.
std::unique_ptr<IAudioDevice> OpenAudioDevice(bool silent) {
    if (silent) return std::make_unique<SilentAudio>();
    std::string error;
#ifdef __EMSCRIPTEN__
    if (auto webAudio = OpenAlAudio::Create(error)) return webAudio;
#else
    if (auto mixer = SdlMixerAudio::Create(error)) return mixer;
#endif
    Log::Warning("Audio: " + error + "; sounds play silently");
    return std::make_unique<SilentAudio>();
}

}  // namespace

EngineSystems::EngineSystems(Application& application) : EngineSystems(application, Options{}) {}

EngineSystems::EngineSystems(Application& application, Options options) {
    World& world = application.world();
    const InputState& input = application.input();
    m_ui = std::make_unique<UISystem>(world, input, PlatformScreen(application.platform()));
    m_physics = std::make_unique<PhysicsWorld>(world);
    m_colliderInput = std::make_unique<ColliderPointerInput>(world, input);
    m_animators = std::make_unique<AnimatorSystem>(world);
    m_audio = std::make_unique<AudioSystem>(world, application.clock(), OpenAudioDevice(options.silentAudio));
#ifdef __EMSCRIPTEN__
    m_http = std::make_unique<FetchHttpClient>();
#else
    m_http = std::make_unique<CurlHttpClient>();
#endif
    m_render = std::make_unique<RenderSystem>(world);
    WireFrame(application);
    m_debugOptions = std::make_unique<DebugOptions>();
#ifndef __EMSCRIPTEN__  // the overlay is ImGui, a desktop library
    // The overlay hooks itself in after the render step above, so it draws over the finished frame; it
    // also sees each frame's input first (inputArrived) and keeps the clicks that land on it.
    m_debugOverlay = std::make_unique<DebugOverlay>(application, *m_render, *m_debugOptions);
#endif
}

// The systems' places in Application::Frame, all of them here:
//   fixed step      physics (one step per fixed step, right after FixedUpdate; then its contact messages)
//   input dispatch  UI event system, then collider pointer callbacks, then the audio device's advance,
//                   then HTTP replies (so this frame's Update sees them)
//   animate         animators (after routines and tweens)
//   render          the renderer, into the platform's play area (the debug overlay draws after it)
//   pause / resume  the UI releases its pressed pointers, the audio device pauses (or resumes)
void EngineSystems::WireFrame(Application& application) {
    FrameHooks& hooks = application.hooks();
    const Clock& clock = application.clock();
    IPlatform& platform = application.platform();
    m_frameSteps.Add(hooks.fixedStep.Subscribe([this, &clock] { m_physics->Step(clock.fixedDeltaTime()); }));
    m_frameSteps.Add(hooks.inputDispatch.Subscribe([this] {
        m_ui->Step();
        m_colliderInput->Step();
        m_audio->Step();
        m_http->Poll();
    }));
    m_frameSteps.Add(hooks.animate.Subscribe([this] { m_animators->Step(); }));
    m_frameSteps.Add(hooks.render.Subscribe([this, &platform] { m_render->Step(platform.playArea()); }));
    m_frameSteps.Add(hooks.applicationPause.Subscribe([this](bool paused) {
        m_ui->OnApplicationPause(paused);
        m_audio->SetPaused(paused);
    }));
}

EngineSystems::~EngineSystems() {
    m_frameSteps.Dispose();
#ifndef __EMSCRIPTEN__
    m_debugOverlay.reset();
#endif
    m_debugOptions.reset();
    m_render.reset();
    m_http.reset();
    m_audio.reset();
    m_animators.reset();
    m_colliderInput.reset();
    m_physics.reset();
    m_ui.reset();
}

}  // namespace Engine
