#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/di/Factory.h"
#include "engine/routine/Routine.h"
#include "meta/commands/AbstractCommand.h"

namespace Engine {
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace Zarvo::Meta::Audio {

struct AudioConfig;

// Changes the music: once the new clip is loaded, fades the music source out (one volume unit per second
// of real time), starts the new clip looping and fades it in to the entry's volume. A change from full
// volume to a piece of volume 1 so takes about two seconds. The fade runs as a routine of the music
// source; Destroy stops it where it is, so the next change fades on from the volume reached.
class ChangeMusicCommand : public Zarvo::Meta::Core::AbstractCommand {
public:
    class Factory;

    // `audioConfig` belongs to the audio database and must outlive the command.
    ChangeMusicCommand(Engine::Ref<Engine::AudioSource> audioSource, AudioConfig& audioConfig);
    ~ChangeMusicCommand() override;

    void Execute() override;
    // Stops the fade (if it has started); the command then never completes.
    void Destroy();

private:
    Engine::Routine Fade(std::shared_ptr<Engine::AudioClip> clip);

    Engine::Ref<Engine::AudioSource> _audioSource;
    AudioConfig* _audioConfig;
    Engine::Subscription _disposable;
    bool _destroyed = false;
};

class ChangeMusicCommand::Factory
    : public Engine::Factory<ChangeMusicCommand, Engine::Ref<Engine::AudioSource>, AudioConfig&> {
public:
    using Engine::Factory<ChangeMusicCommand, Engine::Ref<Engine::AudioSource>, AudioConfig&>::Factory;
};

}  // namespace Zarvo::Meta::Audio
