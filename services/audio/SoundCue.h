#pragma once

#include <string>

#include "engine/di/IInjectable.h"
#include "engine/scene/Component.h"
#include "services/audio/SoundPlayer.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Zarvo::Meta::Audio {

// A named sound for content to play from its wired events ("Play"), e.g. when a step of a chore is
// done.
class SoundCue : public Engine::Component, public Engine::IInjectable {
public:
    static void Reflect(Engine::TypeBuilder<SoundCue>& builder);

    void Inject(Engine::DiContainer& container) override { m_player = SoundPlayer(container); }
    void Play();

    std::string soundName;
    float pitch = 1.0f;

private:
    SoundPlayer m_player;
};

}  // namespace Zarvo::Meta::Audio
