#pragma once

#include <memory>
#include <vector>

#include "engine/audio/IAudioDevice.h"
#include "engine/scene/Component.h"

namespace Engine {

template <class T>
class TypeBuilder;

class AudioClip;
class AudioSystem;

// Plays clips through the running AudioSystem. One main clip at a time (Play restarts it) plus any
// number of overlapping one-shots. Settings:
//   volume  0..1 (clamped), applied at once to everything this source plays
//   pitch   rate multiplier handed to the device when a voice starts (the mixer device resamples
//           then and cannot re-pitch a voice already playing)
//   loop    for the main clip; takes effect at the next Play
//   mute    silences without stopping: voices keep their place and end on time
// Disabling or destroying the source stops everything it plays. Without an AudioSystem nothing plays
// (one warning per source says so).
class AudioSource : public Component {
public:
    static void Reflect(TypeBuilder<AudioSource>& b);
    AudioSource() = default;
    ~AudioSource() override;

    const std::shared_ptr<AudioClip>& clip() const { return m_clip; }
    void SetClip(std::shared_ptr<AudioClip> clip) { m_clip = std::move(clip); }
    float volume() const { return m_volume; }
    void SetVolume(float volume);  // non-finite values throw std::invalid_argument
    float pitch() const { return m_pitch; }
    void SetPitch(float pitch);    // non-finite values throw std::invalid_argument
    bool loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    bool mute() const { return m_mute; }
    void SetMute(bool mute);
    // Plays clip() each time the source becomes enabled on an active object (so on creation, too).
    bool playOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool play) { m_playOnAwake = play; }

    // Starts clip() from the beginning, stopping the main clip if it was playing (one-shots go on).
    void Play();
    // Stops the main clip and every one-shot.
    void Stop();
    // Plays `clip` once at volume() * volumeScale, alongside whatever else plays, at the source's pitch
    // (and SetPitch re-pitches it while it sounds).
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);
    // The same at a pitch of its own: it keeps that pitch whatever SetPitch or later one-shots do, so
    // sounds sharing one source (a hammer struck at rising pitches) never bend each other.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale, float pitch);
    // Whether the main clip or any one-shot is still playing.
    bool isPlaying() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct OneShot {
        AudioVoiceId voice;
        float volumeScale;
        bool ownPitch;
    };

    // The audio system of this source's world, or null when none serves it (nothing plays then).
    AudioSystem* System() const;
    IAudioDevice* Device(const char* action);
    bool CanPlay(const char* action, const std::shared_ptr<AudioClip>& clip);
    float Loudness(float scale) const;
    void ApplyVolume();
    void StopVoices();
    void StartOneShot(std::shared_ptr<AudioClip> clip, float volumeScale, float pitch, bool ownPitch);

    std::shared_ptr<AudioClip> m_clip;
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    bool m_loop = false;
    bool m_mute = false;
    bool m_playOnAwake = false;
    bool m_warnedNoSystem = false;
    AudioVoiceId m_voice;
    std::vector<OneShot> m_oneShots;
};

}  // namespace Engine
