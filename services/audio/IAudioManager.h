#pragma once

#include <string>

namespace Zarvo::Meta::Audio {

// Sound effects and music by name from the audio database.
class IAudioManager {
public:
    virtual ~IAudioManager() = default;

    // Master switch for new sounds and music; what already plays goes on.
    virtual bool CanPlay() const = 0;
    virtual void SetCanPlay(bool canPlay) = 0;

    // Ignored while the cooldown of an earlier sound runs, while CanPlay is false, for an empty name and
    // for a name the database does not know. A cooldown above 0 then blocks every sound for that long.
    virtual void PlaySound(const std::string& soundName, float pitch = 1.0f, float cooldown = 0.0f) = 0;
    // Fades the current music out and `musicName` in (looping); ignored like PlaySound.
    virtual void PlayMusic(const std::string& musicName) = 0;

    virtual void MuteSounds() = 0;
    virtual void MuteMusic() = 0;
    virtual void UnMuteSounds() = 0;
    virtual void UnMuteMusic() = 0;
};

}  // namespace Zarvo::Meta::Audio
