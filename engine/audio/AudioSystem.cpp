#include "engine/audio/AudioSystem.h"

#include <stdexcept>
#include <string>

#include "engine/core/Clock.h"
#include "engine/scene/World.h"

namespace Engine {

namespace {
AudioSystem* g_current = nullptr;  // main thread only
}  // namespace

AudioSystem::AudioSystem(World& world, const Clock& clock, std::unique_ptr<IAudioDevice> device)
    : m_world(world), m_clock(clock), m_device(std::move(device)) {
    if (!m_device) throw std::invalid_argument("AudioSystem: an audio device is required");
    if (g_current) {
        throw std::logic_error("AudioSystem: another AudioSystem is still alive; destroy it before creating a new one");
    }
    g_current = this;
    m_worldAlive = world.services().lifetime();
    world.services().Add(*this);
}

AudioSystem::~AudioSystem() {
    if (!m_worldAlive.expired()) m_world.services().Remove(*this);
    if (g_current == this) g_current = nullptr;
    m_device->StopAll();
}

AudioSystem* AudioSystem::Current() { return g_current; }

void AudioSystem::Step() { m_device->Update(m_clock.unscaledDeltaTime()); }

void AudioSystem::SetPaused(bool paused) { m_device->SetPaused(paused); }

}  // namespace Engine
