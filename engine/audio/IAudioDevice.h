#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

namespace Engine {

class AudioClip;

// One playing instance of a clip on a device. Ids come from one process-wide counter, so an id from a
// device that is gone (or from another device) never names a live voice.
struct AudioVoiceId {
    std::uint64_t value = 0;

    bool IsValid() const { return value != 0; }
    friend bool operator==(const AudioVoiceId&, const AudioVoiceId&) = default;
};

struct AudioPlayParams {
    float volume = 1.0f;  // 0..1, already including mute and any scale
    float pitch = 1.0f;   // rate multiplier; a device may ignore it (see the device)
    bool loop = false;
};

// Where sounds are mixed. Main thread only. Calls with an id that is not playing do nothing.
class IAudioDevice {
public:
    virtual ~IAudioDevice() = default;

    // The driver in use, e.g. "pulseaudio", "dummy" or "silent".
    virtual std::string_view driverName() const = 0;

    // An invalid id when the clip cannot be played (no clip, no free voice); the device says why in the
    // log.
    virtual AudioVoiceId Play(const std::shared_ptr<const AudioClip>& clip, const AudioPlayParams& params) = 0;
    virtual void Stop(AudioVoiceId voice) = 0;
    virtual void StopAll() = 0;
    virtual bool IsPlaying(AudioVoiceId voice) const = 0;
    virtual void SetVolume(AudioVoiceId voice, float volume) = 0;
    virtual void SetPitch(AudioVoiceId voice, float pitch) = 0;

    // Scales everything the device plays, 0..1 (clamped); 0 silences every voice without stopping any,
    // which is how the player's Sound switch reaches sounds played on any source.
    virtual void SetMasterVolume(float volume) = 0;
    virtual float masterVolume() const = 0;

    // Everything holds its place while paused (the game went to the background).
    virtual void SetPaused(bool paused) = 0;
    virtual bool paused() const = 0;

    // Once per frame with the real time that passed: finished voices are retired here.
    virtual void Update(float unscaledDeltaTime) = 0;
    virtual std::size_t playingCount() const = 0;

protected:
    static AudioVoiceId NextVoiceId();
};

}  // namespace Engine
