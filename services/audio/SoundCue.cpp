/*
 * Exposes the cue's fields and Play to reflection, and forwards Play with the current soundName
 * and pitch to the SoundPlayer built in Inject.
 */
#include "services/audio/SoundCue.h"

#include "engine/reflect/TypeBuilder.h"

namespace Zarvo::Meta::Audio {

void SoundCue::Reflect(Engine::TypeBuilder<SoundCue>& builder) {
    builder.Field("soundName", &SoundCue::soundName)
        .Field("pitch", &SoundCue::pitch)
        .Method("Play", &SoundCue::Play);
}

void SoundCue::Play() {
    m_player.Play(soundName, pitch);
}

}  // namespace Zarvo::Meta::Audio

ENGINE_COMPONENT(Zarvo::Meta::Audio::SoundCue)
