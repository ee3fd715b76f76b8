#pragma once

#include <memory>

#include "meta/ui/UiPanel.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Game {

class IStateComplete;

class MenuPanelData : public Zarvo::Meta::Core::UIPanelData {};

// The start menu. Its button only tells the flow that the start was pressed; the menu state decides
// what follows.
class MenuPanel : public Zarvo::Meta::Core::UiPanel<MenuPanelData> {
public:
    static void Reflect(Engine::TypeBuilder<MenuPanel>& builder);

    void Inject(Engine::DiContainer& container) override;

    // Wired to the start button.
    void OnStartGame();

    std::shared_ptr<IStateComplete> m_stateComplete;
};

}  // namespace Game
