/*
 * Exposes an audio entry's three fields to reflection under the keys its authored data uses, and
 * registers the record type.
 */
#include "services/audio/AudioConfig.h"

#include "engine/reflect/TypeBuilder.h"

namespace Zarvo::Meta::Audio {

void AudioConfig::Reflect(Engine::TypeBuilder<AudioConfig>& builder) {
    builder.Field("audioClipName", &AudioConfig::audioClipName)
        .Field("audioClip", &AudioConfig::audioClip)
        .Field("volume", &AudioConfig::volume);
}

}  // namespace Zarvo::Meta::Audio

ENGINE_RECORD(Zarvo::Meta::Audio::AudioConfig)
