/*
 * Reflects the loading settings of a scene object and decides whether a caller gets the load
 * command that a derived class builds.
 */
#include "boot/Loading.h"

#include "engine/reflect/TypeBuilder.h"
#include "meta/commands/ICommand.h"

namespace Game {

void Loading::Reflect(Engine::TypeBuilder<Loading>& builder) {
    Engine::EnumType<LoadingMode>({{"Single", LoadingMode::Single}, {"Additive", LoadingMode::Additive}});
    builder.Field("_loadOnStart", &Loading::_loadOnStart)
        .Field("_name", &Loading::_name)
        .Field("_loadingMode", &Loading::_loadingMode)
        .Field("_scenes", &Loading::_scenes);
}

Loading::~Loading() = default;

std::shared_ptr<Zarvo::Meta::Core::ICommand> Loading::GetLoader(bool onStart) {
    // With _loadOnStart false, GetLoader(true) gives null while GetLoader(false) still builds the
    // command.
    if (onStart && !_loadOnStart) return nullptr;
    return GetRunnable();
}

}  // namespace Game

ENGINE_COMPONENT(Game::Loading)
