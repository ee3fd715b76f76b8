#pragma once

#include "engine/core/Event.h"

namespace Zarvo::Meta::Audio {

// The player's sound switches, read and written by the audio manager and the settings panel. Each
// change is stored at once (so it holds at the next launch) and raises Changed.
//
// Sound and vibration belong with the player's saved record in the end; PrefsSoundSettings keeps all
// three in the preferences until then. Music is a setting of its own either way.
class ISoundSettings {
public:
    virtual ~ISoundSettings() = default;

    virtual bool SoundEnabled() const = 0;
    virtual void SetSoundEnabled(bool enabled) = 0;
    virtual bool MusicEnabled() const = 0;
    virtual void SetMusicEnabled(bool enabled) = 0;
    virtual bool VibrationEnabled() const = 0;
    virtual void SetVibrationEnabled(bool enabled) = 0;

    // After any switch changed its value.
    Engine::Event<>& Changed() { return m_changed; }

protected:
    Engine::Event<> m_changed;
};

}  // namespace Zarvo::Meta::Audio
