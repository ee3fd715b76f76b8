#pragma once

#include <memory>

#include "meta/ui/UiPanel.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Game {

class ILevelExit;
class IStateComplete;

class LosePanelData : public Zarvo::Meta::Core::UIPanelData {};

// Shown after a lost level: play the whole level again, or go back to the menu.
class LosePanel : public Zarvo::Meta::Core::UiPanel<LosePanelData> {
public:
    static void Reflect(Engine::TypeBuilder<LosePanel>& builder);

    void Inject(Engine::DiContainer& container) override;

    // The fail state starts the level again from its first sub-level.
    void OnRestartLevel();
    void OnReturnToMenu();

    std::shared_ptr<ILevelExit> m_levelExit;
    std::shared_ptr<IStateComplete> m_stateComplete;
};

}  // namespace Game
