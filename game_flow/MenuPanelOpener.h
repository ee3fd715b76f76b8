#pragma once

#include <memory>

#include "engine/di/IInjectable.h"
#include "engine/scene/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Zarvo::Meta::Core {
class UIManager;
}
namespace Zarvo::Meta::GameCore {
class GameCoreConfig;
}

namespace Game {

class MenuState;

// Keeps the start menu up exactly while the flow waits in its menu state: the state only waits for the
// start signal, and the menu panel's start button gives it. With the menu switched off the state passes
// straight on and no panel opens.
class MenuPanelOpener : public Engine::Component, public Engine::IInjectable {
public:
    static void Reflect(Engine::TypeBuilder<MenuPanelOpener>& builder);

    void Inject(Engine::DiContainer& container) override;

    bool IsMenuOpen() const { return m_open; }

protected:
    // After the graph has evaluated this frame, so a state entered and left within one frame opens nothing.
    void LateUpdate() override;

private:
    std::shared_ptr<MenuState> m_menuState;
    std::shared_ptr<Zarvo::Meta::GameCore::GameCoreConfig> m_gameConfig;
    std::shared_ptr<Zarvo::Meta::Core::UIManager> m_uiManager;
    bool m_open = false;
};

}  // namespace Game
