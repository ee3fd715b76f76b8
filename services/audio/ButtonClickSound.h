#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/scene/Component.h"

namespace Engine {
class Button;
class SignalBus;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Zarvo::Meta::Audio {

// Plays `soundName` (through a PlaySoundSignal) whenever the button on the same object is clicked.
class ButtonClickSound : public Engine::Component, public Engine::IInjectable {
public:
    static void Reflect(Engine::TypeBuilder<ButtonClickSound>& builder);

    void Inject(Engine::DiContainer& container) override;
    void OnButtonClick();

    std::string soundName = "SfxBtn";

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::shared_ptr<Engine::SignalBus> _signalBus;
    Engine::Ref<Engine::Button> _button;
};

}  // namespace Zarvo::Meta::Audio
