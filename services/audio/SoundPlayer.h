#pragma once

#include <memory>
#include <string>

namespace Engine {
class DiContainer;
class SignalBus;
}  // namespace Engine

namespace Zarvo::Meta::Audio {

// What gameplay code keeps to ask for a sound by name: it fires a PlaySoundSignal on the container's bus,
// so the caller needs no audio manager, and without one (or before the signal is declared) nothing plays
// and nothing fails. Copyable; holds the bus weakly.
class SoundPlayer {
public:
    SoundPlayer() = default;
    explicit SoundPlayer(Engine::DiContainer& container);

    void Play(const std::string& soundName, float pitch = 1.0f, float cooldown = 0.0f) const;

private:
    std::weak_ptr<Engine::SignalBus> m_bus;
};

}  // namespace Zarvo::Meta::Audio
