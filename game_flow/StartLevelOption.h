#pragma once

#include "engine/di/IInjectable.h"
#include "engine/scene/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Game {

// Applies the run's start level (the --level flag) to the saved progress when the game scene is
// injected: the progress is loaded by then and the flow's graph has not entered its loading state, so
// the flow preloads and starts that level as if the player had reached it. With --no-menu the flow
// also passes the start menu by.
class StartLevelOption : public Engine::Component, public Engine::IInjectable {
public:
    static void Reflect(Engine::TypeBuilder<StartLevelOption>& builder);

    void Inject(Engine::DiContainer& container) override;
};

}  // namespace Game
