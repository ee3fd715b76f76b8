#pragma once

#include <memory>

#include "engine/audio/IAudioDevice.h"
#include "engine/core/Subscription.h"

namespace Engine {

class Application;

// The frame service behind AudioSource: owns the device, advances it once per frame (at the start of
// the frame's input-dispatch step, with unscaled time: sound runs on the wall clock, not on game time)
// and pauses it with the application. It registers itself in its world's services, which is how
// sources find their device; a world has at most one at a time.
class AudioSystem {
public:
    // Opens the mixer device (falling back to its dummy driver); if SDL audio cannot start at all,
    // a SilentAudio device, with a warning.
    explicit AudioSystem(Application& app);
    // Throws std::invalid_argument for a null device and std::logic_error when another AudioSystem
    // still serves the world.
    AudioSystem(Application& app, std::unique_ptr<IAudioDevice> device);
    ~AudioSystem();

    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    IAudioDevice& device() { return *m_device; }

private:
    std::unique_ptr<IAudioDevice> m_device;
    Subscription m_registration;  // in the world's services
    Subscription m_frame;
    Subscription m_pause;
};

}  // namespace Engine
