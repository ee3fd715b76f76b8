#include "engine/audio/AudioSystem.h"

#include <stdexcept>
#include <string>

#ifdef __EMSCRIPTEN__
#include "engine/platform/web/OpenAlAudio.h"
#else
#include "engine/platform/SdlMixerAudio.h"
#endif
#include "engine/audio/SilentAudio.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"

namespace Engine {

namespace {

AudioSystem* g_current = nullptr;  // main thread only

std::unique_ptr<IAudioDevice> OpenDefaultDevice() {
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

AudioSystem::AudioSystem(Application& app) : AudioSystem(app, OpenDefaultDevice()) {}

AudioSystem::AudioSystem(Application& app, std::unique_ptr<IAudioDevice> device) : m_device(std::move(device)) {
    if (!m_device) throw std::invalid_argument("AudioSystem: an audio device is required");
    if (g_current) {
        throw std::logic_error("AudioSystem: another AudioSystem is still alive; destroy it before creating a new one");
    }
    Clock& clock = app.clock();
    m_frame = app.hooks().inputDispatch.Subscribe([this, &clock] { m_device->Update(clock.unscaledDeltaTime()); });
    m_pause = app.hooks().applicationPause.Subscribe([this](bool paused) { m_device->SetPaused(paused); });
    g_current = this;
}

AudioSystem::~AudioSystem() {
    if (g_current == this) g_current = nullptr;
    m_frame.Dispose();
    m_pause.Dispose();
    m_device->StopAll();
}

AudioSystem* AudioSystem::Current() { return g_current; }

}  // namespace Engine
