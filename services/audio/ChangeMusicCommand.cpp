#include "services/audio/ChangeMusicCommand.h"

#include <algorithm>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/runtime/Time.h"
#include "services/audio/AudioConfig.h"
#include "services/audio/ClipLoad.h"

namespace Zarvo::Meta::Audio {

ChangeMusicCommand::ChangeMusicCommand(Engine::Ref<Engine::AudioSource> audioSource, AudioConfig& audioConfig)
    : _audioSource(std::move(audioSource)), _audioConfig(&audioConfig) {}

ChangeMusicCommand::~ChangeMusicCommand() { _disposable.Dispose(); }

void ChangeMusicCommand::Execute() {
    std::weak_ptr<AbstractCommand> weak = shared_from_this();
    LoadClip(AssetsOf(_audioSource.Get()), *_audioConfig, [this, weak](std::shared_ptr<Engine::AudioClip> clip) {
        std::shared_ptr<AbstractCommand> self = weak.lock();
        if (!self || _destroyed) return;  // replaced by a newer change while the clip loaded
        Engine::AudioSource* source = _audioSource.Get();
        if (!clip || !source) {
            OnCompleted(false);
            return;
        }
        Engine::RoutineHandle handle = source->StartRoutine(Fade(std::move(clip)));
        Engine::Ref<Engine::AudioSource> owner = _audioSource;
        _disposable = Engine::Subscription::Create([owner, handle] {
            if (Engine::AudioSource* alive = owner.Get()) alive->StopRoutine(handle);
        });
    });
}

void ChangeMusicCommand::Destroy() {
    _destroyed = true;
    _disposable.Dispose();
}

Engine::Routine ChangeMusicCommand::Fade(std::shared_ptr<Engine::AudioClip> clip) {
    // The routine belongs to the source, so it ends with it; the source is alive at every resume.
    Engine::AudioSource* source = _audioSource.Get();
    while (source->volume() > 0.0f) {
        source->SetVolume(source->volume() - Engine::Time::unscaledDeltaTime());
        co_await Engine::NextFrame{};
    }
    source->SetClip(std::move(clip));
    source->SetLoop(true);
    source->Play();
    const float target = std::clamp(_audioConfig->volume, 0.0f, 1.0f);
    while (source->volume() < target) {
        source->SetVolume(std::min(target, source->volume() + Engine::Time::unscaledDeltaTime()));
        co_await Engine::NextFrame{};
    }
    // Keep the command alive across the completion: a handler may drop the last reference to it.
    std::shared_ptr<AbstractCommand> self = shared_from_this();
    OnCompleted(true);
}

}  // namespace Zarvo::Meta::Audio
