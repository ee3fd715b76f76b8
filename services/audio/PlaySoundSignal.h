#pragma once

#include <string>

namespace Zarvo::Meta::Audio {

// Asks the audio manager for a sound without holding it: fire it on the signal bus.
struct PlaySoundSignal {
    std::string SoundName;
    float Pitch = 1.0f;
    // Seconds during which no other sound effect may start; 0 blocks nothing.
    float Cooldown = 0.0f;
};

}  // namespace Zarvo::Meta::Audio
