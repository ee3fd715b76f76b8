/*
 * Turns play requests on a scene object into voices on the world's audio device, and keeps their
 * ids so that later volume, pitch and stop calls can reach them. A request passes CanPlay, then
 * Device, and only then starts a voice. Setters store the new value first and push it to live
 * voices if an AudioSystem is found, so settings made without one still count at the next start.
 * Disabling and destruction both end in StopVoices.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace Engine {

namespace {

std::string Describe(const AudioSource& source) { return "AudioSource on \"" + source.gameObject().path() + "\""; }

void RequireFinite(const AudioSource& source, const char* what, float value) {
    if (!std::isfinite(value)) {
        throw std::invalid_argument(Describe(source) + ": " + what + " must be a finite number (got " +
                                    std::to_string(value) + ")");
    }
}

}  // namespace

AudioSource::~AudioSource() { StopVoices(); }  // in case it goes without OnDisable (never enabled)

void AudioSource::SetVolume(float volume) {
    // Checked before the clamp because std::clamp hands NaN back unchanged, and it would then
    // reach the device.
    RequireFinite(*this, "volume", volume);
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    ApplyVolume();
}

void AudioSource::SetPitch(float pitch) {
    RequireFinite(*this, "pitch", pitch);
    m_pitch = pitch;
    AudioSystem* system = System();
    if (!system) return;
    if (m_voice.IsValid()) system->device().SetPitch(m_voice, pitch);
    // One-shots given their own pitch are skipped. Ids of voices that have since ended may still
    // be in the list; the device ignores them.
    for (const OneShot& shot : m_oneShots) {
        if (!shot.ownPitch) system->device().SetPitch(shot.voice, pitch);
    }
}

void AudioSource::SetMute(bool mute) {
    m_mute = mute;
    ApplyVolume();
}

// Caps the product, not the scale: volume 0.5 with scale 3 gives 1.5, so 1. Mute gives 0 and
// leaves m_volume alone, so unmuting restores the level.
float AudioSource::Loudness(float scale) const { return m_mute ? 0.0f : std::clamp(m_volume * scale, 0.0f, 1.0f); }

void AudioSource::ApplyVolume() {
    AudioSystem* system = System();
    if (!system) return;
    if (m_voice.IsValid()) system->device().SetVolume(m_voice, Loudness(1.0f));
    for (const OneShot& shot : m_oneShots) system->device().SetVolume(shot.voice, Loudness(shot.volumeScale));
}

AudioSystem* AudioSource::System() const { return gameObject().world().services().Find<AudioSystem>(); }

IAudioDevice* AudioSource::Device(const char* action) {
    if (AudioSystem* system = System()) return &system->device();
    if (!m_warnedNoSystem) {
        m_warnedNoSystem = true;
        Log::Warning(Describe(*this) + ": " + action + " with no AudioSystem running; nothing plays");
    }
    return nullptr;
}

bool AudioSource::CanPlay(const char* action, const std::shared_ptr<AudioClip>& clip) {
    if (!clip) {
        Log::Warning(Describe(*this) + ": " + action + " without a clip; nothing plays");
        return false;
    }
    if (!isActiveAndEnabled()) {
        Log::Warning(Describe(*this) + ": " + action + " of \"" + clip->name() +
                     "\" while the source is disabled; nothing plays");
        return false;
    }
    return true;
}

void AudioSource::Play() {
    if (!CanPlay("Play", m_clip)) return;
    IAudioDevice* device = Device("Play");
    if (!device) return;
    // m_voice is about to be overwritten, and without this stop the old voice would sound on with
    // no id left to reach it.
    if (m_voice.IsValid()) device->Stop(m_voice);
    m_voice = device->Play(m_clip, AudioPlayParams{Loudness(1.0f), m_pitch, m_loop});
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    StartOneShot(std::move(clip), volumeScale, m_pitch, false);
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale, float pitch) {
    RequireFinite(*this, "one-shot pitch", pitch);
    StartOneShot(std::move(clip), volumeScale, pitch, true);
}

void AudioSource::StartOneShot(std::shared_ptr<AudioClip> clip, float volumeScale, float pitch, bool ownPitch) {
    RequireFinite(*this, "one-shot volume scale", volumeScale);
    if (!CanPlay("PlayOneShot", clip)) return;
    IAudioDevice* device = Device("PlayOneShot");
    if (!device) return;
    // Finished one-shots are dropped here, when a new one starts; otherwise the list would grow
    // with each call.
    std::erase_if(m_oneShots, [device](const OneShot& shot) { return !device->IsPlaying(shot.voice); });
    // Kept without an upper cap so ApplyVolume can work from it later: scale 2 at volume 0.8 plays
    // at 1, and at volume 0.3 drops to 0.6.
    const float scale = std::max(volumeScale, 0.0f);
    const AudioVoiceId voice = device->Play(clip, AudioPlayParams{Loudness(scale), pitch, false});
    if (voice.IsValid()) m_oneShots.push_back({voice, scale, ownPitch});
}

void AudioSource::Stop() { StopVoices(); }

void AudioSource::StopVoices() {
    // Nothing to stop, nothing to look up: the destructor gets here too, when the object may be going.
    if (!m_voice.IsValid() && m_oneShots.empty()) return;
    if (AudioSystem* system = System()) {
        if (m_voice.IsValid()) system->device().Stop(m_voice);
        for (const OneShot& shot : m_oneShots) system->device().Stop(shot.voice);
    }
    // Cleared even when no system was found, so a second call, such as the destructor's after
    // OnDisable, returns early above.
    m_voice = {};
    m_oneShots.clear();
}

bool AudioSource::isPlaying() const {
    AudioSystem* system = System();
    if (!system) return false;
    IAudioDevice& device = system->device();
    // A valid id only says that a voice was started; it stays set after the clip ends, so the
    // device has to be asked.
    if (m_voice.IsValid() && device.IsPlaying(m_voice)) return true;
    return std::any_of(m_oneShots.begin(), m_oneShots.end(),
                       [&device](const OneShot& shot) { return device.IsPlaying(shot.voice); });
}

void AudioSource::OnEnable() {
    // Testing the clip here keeps a source without one from logging Play's warning on each enable.
    if (m_playOnAwake && m_clip) Play();
}

void AudioSource::OnDisable() { StopVoices(); }

void AudioSource::Reflect(TypeBuilder<AudioSource>& b) {
    b.Property("clip", &AudioSource::clip, &AudioSource::SetClip)
        .Property("volume", &AudioSource::volume, &AudioSource::SetVolume)
        .Property("pitch", &AudioSource::pitch, &AudioSource::SetPitch)
        .Property("loop", &AudioSource::loop, &AudioSource::SetLoop)
        .Property("mute", &AudioSource::mute, &AudioSource::SetMute)
        .Property("playOnAwake", &AudioSource::playOnAwake, &AudioSource::SetPlayOnAwake)
        .Method("Play", &AudioSource::Play)
        .Method("Stop", &AudioSource::Stop);
}

}  // namespace Engine

ENGINE_COMPONENT(Engine::AudioSource)
