#pragma once

#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/scene/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Game {

class IInputManager;
class IUpdateManager;
class UltravioletItem;

// The ultraviolet lamp over the sorting table. While a finger is down it lights the current bundle
// from the lamp's position, so the bundle's hidden mark shows where it passes under the lamp; with no
// finger down the bundle keeps the light where it last was.
class UltravioletLamp : public Engine::Component, public Engine::IInjectable {
public:
    static void Reflect(Engine::TypeBuilder<UltravioletLamp>& builder);

    void Inject(Engine::DiContainer& container) override;

    // The bundle the lamp lights from now on (null: none).
    void SetMaskable(UltravioletItem* item);
    UltravioletItem* Maskable() const;

    // The update manager's tick.
    void OnUpdate(float deltaTime);

    Engine::Ref<IUpdateManager> m_updateManager;
    Engine::Ref<IInputManager> m_inputManager;

protected:
    void OnDestroy() override;

private:
    Engine::Ref<UltravioletItem> _mUltravioletItem;
    bool m_subscribed = false;
};

}  // namespace Game
