#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/di/IInjectable.h"
#include "engine/scene/Component.h"
#include "services/audio/ChangeMusicCommand.h"
#include "services/audio/IAudioManager.h"
#include "services/audio/PlaySoundCommand.h"

namespace Engine {
class AudioSource;
class DiContainer;
class SignalBus;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Zarvo::Meta::Audio {

class IAudioDatabase;
class ISoundSettings;
struct PlaySoundSignal;

// Plays the game's sound effects (one-shots on `soundsSource`) and its music (`musicSource`, looping,
// changed with a fade). Lives on the audio manager template that the audio installer creates for the
// whole run. Code asks for sounds through IAudioManager or by firing a PlaySoundSignal.
//
// The player's switches (ISoundSettings, when bound) apply at once: Sound off silences the whole audio
// system (every source, not only these two), Music off mutes the music source. Muted music keeps its place, so switching it back on resumes the piece rather than
// starting it over.
class AudioManager : public Engine::Component, public IAudioManager, public Engine::IInjectable {
public:
    static void Reflect(Engine::TypeBuilder<AudioManager>& builder);
    AudioManager();
    ~AudioManager() override;

    void Inject(Engine::DiContainer& container) override;

    bool CanPlay() const override { return m_canPlay; }
    void SetCanPlay(bool canPlay) override { m_canPlay = canPlay; }
    void PlaySound(const std::string& soundName, float pitch = 1.0f, float cooldown = 0.0f) override;
    void PlayMusic(const std::string& musicName) override;
    void MuteSounds() override;
    void MuteMusic() override;
    void UnMuteSounds() override;
    void UnMuteMusic() override;

    // True while the cooldown of the last sound that set one still runs.
    bool IsCooldown() const { return _cooldown > 0.0f; }
    bool IsChangingMusic() const { return _changeMusicCommand != nullptr; }

    Engine::Ref<Engine::AudioSource> soundsSource;
    Engine::Ref<Engine::AudioSource> musicSource;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnPlaySoundSignal(const PlaySoundSignal& signal);
    void ApplySettings();

    std::shared_ptr<Engine::SignalBus> _signalBus;
    std::shared_ptr<IAudioDatabase> _audioDatabase;
    std::shared_ptr<PlaySoundCommand::Factory> _playSoundFactory;
    std::shared_ptr<ChangeMusicCommand::Factory> _changeMusicFactory;
    std::shared_ptr<ISoundSettings> _settings;
    std::shared_ptr<ChangeMusicCommand> _changeMusicCommand;
    Engine::Subscription _signalSubscription;
    Engine::Subscription _settingsSubscription;
    bool m_canPlay = true;
    float _cooldown = 0.0f;
};

}  // namespace Zarvo::Meta::Audio
