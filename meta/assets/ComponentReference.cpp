/*
 * Searches a template's first root object for a component type, following the chain of nested
 * templates until one matches or cannot be resolved.
 */
#include "meta/assets/ComponentReference.h"

#include "engine/reflect/TypeInfo.h"

namespace Zarvo::Meta::Core::Detail {

bool TemplateRootHas(const Engine::PrefabAsset& prefab, const Engine::TypeInfo& wanted, Engine::AssetDatabase* assets) {
    if (prefab.roots().empty()) return false;
    const Engine::PrefabNodeData& root = prefab.roots().front();
    for (const Engine::PrefabComponentData& component : root.components) {
        if (component.type && component.type->IsA(wanted)) return true;
    }
    // Without a database the search ends here, so a component that only a nested template carries
    // counts as absent.
    if (!root.isInstance() || !assets) return false;
    std::string error;
    std::shared_ptr<void> nested = assets->ResolveAsset(root.prefabGuid, typeid(Engine::PrefabAsset), error);
    return nested && TemplateRootHas(*std::static_pointer_cast<Engine::PrefabAsset>(nested), wanted, assets);
}

}  // namespace Zarvo::Meta::Core::Detail
