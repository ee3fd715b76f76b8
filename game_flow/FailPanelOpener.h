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

namespace Game {

class LevelFailState;

// What a failed sub-level shows while the flow waits in its fail state: the restart offer with its
// countdown, and once that runs out the lose panel (play the level again, or the menu). Both go when
// the flow leaves the state.
class FailPanelOpener : public Engine::Component, public Engine::IInjectable {
public:
    enum class Shown { None, Restart, Lose };

    static void Reflect(Engine::TypeBuilder<FailPanelOpener>& builder);

    void Inject(Engine::DiContainer& container) override;

    Shown Showing() const { return m_shown; }

    // Seconds the restart offer stays up.
    float m_restartDelay = 5.0f;

protected:
    // After the graph has evaluated this frame, like the menu's opener.
    void LateUpdate() override;

private:
    void Show(Shown what);

    std::shared_ptr<LevelFailState> m_failState;
    std::shared_ptr<Zarvo::Meta::Core::UIManager> m_uiManager;
    Shown m_shown = Shown::None;
};

}  // namespace Game
