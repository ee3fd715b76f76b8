#pragma once

#include <memory>

#include "engine/audio/IAudioDevice.h"
#include "engine/core/Subscription.h"

namespace Engine {

class Clock;
class World;

// The frame service behind AudioSource: owns the device the composer hands it, advances it once per
// frame (Step, at the frame's input-dispatch step, with unscaled time: sound runs on the wall clock,
// not on game time) and pauses it with the application (SetPaused). It registers itself in its world's
// services, which is how sources find their device; a world has at most one at a time.
class AudioSystem {
public:
    // Throws std::invalid_argument for a null device and std::logic_error when another AudioSystem
    // still serves the world. `world` and `clock` must outlive the system.
    AudioSystem(World& world, const Clock& clock, std::unique_ptr<IAudioDevice> device);
    ~AudioSystem();

    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    IAudioDevice& device() { return *m_device; }

    // Advances the device by this frame's unscaled delta.
    void Step();
    void SetPaused(bool paused);

private:
    const Clock& m_clock;
    std::unique_ptr<IAudioDevice> m_device;
    Subscription m_registration;  // in the world's services
};

}  // namespace Engine
