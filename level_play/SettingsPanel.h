#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/di/IInjectable.h"
#include "engine/scene/Component.h"

namespace Engine {
class Button;
class Text;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Zarvo::Meta::Audio {
class ISoundSettings;
}

namespace Game {

// The HUD's small settings card: three switches (Sound, Music, Vibration), each a button whose label
// says its state ("Sound: On"). A press flips the switch in ISoundSettings, which stores it and applies
// it at once; the labels follow any change, wherever it came from. Open() and Close() show and hide
// the card (its own object), for the HUD's settings button and the card's close button.
class SettingsPanel : public Engine::Component, public Engine::IInjectable {
public:
    static void Reflect(Engine::TypeBuilder<SettingsPanel>& builder);
    SettingsPanel();
    ~SettingsPanel() override;

    void Inject(Engine::DiContainer& container) override;

    void Open();
    void Close();
    void ToggleSound();
    void ToggleMusic();
    void ToggleVibration();

    // "Sound: On" / "Sound: Off".
    static std::string Label(const std::string& name, bool on);

    Engine::Ref<Engine::Text> m_soundLabel;
    Engine::Ref<Engine::Text> m_musicLabel;
    Engine::Ref<Engine::Text> m_vibrationLabel;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Refresh();

    std::shared_ptr<Zarvo::Meta::Audio::ISoundSettings> m_settings;
    Engine::Subscription m_changed;
};

}  // namespace Game
