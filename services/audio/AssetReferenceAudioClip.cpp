/*
 * Stores a clip reference as its bare GUID and keeps the load in the reference itself, so repeated
 * requests share one handle.
 */
#include "services/audio/AssetReferenceAudioClip.h"

#include "engine/reflect/TypeBuilder.h"

namespace Zarvo::Meta::Audio {

void AssetReferenceAudioClip::Reflect(Engine::TypeBuilder<AssetReferenceAudioClip>& builder) {
    // Setting the GUID replaces the whole reference with a new one built from it, instead of
    // editing the old one.
    builder.Property(
        "m_AssetGUID", [](const AssetReferenceAudioClip& self) { return self.guid(); },
        [](AssetReferenceAudioClip& self, std::string value) { self = AssetReferenceAudioClip(std::move(value)); });
}

Engine::LoadHandle<Engine::AudioClip> AssetReferenceAudioClip::Load(Engine::AssetDatabase& assets) {
    if (IsValid()) return OperationHandle<Engine::AudioClip>();
    return LoadAssetAsync<Engine::AudioClip>(assets);
}

}  // namespace Zarvo::Meta::Audio

ENGINE_RECORD(Zarvo::Meta::Audio::AssetReferenceAudioClip)
