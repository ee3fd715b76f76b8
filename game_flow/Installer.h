#pragma once

#include "meta/modules/ScriptableModuleInstaller.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Zarvo::Meta::GameCore {

// The game-core module's installer: the progress data model (found by the boot among all data models)
// and the game flow's event hub, one instance behind each of its interfaces.
class Installer : public Core::ScriptableModuleInstaller {
public:
    static void Reflect(Engine::TypeBuilder<Installer>& builder);

    void InstallBindings(Engine::DiContainer& container) override;
};

}  // namespace Zarvo::Meta::GameCore
