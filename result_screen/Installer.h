#pragma once

#include "meta/modules/ScriptableModuleInstaller.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Zarvo::Meta::ResultScreen {

// The result screen's installer: its record (loaded at boot with the other data models) and the maker
// of its show arguments, through which the game flow opens it at the end of each level.
class Installer : public Core::ScriptableModuleInstaller {
public:
    static void Reflect(Engine::TypeBuilder<Installer>& builder);

    void InstallBindings(Engine::DiContainer& container) override;
};

}  // namespace Zarvo::Meta::ResultScreen
