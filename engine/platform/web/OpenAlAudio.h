#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/IAudioDevice.h"

namespace Engine {

// Sound in the browser through emscripten's OpenAL, which plays on the page's Web Audio context. Each
// clip is uploaded once as an OpenAL buffer (16-bit, mono or stereo; clips with more channels are mixed
// down to stereo) and kept for as long as the clip lives; each voice is an OpenAL source from a fixed
// pool. Pitch and volume change on a playing voice; the master volume is the listener's gain.
//
// Browsers hold a page's audio until the first touch or click; emscripten resumes the context on it,
// and voices started before then play from that moment.
class OpenAlAudio final : public IAudioDevice {
public:
    struct Options {
        int voices = 32;  // sounds that can play at once
    };

    // Null with `error` set when the browser gives no audio context.
    static std::unique_ptr<OpenAlAudio> Create(std::string& error);
    static std::unique_ptr<OpenAlAudio> Create(const Options& options, std::string& error);
    ~OpenAlAudio() override;

    std::string_view driverName() const override { return "webaudio"; }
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
    explicit OpenAlAudio(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

}  // namespace Engine
