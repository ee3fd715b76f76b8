/*
 * Finds an entry by scanning the reflected list in order, so of two entries with the same name the
 * first wins.
 */
#include "services/audio/AudioDatabase.h"

#include "engine/reflect/TypeBuilder.h"

namespace Zarvo::Meta::Audio {

void AudioDatabase::Reflect(Engine::TypeBuilder<AudioDatabase>& builder) {
    builder.Field("audioClips", &AudioDatabase::audioClips);
}

AudioConfig* AudioDatabase::GetSoundByName(std::string_view soundName) {
    for (AudioConfig& config : audioClips) {
        // This points into the vector, so growing or reordering the list would invalidate pointers
        // that commands still hold.
        if (config.audioClipName == soundName) return &config;
    }
    return nullptr;
}

}  // namespace Zarvo::Meta::Audio

ENGINE_ASSET(Zarvo::Meta::Audio::AudioDatabase)
