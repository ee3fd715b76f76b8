#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "meta/assets/SceneLoadingSettings.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Zarvo::Meta::Core {
class ICommand;
}

namespace Game {

// The older form of a module's loading settings, kept on a scene object: a name, its scenes, how they
// load, and whether the start-up loader takes it. LoadingModuleConfigExt converts it to and from a
// loading config.
class Loading : public Engine::Component {
public:
    enum class LoadingMode { Single = 0, Additive = 1 };

    static void Reflect(Engine::TypeBuilder<Loading>& builder);
    ~Loading() override;

    const std::string& Name() const { return _name; }
    // The command that loads it.
    virtual std::shared_ptr<Zarvo::Meta::Core::ICommand> GetRunnable() = 0;
    // GetRunnable(), except for the start-up loader (onStart) when it does not load on start: null then.
    std::shared_ptr<Zarvo::Meta::Core::ICommand> GetLoader(bool onStart);

    bool _loadOnStart = true;
    std::string _name;
    LoadingMode _loadingMode = LoadingMode::Single;
    std::vector<Zarvo::Meta::Core::SceneLoadingSettings> _scenes;
};

}  // namespace Game
