#pragma once

#include <memory>

#include "engine/audio/IAudioDevice.h"

namespace Engine {

class Clock;
class World;

// The frame service behind AudioSource: owns the device the composer hands it, advances it once per
// frame (Step, at the frame's input-dispatch step, with unscaled time: sound runs on the wall clock,
// not on game time) and pauses it with the application (SetPaused). While it exists it serves its
// world's sources (and is Current()); at most one exists at a time.
class AudioSystem {
public:
    // Throws std::invalid_argument for a null device and std::logic_error when another AudioSystem
    // is still alive. `world` and `clock` must outlive the system.
    AudioSystem(World& world, const Clock& clock, std::unique_ptr<IAudioDevice> device);
    ~AudioSystem();

    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The live AudioSystem, or null. Main thread only.
    static AudioSystem* Current();

    IAudioDevice& device() { return *m_device; }

    // Advances the device by this frame's unscaled delta.
    void Step();
    void SetPaused(bool paused);

private:
    World& m_world;
    std::weak_ptr<const void> m_worldAlive;  // the world may go first; then there is nothing to leave
    const Clock& m_clock;
    std::unique_ptr<IAudioDevice> m_device;
};

}  // namespace Engine
