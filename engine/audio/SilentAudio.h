#pragma once

#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/IAudioDevice.h"

namespace Engine {

// A device with no output, for tests and machines without sound: it keeps what is playing, with
// volumes and loop flags, and moves each voice along by the time Update is given, so clips end when
// they would on a real device. Like the mixer device it plays a voice at the pitch it started with (a
// pitch of 2 ends in half the clip's length); a later SetPitch is recorded, not applied to time.
class SilentAudio final : public IAudioDevice {
public:
    struct Voice {
        AudioVoiceId id;
        std::shared_ptr<const AudioClip> clip;
        float volume = 1.0f;
        float pitch = 1.0f;
        float rate = 1.0f;  // the pitch it started with: how fast it moves through the clip
        bool loop = false;
        double position = 0.0;  // seconds into the clip
        int loopsCompleted = 0;
    };

    std::string_view driverName() const override { return "silent"; }

    AudioVoiceId Play(const std::shared_ptr<const AudioClip>& clip, const AudioPlayParams& params) override;
    void Stop(AudioVoiceId voice) override;
    void StopAll() override;
    bool IsPlaying(AudioVoiceId voice) const override { return Find(voice) != nullptr; }
    void SetVolume(AudioVoiceId voice, float volume) override;
    void SetPitch(AudioVoiceId voice, float pitch) override;
    void SetMasterVolume(float volume) override { m_masterVolume = volume < 0.0f ? 0.0f : (volume > 1.0f ? 1.0f : volume); }
    float masterVolume() const override { return m_masterVolume; }
    void SetPaused(bool paused) override { m_paused = paused; }
    bool paused() const override { return m_paused; }
    void Update(float unscaledDeltaTime) override;
    std::size_t playingCount() const override { return m_voices.size(); }

    // What is playing now, oldest first.
    const std::vector<Voice>& voices() const { return m_voices; }
    const Voice* Find(AudioVoiceId voice) const;
    // Voices started since the device was made, finished ones included.
    std::size_t startedCount() const { return m_started; }

private:
    Voice* FindMutable(AudioVoiceId voice);

    std::vector<Voice> m_voices;
    std::size_t m_started = 0;
    bool m_paused = false;
    float m_masterVolume = 1.0f;
};

}  // namespace Engine
