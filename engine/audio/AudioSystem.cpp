/*
 * Ties one audio device to a world: registering makes it findable by sources, each frame's
 * unscaled time drives it, and teardown undoes the registration and silences the device.
 */
#include "engine/audio/AudioSystem.h"

#include <stdexcept>
#include <string>

#include "engine/core/Clock.h"
#include "engine/scene/World.h"

namespace Engine {

AudioSystem::AudioSystem(World& world, const Clock& clock, std::unique_ptr<IAudioDevice> device)
    : m_clock(clock), m_device(std::move(device)) {
    if (!m_device) throw std::invalid_argument("AudioSystem: an audio device is required");
    if (world.services().Find<AudioSystem>()) {
        throw std::logic_error("AudioSystem: the world already has one; destroy it before creating another");
    }
    m_registration = world.services().Register(*this);
}

AudioSystem::~AudioSystem() {
    // Unregistered first, so no source can look up the system while its device is being stopped.
    m_registration.Dispose();
    m_device->StopAll();
}

void AudioSystem::Step() { m_device->Update(m_clock.unscaledDeltaTime()); }

void AudioSystem::SetPaused(bool paused) { m_device->SetPaused(paused); }

}  // namespace Engine
