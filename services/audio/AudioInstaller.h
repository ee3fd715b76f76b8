#pragma once

#include <memory>
#include <string>

#include "engine/di/MonoInstaller.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Zarvo::Meta::Audio {

class AudioDatabase;

// Puts the audio service into the project container. It sits on a template installer prefab (listed in
// the loader configuration), whose copy lives in the keep-alive scene for the whole run; the audio
// manager's copy goes under it.
//
// Binds, in this order: IAudioManager (the AudioManager of a new copy of `audioManagerPrefab`, made when
// the container finishes, not on first use), IAudioDatabase (`audioDatabase`), the PlaySoundSignal, the
// factories of PlaySoundCommand and ChangeMusicCommand, and ISoundSettings.
class AudioInstaller : public Engine::MonoInstaller {
public:
    static void Reflect(Engine::TypeBuilder<AudioInstaller>& builder);

    void InstallBindings(Engine::DiContainer& container) override;

    std::string audioManagerPrefab;
    std::shared_ptr<AudioDatabase> audioDatabase;
};

}  // namespace Zarvo::Meta::Audio
