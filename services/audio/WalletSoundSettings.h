#pragma once

#include <memory>

#include "services/audio/ISoundSettings.h"

namespace Engine {
class DiContainer;
class IPrefs;
}  // namespace Engine

namespace Zarvo::Meta::Core {
class User;
}

namespace Zarvo::Meta::Audio {

// The sound switches where the player's saved record keeps them: Sound and Vibration in the wallet
// (`SoundEnabled`, `VibrationEnabled`, saved with it at each change), Music as a preference of its own
// ("music_enabled"). Until the wallet's record is loaded everything reads as on; its arrival raises
// Changed, so the audio manager applies the stored switches as soon as they are known.
class WalletSoundSettings : public ISoundSettings {
public:
    WalletSoundSettings() = default;
    WalletSoundSettings(std::shared_ptr<Core::User> user, Engine::IPrefs& prefs);
    ~WalletSoundSettings() override;
    void Inject(Engine::DiContainer& container);

    bool SoundEnabled() const override;
    void SetSoundEnabled(bool enabled) override;
    bool MusicEnabled() const override;
    void SetMusicEnabled(bool enabled) override;
    bool VibrationEnabled() const override;
    void SetVibrationEnabled(bool enabled) override;

private:
    void Watch();
    void SaveWallet();

    std::shared_ptr<Core::User> m_user;
    Engine::IPrefs* m_prefs = nullptr;
    Engine::EventToken m_recordToken;
};

}  // namespace Zarvo::Meta::Audio
