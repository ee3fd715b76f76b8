/*
 * Turns a play request into a PlaySoundSignal on the container's bus; an empty name, or a bus that
 * was not found or is gone, makes Play do nothing.
 */
#include "services/audio/SoundPlayer.h"

#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "services/audio/PlaySoundSignal.h"

namespace Zarvo::Meta::Audio {

SoundPlayer::SoundPlayer(Engine::DiContainer& container) : m_bus(container.TryResolve<Engine::SignalBus>()) {}

void SoundPlayer::Play(const std::string& soundName, float pitch, float cooldown) const {
    if (soundName.empty()) return;
    if (std::shared_ptr<Engine::SignalBus> bus = m_bus.lock()) bus->TryFire(PlaySoundSignal{soundName, pitch, cooldown});
}

}  // namespace Zarvo::Meta::Audio
