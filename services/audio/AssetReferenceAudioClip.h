#pragma once

#include <string>
#include <utility>

#include "engine/assets/AssetReference.h"
#include "engine/audio/AudioClip.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Zarvo::Meta::Audio {

// A reference by GUID to a "sound" asset. Authored as {"m_AssetGUID": "<guid>"}.
class AssetReferenceAudioClip : public Engine::AssetReference {
public:
    static void Reflect(Engine::TypeBuilder<AssetReferenceAudioClip>& builder);
    AssetReferenceAudioClip() = default;
    explicit AssetReferenceAudioClip(std::string guid) : Engine::AssetReference(std::move(guid)) {}

    // The load this reference holds, started on the first call and handed out again afterwards, so many
    // commands can wait on one clip without each loading (and holding) it anew. Loaded clips stay held.
    Engine::LoadHandle<Engine::AudioClip> Load(Engine::AssetDatabase& assets);
};

}  // namespace Zarvo::Meta::Audio
