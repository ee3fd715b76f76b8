#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetReference.h"
#include "engine/assets/LoadHandle.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/prefab/PrefabAsset.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Zarvo::Meta::Core {

namespace Detail {
// Whether the template's root object carries a component of `wanted` (or of a class derived from it),
// looking through nested prefab instances at the root. Nested templates resolve through `assets`.
bool TemplateRootHas(const Engine::PrefabAsset& prefab, const Engine::TypeInfo& wanted, Engine::AssetDatabase* assets);
}  // namespace Detail

// A reference by GUID to an object template (a prefab) that stands for the template's TComponent.
//
// A template is parsed data, not a live object, so what the load yields is the template itself, checked
// to carry a TComponent on its root; instantiating it gives the component. A template without one fails
// the load (logged, like any failed load), so a wrongly wired reference is caught before anything is
// built from it. Authored as {"m_AssetGUID": "<guid>"}.
template <class TComponent>
class ComponentReference : public Engine::AssetReference {
public:
    ComponentReference() = default;
    explicit ComponentReference(std::string guid) : Engine::AssetReference(std::move(guid)) {}

    // Loads the template through `database`.
    Engine::LoadHandle<Engine::PrefabAsset> LoadAssetAsync(Engine::AssetDatabase& database) {
        Engine::LoadHandle<Engine::PrefabAsset> load = AssetReference::LoadAssetAsync<Engine::PrefabAsset>(database);
        auto checked = std::make_shared<Engine::detail::LoadState>(guid(), std::type_index(typeid(Engine::PrefabAsset)));
        checked->guid = guid();
        // An already held load of another type (logged by AssetReference): nothing to wait for.
        if (!load.IsValid()) return {};
        // Callbacks added after completion wait for the database's next step, like the database's own.
        checked->queue = load.state()->queue;
        load.OnCompleted([checked, &database, key = guid()](const Engine::LoadHandle<Engine::PrefabAsset>& done) {
            if (!done.Succeeded()) {
                checked->Complete(nullptr, done.error());
                return;
            }
            std::shared_ptr<Engine::PrefabAsset> prefab = done.asset();
            if (!ValidateAsset(*prefab, &database)) {
                std::string error = "ComponentReference " + key + ": the template has no " + ComponentName() +
                                    " on its root object";
                Engine::Log::Error(error);
                checked->Complete(nullptr, std::move(error));
                return;
            }
            checked->Complete(std::move(prefab), {});
        });
        return Engine::LoadHandle<Engine::PrefabAsset>(checked);
    }

    // What the reference accepts: an object template whose root has a TComponent. Paths name no template.
    static bool ValidateAsset(const Engine::PrefabAsset& prefab, Engine::AssetDatabase* database = nullptr) {
        const Engine::TypeInfo* wanted = Engine::TypeRegistry::Find<TComponent>();
        return wanted && !prefab.isScene() && Detail::TemplateRootHas(prefab, *wanted, database);
    }
    static bool ValidateAsset(std::string_view /*path*/) { return false; }

    // The record form, for references authored in configuration assets and components.
    template <class Self>
    static void Reflect(Engine::TypeBuilder<Self>& builder) {
        builder.Property(
            "m_AssetGUID", [](const Self& self) { return self.guid(); },
            [](Self& self, std::string value) { self = Self(std::move(value)); });
    }

private:
    static std::string ComponentName() { return Engine::TypeRegistry::DisplayName(std::type_index(typeid(TComponent))); }
};

}  // namespace Zarvo::Meta::Core
