/*
 * Reads and writes the sound and vibration switches in the user's record and the music switch in
 * the preferences. The constructor or Inject supplies both stores and then calls Watch, which
 * passes a record assignment on as m_changed. A setter that stores a value does so before it
 * raises m_changed, so listeners read the new value.
 */
#include "services/audio/WalletSoundSettings.h"

#include "engine/di/DiContainer.h"
#include "engine/prefs/IPrefs.h"
#include "meta/model/user/User.h"
#include "services/audio/PrefsSoundSettings.h"

namespace Zarvo::Meta::Audio {

WalletSoundSettings::WalletSoundSettings(std::shared_ptr<Core::User> user, Engine::IPrefs& prefs)
    : m_user(std::move(user)), m_prefs(&prefs) {
    Watch();
}

WalletSoundSettings::~WalletSoundSettings() {
    // The handler captures this, so it has to be removed before the object goes.
    if (m_user) m_user->RecordAssigned().Remove(m_recordToken);
}

void WalletSoundSettings::Inject(Engine::DiContainer& container) {
    m_user = container.Resolve<Core::User>();
    // Only a plain pointer is kept, so the preferences must outlive this object.
    m_prefs = &*container.Resolve<Engine::IPrefs>();
    Watch();
}

void WalletSoundSettings::Watch() {
    if (!m_user) return;
    m_recordToken = m_user->RecordAssigned().Add([this] { m_changed.Invoke(); });
}

bool WalletSoundSettings::SoundEnabled() const { return !m_user || !m_user->HasData() || m_user->Data().SoundEnabled; }

void WalletSoundSettings::SetSoundEnabled(bool enabled) {
    // Without a loaded record there is nowhere to store the switch: it reads as on and the call
    // changes nothing.
    if (SoundEnabled() == enabled || !m_user || !m_user->HasData()) return;
    m_user->Data().SoundEnabled = enabled;
    SaveWallet();
    m_changed.Invoke();
}

bool WalletSoundSettings::MusicEnabled() const {
    return !m_prefs || m_prefs->GetInt(PrefsSoundSettings::MusicKey, 1) != 0;
}

void WalletSoundSettings::SetMusicEnabled(bool enabled) {
    if (MusicEnabled() == enabled) return;
    if (m_prefs) m_prefs->SetInt(PrefsSoundSettings::MusicKey, enabled ? 1 : 0);
    m_changed.Invoke();
}

bool WalletSoundSettings::VibrationEnabled() const {
    return !m_user || !m_user->HasData() || m_user->Data().VibrationEnabled;
}

void WalletSoundSettings::SetVibrationEnabled(bool enabled) {
    if (VibrationEnabled() == enabled || !m_user || !m_user->HasData()) return;
    m_user->Data().VibrationEnabled = enabled;
    SaveWallet();
    m_changed.Invoke();
}

// Needs a non-null m_user; both callers check it first.
void WalletSoundSettings::SaveWallet() { m_user->Save(); }

}  // namespace Zarvo::Meta::Audio
