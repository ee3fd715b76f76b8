/*
 * Runs a looping sound on demand from repeated Keep calls. Awake prepares a silent looping source;
 * Keep resets m_sinceKeep and, if nothing plays or loads, StartLoop fetches the clip and starts it
 * at volume 0. Update then moves the volume: up while m_sinceKeep is within holdTime, down to a
 * stop after that. Inject must have supplied the database before a loop can start.
 */
#include "services/audio/SoundLoop.h"

#include <algorithm>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/runtime/Time.h"
#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "services/audio/AudioConfig.h"
#include "services/audio/ClipLoad.h"
#include "services/audio/IAudioDatabase.h"

namespace Zarvo::Meta::Audio {

void SoundLoop::Reflect(Engine::TypeBuilder<SoundLoop>& builder) {
    builder.Field("soundName", &SoundLoop::soundName)
        .Field("fadeTime", &SoundLoop::fadeTime)
        .Field("holdTime", &SoundLoop::holdTime)
        .Method("Keep", &SoundLoop::Keep);
}

SoundLoop::SoundLoop() = default;
// The load callback shares this flag and tests it before touching the object, so a clip that
// arrives after destruction is dropped.
SoundLoop::~SoundLoop() { *m_alive = false; }

void SoundLoop::Inject(Engine::DiContainer& container) { m_database = container.TryResolve<IAudioDatabase>(); }

void SoundLoop::Awake() {
    Engine::AudioSource* source = GetComponent<Engine::AudioSource>();
    if (!source) source = &gameObject().AddComponent<Engine::AudioSource>();
    source->SetLoop(true);
    source->SetVolume(0.0f);
    m_source = source;
}

void SoundLoop::Keep() {
    m_sinceKeep = 0.0f;
    Engine::AudioSource* source = m_source.Get();
    if (!source || source->isPlaying() || m_loading) return;
    StartLoop();
}

bool SoundLoop::IsPlaying() const {
    Engine::AudioSource* source = m_source.Get();
    return source && source->isPlaying();
}

void SoundLoop::StartLoop() {
    AudioConfig* config = m_database ? m_database->GetSoundByName(soundName) : nullptr;
    if (!config) return;
    m_targetVolume = std::clamp(config->volume, 0.0f, 1.0f);
    m_loading = true;
    LoadClip(gameObject().world().services().Find<Engine::AssetDatabase>(), *config, [this, alive = m_alive](std::shared_ptr<Engine::AudioClip> clip) {
        if (!*alive) return;
        m_loading = false;
        Engine::AudioSource* source = m_source.Get();
        // A clip that arrives after OnDisable is dropped even if the component is enabled again,
        // unless a new Keep has reset m_sinceKeep.
        if (!clip || !source || !isActiveAndEnabled() || m_sinceKeep > holdTime) return;
        source->SetClip(std::move(clip));
        source->SetLoop(true);
        source->SetVolume(0.0f);
        source->Play();
    });
}

void SoundLoop::Update() {
    Engine::AudioSource* source = m_source.Get();
    if (!source || !source->isPlaying()) return;
    const float dt = Engine::Time::unscaledDeltaTime();
    m_sinceKeep += Engine::Time::deltaTime();
    // With a target of 0.5, a fadeTime of 0.08 and a dt of 0.016 the step is 0.1, so the fade
    // takes about five frames. Without a fade time the step of 1 covers the whole clamped range at
    // once.
    const float step = fadeTime > 0.0f ? dt * m_targetVolume / fadeTime : 1.0f;
    if (m_sinceKeep <= holdTime) {
        source->SetVolume(std::min(m_targetVolume, source->volume() + step));
        return;
    }
    const float lowered = source->volume() - step;
    if (lowered <= 0.0f) {
        source->Stop();
        source->SetVolume(0.0f);
    } else {
        source->SetVolume(lowered);
    }
}

void SoundLoop::OnDisable() {
    if (Engine::AudioSource* source = m_source.Get()) source->Stop();
    m_sinceKeep = 1e9f;
}

}  // namespace Zarvo::Meta::Audio

ENGINE_COMPONENT(Zarvo::Meta::Audio::SoundLoop)
