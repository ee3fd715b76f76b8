#pragma once

#include "engine/di/Installer.h"
#include "engine/reflect/ScriptableAsset.h"

namespace Engine {
class DiContainer;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Zarvo::Meta::Core {

// A module's own installer, authored as a configuration asset and named by the module's loading config.
// Subclasses add the module's bindings after calling this base, which only remembers the container.
class ScriptableModuleInstaller : public Engine::ScriptableAsset, public Engine::Installer {
public:
    static void Reflect(Engine::TypeBuilder<ScriptableModuleInstaller>& builder);
    ~ScriptableModuleInstaller() override;

    void InstallBindings(Engine::DiContainer& container) override;

    // The container of the last InstallBindings; null before.
    Engine::DiContainer* Container() const { return m_container; }

private:
    Engine::DiContainer* m_container = nullptr;
};

}  // namespace Zarvo::Meta::Core
