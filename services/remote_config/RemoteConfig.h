#pragma once

#include <string>
#include <string_view>

#include "engine/di/IInjectable.h"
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
//
// Injection is virtual: module configs are bound and queued for injection as plain configuration
// assets, so only a virtual Inject reaches a derived asset's own injection step (and with it the
// remote values).
class RemoteConfig : public Engine::ScriptableAsset, public Engine::IInjectable {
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

    // Applies the remote values; a derived asset with an injection step of its own overrides it and
    // applies them there.
    void Inject(Engine::DiContainer& container) override { ApplyRemoteValues(container); }
};

}  // namespace Game
