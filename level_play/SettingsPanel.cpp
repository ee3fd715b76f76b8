/*
 * Shows three on/off settings as text and flips them on request. A toggle writes only to the
 * settings service; the service's change event then leads back to Refresh, which rewrites all
 * three labels. The panel keeps no copy of the values, so the service remains the single source.
 */
#include "level_play/SettingsPanel.h"

#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "services/audio/ISoundSettings.h"

namespace Game {

void SettingsPanel::Reflect(Engine::TypeBuilder<SettingsPanel>& builder) {
    builder.Field("m_soundLabel", &SettingsPanel::m_soundLabel)
        .Field("m_musicLabel", &SettingsPanel::m_musicLabel)
        .Field("m_vibrationLabel", &SettingsPanel::m_vibrationLabel)
        .Method("Open", &SettingsPanel::Open)
        .Method("Close", &SettingsPanel::Close)
        .Method("ToggleSound", &SettingsPanel::ToggleSound)
        .Method("ToggleMusic", &SettingsPanel::ToggleMusic)
        .Method("ToggleVibration", &SettingsPanel::ToggleVibration);
}

SettingsPanel::SettingsPanel() = default;
SettingsPanel::~SettingsPanel() = default;

void SettingsPanel::Inject(Engine::DiContainer& container) {
    m_settings = container.TryResolve<Zarvo::Meta::Audio::ISoundSettings>();
    // Ends an earlier subscription first, so a repeated injection neither refreshes twice nor
    // stays tied to the previous service.
    m_changed.Dispose();
    // The callback holds a bare `this`, so the subscription must not outlive the panel; OnDestroy
    // ends it.
    if (m_settings) m_changed = m_settings->Changed().Subscribe([this] { Refresh(); });
    // The panel may have been enabled before the service was there, so the labels are written
    // again now.
    Refresh();
}

void SettingsPanel::OnEnable() { Refresh(); }
void SettingsPanel::OnDestroy() { m_changed.Dispose(); }

void SettingsPanel::Open() { gameObject().SetActive(true); }
void SettingsPanel::Close() { gameObject().SetActive(false); }

// Without a settings service a press does nothing.
void SettingsPanel::ToggleSound() {
    if (m_settings) m_settings->SetSoundEnabled(!m_settings->SoundEnabled());
}
void SettingsPanel::ToggleMusic() {
    if (m_settings) m_settings->SetMusicEnabled(!m_settings->MusicEnabled());
}
void SettingsPanel::ToggleVibration() {
    if (m_settings) m_settings->SetVibrationEnabled(!m_settings->VibrationEnabled());
}

std::string SettingsPanel::Label(const std::string& name, bool on) { return name + (on ? ": On" : ": Off"); }

void SettingsPanel::Refresh() {
    // With no service each switch reads as on, and the short-circuit keeps the null pointer from
    // being used.
    const bool sound = !m_settings || m_settings->SoundEnabled();
    const bool music = !m_settings || m_settings->MusicEnabled();
    const bool vibration = !m_settings || m_settings->VibrationEnabled();
    if (Engine::Text* text = m_soundLabel.Get()) text->SetText(Label("Sound", sound));
    if (Engine::Text* text = m_musicLabel.Get()) text->SetText(Label("Music", music));
    if (Engine::Text* text = m_vibrationLabel.Get()) text->SetText(Label("Vibration", vibration));
}

}  // namespace Game

ENGINE_COMPONENT(Game::SettingsPanel)
