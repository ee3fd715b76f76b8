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

// Puts the coin counter up with the game scene and leaves it there: the wallet is shown whatever the
// flow is doing, so coins paid at the end of a level always have somewhere to fly to.
class CoinsPanelOpener : public Engine::Component, public Engine::IInjectable {
public:
    static void Reflect(Engine::TypeBuilder<CoinsPanelOpener>& builder);

    void Inject(Engine::DiContainer& container) override;

protected:
    void Start() override;

private:
    std::shared_ptr<Zarvo::Meta::Core::UIManager> m_uiManager;
};

}  // namespace Game
