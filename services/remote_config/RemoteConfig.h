#pragma once

#include <string>
#include <string_view>

#include "engine/reflect/ScriptableAsset.h"

namespace Engine {
class DiContainer;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Game {

class RemoteFieldTable;

// Base of configuration assets whose fields can be tuned remotely. A derived class lists its tagged
// fields in RemoteFields(); the remote values are applied by key (RemoteConfigExtensions::SetJson).
class RemoteConfig : public Engine::ScriptableAsset {
public:
    static void Reflect(Engine::TypeBuilder<RemoteConfig>& builder);

    // The class's tagged fields, in field order; the base has none.
    virtual const RemoteFieldTable& RemoteFields() const;

    // Applies one remote value; `fieldName` is the remote key.
    void SetJsonToConfig(std::string_view fieldName, std::string_view value);

    // "key - <current value as JSON> \n" for every tagged field, in field order; empty without any.
    std::string GetConfigJson() const;

    // Applies the remote values bound in `container` (a RemoteConfigValues), when there are any. Assets
    // call it from their injection step, so remote values are in force before anything reads them.
    void ApplyRemoteValues(Engine::DiContainer& container);
};

}  // namespace Game
