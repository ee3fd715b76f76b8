#pragma once

#include <string_view>
#include <vector>

#include "engine/reflect/ScriptableAsset.h"
#include "services/audio/AudioConfig.h"
#include "services/audio/IAudioDatabase.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Zarvo::Meta::Audio {

// Every sound and piece of music the game plays, by name (content/configs/AudioDatabase.json, written by
// tools/make_sounds.py). The shared sounds come first; each chore then adds one block of its own sounds,
// named after the chore ("SfxShave...", "SfxPack..."), so what a chore sounds like reads in one place.
class AudioDatabase : public Engine::ScriptableAsset, public IAudioDatabase {
public:
    static void Reflect(Engine::TypeBuilder<AudioDatabase>& builder);

    AudioConfig* GetSoundByName(std::string_view soundName) override;

    std::vector<AudioConfig> audioClips;
};

}  // namespace Zarvo::Meta::Audio
