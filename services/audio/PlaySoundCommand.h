#pragma once

#include "engine/core/Ref.h"
#include "engine/di/Factory.h"
#include "meta/commands/AbstractCommand.h"

namespace Engine {
class AudioSource;
class DiContainer;
}  // namespace Engine

namespace Zarvo::Meta::Audio {

struct AudioConfig;

// Plays one sound effect once on the effects source, at the entry's volume and a pitch of its own:
// the pitch goes with this one-shot only, so sounds still ringing on the shared source keep theirs.
// Completes when the clip has started (false when it could not be loaded or the source is gone).
class PlaySoundCommand : public Zarvo::Meta::Core::AbstractCommand {
public:
    class Factory;

    // `audioConfig` belongs to the audio database and must outlive the command.
    PlaySoundCommand(Engine::Ref<Engine::AudioSource> audioSource, AudioConfig& audioConfig, float pitch);
    void Execute() override;

private:
    Engine::Ref<Engine::AudioSource> _audioSource;
    AudioConfig* _audioConfig;
    float _pitch;
};

class PlaySoundCommand::Factory
    : public Engine::Factory<PlaySoundCommand, Engine::Ref<Engine::AudioSource>, AudioConfig&, float> {
public:
    using Engine::Factory<PlaySoundCommand, Engine::Ref<Engine::AudioSource>, AudioConfig&, float>::Factory;
};

}  // namespace Zarvo::Meta::Audio
