#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "meta/ui/UIPanel.h"

namespace Engine {
class Button;
}

namespace Game {

class IStateComplete;

// The end-of-level screen: one continue button that tells the level-complete state to go on. The
// button reacts to one click per showing, so a double tap cannot skip a level.
class CompletePanel : public Zarvo::Meta::Core::UIPanel {
public:
    static void Reflect(Engine::TypeBuilder<CompletePanel>& builder);

    void Inject(Engine::DiContainer& container) override;

    Engine::Ref<Engine::Button> m_continueButton;
    std::shared_ptr<IStateComplete> m_stateComplete;
    bool m_isContinueClicked = false;

protected:
    void OnEnable() override;
    // Takes the handler off again, so a panel enabled anew without a click in between still reacts
    // only once.
    void OnDisable() override;

private:
    void OnContinueClicked();
};

}  // namespace Game
