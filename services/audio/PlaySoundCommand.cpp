/*
 * Loads an entry's clip, plays it once and reports the outcome through OnCompleted, which may
 * happen before Execute returns.
 */
#include "services/audio/PlaySoundCommand.h"

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "services/audio/AudioConfig.h"
#include "services/audio/ClipLoad.h"

namespace Zarvo::Meta::Audio {

PlaySoundCommand::PlaySoundCommand(Engine::Ref<Engine::AudioSource> audioSource, AudioConfig& audioConfig, float pitch)
    : _audioSource(std::move(audioSource)), _audioConfig(&audioConfig), _pitch(pitch) {}

void PlaySoundCommand::Execute() {
    // The callback holds a strong reference because the manager drops its own right after Execute;
    // a command waiting for its clip would otherwise be gone.
    std::shared_ptr<AbstractCommand> self = shared_from_this();
    LoadClip(AssetsOf(_audioSource.Get()), *_audioConfig, [this, self](std::shared_ptr<Engine::AudioClip> clip) {
        // Looked up again, as the source may have been destroyed during the load.
        Engine::AudioSource* source = _audioSource.Get();
        if (!clip || !source) {
            OnCompleted(false);
            return;
        }
        source->PlayOneShot(std::move(clip), _audioConfig->volume, _pitch);
        OnCompleted(true);
    });
}

}  // namespace Zarvo::Meta::Audio
