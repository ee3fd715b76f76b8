/*
 * Maps three switches onto integer preferences through one Read and one Write, with the key as the
 * only difference between them. The preferences come from the constructor or from Inject; until
 * one of them has run, the switches read as on.
 */
#pragma once

#include "services/audio/ISoundSettings.h"

namespace Engine {
class DiContainer;
class IPrefs;
}  // namespace Engine

namespace Zarvo::Meta::Audio {

// The sound switches in the preferences, under "sound_enabled", "music_enabled" and
// "vibration_enabled" (1 on, 0 off; all on when never set).
class PrefsSoundSettings : public ISoundSettings {
public:
    // The keys name stored values: renaming one would make that switch read as on again for
    // players who had turned it off.
    static constexpr const char* SoundKey = "sound_enabled";
    static constexpr const char* MusicKey = "music_enabled";
    static constexpr const char* VibrationKey = "vibration_enabled";

    PrefsSoundSettings() = default;
    explicit PrefsSoundSettings(Engine::IPrefs& prefs) : m_prefs(&prefs) {}
    void Inject(Engine::DiContainer& container);

    bool SoundEnabled() const override { return Read(SoundKey); }
    void SetSoundEnabled(bool enabled) override { Write(SoundKey, enabled); }
    bool MusicEnabled() const override { return Read(MusicKey); }
    void SetMusicEnabled(bool enabled) override { Write(MusicKey, enabled); }
    bool VibrationEnabled() const override { return Read(VibrationKey); }
    void SetVibrationEnabled(bool enabled) override { Write(VibrationKey, enabled); }

private:
    // A non-zero number counts as on, and so does a missing key.
    bool Read(const char* key) const;
    // Stores first and raises Changed afterwards, so listeners that read the switch get the new
    // value.
    void Write(const char* key, bool enabled);

    // Not owned.
    Engine::IPrefs* m_prefs = nullptr;
};

}  // namespace Zarvo::Meta::Audio
