/*
 * Builds its waiter from a LoadAssetsCommand factory: Inject stores the factory resolved from the
 * container and GetWaiter asks it for a command, so injection has to come first.
 */
#include "boot/PreloadAssetsWaiting.h"

#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"
#include "meta/assets/LoadAssetsCommand.h"

namespace Game {

void PreloadAssetsWaiting::Reflect(Engine::TypeBuilder<PreloadAssetsWaiting>& builder) {
    builder.Base<Zarvo::Meta::Core::Waiting>();
}

void PreloadAssetsWaiting::Inject(Engine::DiContainer& container) {
    m_factory = container.Resolve<Zarvo::Meta::Core::LoadAssetsCommand::Factory>();
}

std::shared_ptr<Zarvo::Meta::Core::AbstractCommand> PreloadAssetsWaiting::GetWaiter() {
    if (!m_factory) return nullptr;
    return m_factory->Create();
}

}  // namespace Game

ENGINE_ASSET(Game::PreloadAssetsWaiting)
