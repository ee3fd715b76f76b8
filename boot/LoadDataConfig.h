#pragma once

#include <memory>
#include <string>

#include "engine/reflect/ScriptableAsset.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Zarvo::Meta::Core {
class ICommand;
}

namespace Game {

// Names a module whose saved data a derived asset knows how to load. This base form has no loader of its
// own: GetRunnable throws std::logic_error naming the asset and the module.
class LoadDataConfig : public Engine::ScriptableAsset {
public:
    static void Reflect(Engine::TypeBuilder<LoadDataConfig>& builder);
    ~LoadDataConfig() override;

    const std::string& ModuleName() const { return moduleName; }
    // The command that loads the named module's data.
    virtual std::shared_ptr<Zarvo::Meta::Core::ICommand> GetRunnable();

    std::string moduleName;
};

}  // namespace Game
