#include "engine/audio/AudioSystem.h"

#include <stdexcept>
#include <string>

#include "engine/platform/SdlMixerAudio.h"
#include "engine/audio/SilentAudio.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/scene/World.h"

namespace Engine {

namespace {

std::unique_ptr<IAudioDevice> OpenDefaultDevice() {
    std::string error;
    if (auto mixer = SdlMixerAudio::Create(error)) return mixer;
    Log::Warning("Audio: " + error + "; sounds play silently");
    return std::make_unique<SilentAudio>();
}

}  // namespace

AudioSystem::AudioSystem(Application& app) : AudioSystem(app, OpenDefaultDevice()) {}

AudioSystem::AudioSystem(Application& app, std::unique_ptr<IAudioDevice> device) : m_device(std::move(device)) {
    if (!m_device) throw std::invalid_argument("AudioSystem: an audio device is required");
    if (app.world().services().Find<AudioSystem>()) {
        throw std::logic_error("AudioSystem: the world already has one; destroy it before creating another");
    }
    Clock& clock = app.clock();
    m_frame = app.hooks().inputDispatch.Subscribe([this, &clock] { m_device->Update(clock.unscaledDeltaTime()); });
    m_pause = app.hooks().applicationPause.Subscribe([this](bool paused) { m_device->SetPaused(paused); });
    m_registration = app.world().services().Register(*this);
}

AudioSystem::~AudioSystem() {
    m_registration.Dispose();
    m_frame.Dispose();
    m_pause.Dispose();
    m_device->StopAll();
}

}  // namespace Engine
