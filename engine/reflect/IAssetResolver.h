#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace Engine {

// How content code reaches other assets by GUID (the asset database implements it; tests use a fake).
//
// ResolveAsset returns the loaded asset, or null with `error` set to one line saying why ("no asset with
// GUID ...", "asset ... is a Texture, not a PrefabAsset"). What the returned pointer points at:
//   - when `expected` is a configuration-asset type (TypeRegistry::IsAssetType(expected), i.e. something
//     registered with ENGINE_ASSET), the asset's Engine::ScriptableAsset base, whatever its concrete type:
//     `std::static_pointer_cast<void>(std::shared_ptr<ScriptableAsset>(...))`. The caller checks that it
//     IS-A `expected` (a field of an abstract config type may hold any derived one), so the resolver need not.
//   - otherwise an object of exactly the type `expected` names (PrefabAsset, a texture, ...); the resolver
//     checks the kind.
class IAssetResolver {
public:
    virtual ~IAssetResolver() = default;

    virtual std::shared_ptr<void> ResolveAsset(std::string_view guid, std::type_index expected, std::string& error) = 0;
};

// True for 32 lower-case hexadecimal digits, the only GUID form content may use.
bool IsValidGuid(std::string_view text);

}  // namespace Engine
