/*
 * Adds a click handler to the button in Awake, removes it in OnDestroy, and answers a click by
 * firing a signal, so it needs no reference to the audio manager.
 */
#include "services/audio/ButtonClickSound.h"

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "services/audio/PlaySoundSignal.h"

namespace Zarvo::Meta::Audio {

void ButtonClickSound::Reflect(Engine::TypeBuilder<ButtonClickSound>& builder) {
    builder.Field("soundName", &ButtonClickSound::soundName).Method("OnButtonClick", &ButtonClickSound::OnButtonClick);
}

// The bus is optional: without one, clicks make no sound.
void ButtonClickSound::Inject(Engine::DiContainer& container) { _signalBus = container.TryResolve<Engine::SignalBus>(); }

void ButtonClickSound::Awake() {
    _button = GetComponent<Engine::Button>();
    if (Engine::Button* button = _button.Get()) {
        button->onClick().Add(*this, &ButtonClickSound::OnButtonClick);
    } else {
        Engine::Log::Warning("ButtonClickSound on '" + gameObject().path() + "' has no Button on its object; it plays nothing");
    }
}

void ButtonClickSound::OnDestroy() {
    // The button may already be destroyed, hence the check through the Ref. Remove takes the same
    // object and method that Awake added.
    if (Engine::Button* button = _button.Get()) button->onClick().Remove(*this, &ButtonClickSound::OnButtonClick);
}

void ButtonClickSound::OnButtonClick() {
    // A cooldown of 0 means a click blocks no later sound, though a cooldown already running can
    // still swallow the click.
    if (_signalBus) _signalBus->TryFire(PlaySoundSignal{soundName, 1.0f, 0.0f});
}

}  // namespace Zarvo::Meta::Audio

ENGINE_COMPONENT(Zarvo::Meta::Audio::ButtonClickSound)
