/*
 * Keeps the switches as integers in the preferences and announces real changes only.
 */
#include "services/audio/PrefsSoundSettings.h"

#include "engine/di/DiContainer.h"
#include "engine/prefs/IPrefs.h"

namespace Zarvo::Meta::Audio {

// Only the address is kept, so the container must keep the preferences alive.
void PrefsSoundSettings::Inject(Engine::DiContainer& container) { m_prefs = &*container.Resolve<Engine::IPrefs>(); }

bool PrefsSoundSettings::Read(const char* key) const { return !m_prefs || m_prefs->GetInt(key, 1) != 0; }

void PrefsSoundSettings::Write(const char* key, bool enabled) {
    // Returning on an equal value also stops a listener that writes the same value back from
    // raising Changed endlessly.
    if (Read(key) == enabled) return;
    if (m_prefs) m_prefs->SetInt(key, enabled ? 1 : 0);
    m_changed.Invoke();
}

}  // namespace Zarvo::Meta::Audio
