#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/IAudioDevice.h"

namespace Engine {

// The sound card through SDL_mixer. When no real device opens (no sound card, no audio server) it opens
// SDL's dummy driver instead, which mixes on schedule and discards the result, so voices still start,
// end and report their end as they would with sound. The log says which driver it got.
//
// Pitch is applied when a voice starts: the clip is resampled as if it had been recorded at its rate
// times the pitch (higher and shorter above 1), and that conversion is cached per clip and pitch (to
// 1/100). SDL_mixer has no resampling per channel, so SetPitch cannot change a voice already playing.
// Looping is fixed when a voice starts too.
// SDL_mixer mixes for the whole process, so only one SdlMixerAudio can be open at a time.
class SdlMixerAudio final : public IAudioDevice {
public:
    struct Options {
        int frequency = 44100;
        int outputChannels = 2;
        int bufferFrames = 1024;  // about 23 ms at 44.1 kHz: latency against the risk of gaps
        int voices = 32;          // sounds that can play at once
        bool dummyOnly = false;   // skip the real device (tests, servers)
    };

    // Null with `error` set when not even the dummy driver opens or another instance is open.
    static std::unique_ptr<SdlMixerAudio> Create(std::string& error);
    static std::unique_ptr<SdlMixerAudio> Create(const Options& options, std::string& error);
    ~SdlMixerAudio() override;

    std::string_view driverName() const override;
    bool usingDummyDriver() const;
    int outputFrequency() const;
    int outputChannels() const;

    AudioVoiceId Play(const std::shared_ptr<const AudioClip>& clip, const AudioPlayParams& params) override;
    void Stop(AudioVoiceId voice) override;
    void StopAll() override;
    bool IsPlaying(AudioVoiceId voice) const override;
    void SetVolume(AudioVoiceId voice, float volume) override;
    void SetPitch(AudioVoiceId voice, float pitch) override;
    void SetMasterVolume(float volume) override;
    float masterVolume() const override;
    void SetPaused(bool paused) override;
    bool paused() const override;
    void Update(float unscaledDeltaTime) override;
    std::size_t playingCount() const override;

private:
    struct Impl;
    explicit SdlMixerAudio(std::unique_ptr<Impl> impl);

    std::unique_ptr<Impl> m_impl;
};

}  // namespace Engine
