/*
 * Turns requests by name into commands: a request passes the play switch and, for effects, the
 * cooldown, is looked up in the database, and goes to a factory-made command that loads and plays
 * the clip. Signals from the bus end in the same PlaySound as direct calls. Inject supplies the
 * collaborators, and until then requests return quietly. One music change is held at a time, and a
 * newer one stops it first.
 */
#include "services/audio/AudioManager.h"

#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/runtime/Time.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "services/audio/AudioConfig.h"
#include "services/audio/IAudioDatabase.h"
#include "services/audio/ISoundSettings.h"
#include "services/audio/PlaySoundSignal.h"

namespace Zarvo::Meta::Audio {

void AudioManager::Reflect(Engine::TypeBuilder<AudioManager>& builder) {
    builder.Field("soundsSource", &AudioManager::soundsSource).Field("musicSource", &AudioManager::musicSource);
}

AudioManager::AudioManager() = default;
AudioManager::~AudioManager() = default;

void AudioManager::Inject(Engine::DiContainer& container) {
    _signalBus = container.Resolve<Engine::SignalBus>();
    _audioDatabase = container.Resolve<IAudioDatabase>();
    _playSoundFactory = container.Resolve<PlaySoundCommand::Factory>();
    _changeMusicFactory = container.Resolve<ChangeMusicCommand::Factory>();
    // The settings are optional; without them ApplySettings returns at once and leaves volume and
    // mute as they are.
    _settings = container.TryResolve<ISoundSettings>();
    _signalSubscription = _signalBus->Subscribe<PlaySoundSignal>(
        [this](const PlaySoundSignal& signal) { OnPlaySoundSignal(signal); });
    if (_settings) _settingsSubscription = _settings->Changed().Subscribe([this] { ApplySettings(); });
    ApplySettings();
}

void AudioManager::Awake() {
    if (Engine::AudioSource* music = musicSource.Get()) music->SetLoop(true);
    // Does nothing if injection has not happened yet, since _settings is still null; Inject then
    // applies the switches itself.
    ApplySettings();
}

void AudioManager::OnDestroy() {
    // The bus may already be gone with its container; a disposed subscription is harmless either way.
    _signalSubscription.Dispose();
    // This callback captures the manager too, so it must be cut before the component goes.
    _settingsSubscription.Dispose();
    // Also covers a change whose clip is still loading: it is marked destroyed, and its load
    // callback then returns without starting a fade.
    if (_changeMusicCommand) _changeMusicCommand->Destroy();
    _changeMusicCommand.reset();
}

void AudioManager::Update() {
    // May end slightly below zero, which counts as over. A cooldown of 0.1 s at 0.04 s a frame
    // goes 0.06, 0.02, -0.02 and ends in the third frame.
    if (_cooldown > 0.0f) _cooldown -= Engine::Time::deltaTime();
}

void AudioManager::OnPlaySoundSignal(const PlaySoundSignal& signal) {
    PlaySound(signal.SoundName, signal.Pitch, signal.Cooldown);
}

void AudioManager::PlaySound(const std::string& soundName, float pitch, float cooldown) {
    if (_cooldown > 0.0f || !m_canPlay || soundName.empty() || !_audioDatabase) return;
    AudioConfig* config = _audioDatabase->GetSoundByName(soundName);
    if (!config) return;
    std::shared_ptr<PlaySoundCommand> command = _playSoundFactory->Create(soundsSource, *config, pitch);
    command->Execute();
    // Counted from the request, not from the audible start, and set even when the clip is still
    // loading or could not be loaded.
    if (cooldown > 0.0f) _cooldown = cooldown;
}

void AudioManager::PlayMusic(const std::string& musicName) {
    if (!m_canPlay || musicName.empty() || !_audioDatabase) return;
    AudioConfig* config = _audioDatabase->GetSoundByName(musicName);
    if (!config) return;
    // Stop the running fade first, or two routines would pull the volume of the same source in
    // different directions.
    if (_changeMusicCommand) _changeMusicCommand->Destroy();
    std::shared_ptr<ChangeMusicCommand> command = _changeMusicFactory->Create(musicSource, *config);
    // Stored before Execute, because a failed load can complete the command inside that call. The
    // handler then clears the field, which a later assignment would fill again with a finished
    // command.
    _changeMusicCommand = command;
    ChangeMusicCommand* raw = command.get();
    // The raw pointer keeps the command from owning itself through its own handler, and the
    // comparison keeps an older command from clearing a newer one.
    command->Completed().Add([this, raw](Zarvo::Meta::Core::ICommand&, bool) {
        if (_changeMusicCommand.get() == raw) _changeMusicCommand.reset();
    });
    command->Execute();
}

void AudioManager::MuteSounds() {
    if (Engine::AudioSource* source = soundsSource.Get()) source->SetMute(true);
}

void AudioManager::MuteMusic() {
    if (Engine::AudioSource* source = musicSource.Get()) source->SetMute(true);
}

void AudioManager::UnMuteSounds() {
    if (Engine::AudioSource* source = soundsSource.Get()) source->SetMute(false);
}

void AudioManager::UnMuteMusic() {
    if (Engine::AudioSource* source = musicSource.Get()) source->SetMute(false);
}

void AudioManager::ApplySettings() {
    if (!_settings) return;
    // Sound is the master switch: off, the game is silent, music and the tools' own loops included.
    if (Engine::AudioSystem* system = gameObject().world().services().Find<Engine::AudioSystem>()) {
        // Uses the master volume and not the mute flags, so the Music switch keeps its own state
        // while Sound is off.
        system->device().SetMasterVolume(_settings->SoundEnabled() ? 1.0f : 0.0f);
    }
    // Overrides earlier MuteMusic and UnMuteMusic calls, whichever switch raised the change.
    if (_settings->MusicEnabled()) UnMuteMusic(); else MuteMusic();
}

}  // namespace Zarvo::Meta::Audio

ENGINE_COMPONENT(Zarvo::Meta::Audio::AudioManager)
