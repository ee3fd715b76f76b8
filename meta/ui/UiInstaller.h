#pragma once

#include <string>

#include "engine/di/MonoInstaller.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Zarvo::Meta::Core {

// Binds the UI manager as a single instance, made from its object template when the container is
// finished.
class UiInstaller : public Engine::MonoInstaller {
public:
    static void Reflect(Engine::TypeBuilder<UiInstaller>& builder);

    void InstallBindings(Engine::DiContainer& container) override;

    // The GUID of the UI manager's template.
    std::string _uiManagerTemplate;
};

}  // namespace Zarvo::Meta::Core
