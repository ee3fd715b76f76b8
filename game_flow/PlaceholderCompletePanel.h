#pragma once

#include <memory>

#include "meta/ui/UIPanel.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Game {

class IStateComplete;

// A stand-in for the end-of-level screen of the level play framework, shown under the complete panel's
// key until that screen exists: its continue button tells the flow to go on. With m_autoContinueAfter
// above 0 it presses itself after that many seconds on screen, so runs with nobody at the screen (the
// headless game) keep playing level after level.
class PlaceholderCompletePanel : public Zarvo::Meta::Core::UIPanel {
public:
    static void Reflect(Engine::TypeBuilder<PlaceholderCompletePanel>& builder);

    void Inject(Engine::DiContainer& container) override;
    void Initialize(std::shared_ptr<Zarvo::Meta::Core::UIPanelData> data) override;
    void Tick() override;

    // Wired to the continue button.
    void OnContinue();

    float m_autoContinueAfter = 0.0f;

private:
    std::shared_ptr<IStateComplete> m_stateComplete;
    float m_timeLeft = 0.0f;
};

}  // namespace Game
