#pragma once

#include <memory>

#include "meta/ui/UiPanel.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Game {

class ILevelExit;
class ILevelResult;
class IStateComplete;

class WinPanelData : public Zarvo::Meta::Core::UIPanelData {};

// Shown after a won level: go on, play the same level again, or go back to the menu. Each button is
// one call on the flow hub; the level-complete state does the rest.
class WinPanel : public Zarvo::Meta::Core::UiPanel<WinPanelData> {
public:
    static void Reflect(Engine::TypeBuilder<WinPanel>& builder);

    void Inject(Engine::DiContainer& container) override;

    void OnNextLevel();
    void OnRestartLevel();
    void OnReturnToMenu();

    std::shared_ptr<ILevelExit> m_levelExit;
    std::shared_ptr<ILevelResult> m_levelResult;
    std::shared_ptr<IStateComplete> m_stateComplete;
};

}  // namespace Game
