#pragma once

#include <concepts>
#include <memory>
#include <stdexcept>

#include "engine/di/DiContainer.h"
#include "engine/di/Installer.h"
#include "engine/reflect/ScriptableAsset.h"
#include "meta/model/DataModel.h"

namespace Engine {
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

    // A new T bound as the single T and as a DataModel (so the modules loader finds it among all data
    // models), queued for injection. Returns it.
    template <class T>
        requires std::derived_from<T, DataModel<>>
    static std::shared_ptr<T> BindData(Engine::DiContainer& container) {
        auto data = std::make_shared<T>();
        container.BindInstance(data);
        container.Bind<DataModel<>>().FromInstance(std::shared_ptr<DataModel<>>(data));
        container.QueueForInject(data);
        return data;
    }

protected:
    // Into the container of the running InstallBindings.
    template <class T>
        requires std::derived_from<T, DataModel<>>
    std::shared_ptr<T> BindData() {
        if (!m_container) throw std::logic_error("ScriptableModuleInstaller::BindData: InstallBindings has not run");
        return BindData<T>(*m_container);
    }

private:
    Engine::DiContainer* m_container = nullptr;
};

}  // namespace Zarvo::Meta::Core
