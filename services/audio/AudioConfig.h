#pragma once

#include <string>

#include "services/audio/AssetReferenceAudioClip.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Zarvo::Meta::Audio {

// One entry of the audio database: the name code asks for, the clip, and how loud it plays (0..1).
struct AudioConfig {
    static void Reflect(Engine::TypeBuilder<AudioConfig>& builder);

    std::string audioClipName;
    AssetReferenceAudioClip audioClip;
    float volume = 1.0f;
};

}  // namespace Zarvo::Meta::Audio
