#pragma once

#include <memory>
#include <string>

#include "engine/di/Factory.h"
#include "meta/commands/AbstractCommand.h"

namespace Engine {
class DiContainer;
}

namespace Zarvo::Meta::Core {

class AssetsProvider;

// Waits for one preload of the assets provider: it starts a preload and completes with true when a preload
// completes, or with false when one fails. Either way it unsubscribes first, so nothing of it stays
// attached to the provider.
class LoadAssetsCommand : public AbstractCommand {
public:
    class Factory;

    LoadAssetsCommand();
    ~LoadAssetsCommand() override;

    // Takes the container's AssetsProvider.
    void Inject(Engine::DiContainer& container);
    void Execute() override;

private:
    void OnLoadCompleted();
    void OnLoadFailed(const std::string& message);
    void Unsubscribe();

    std::shared_ptr<AssetsProvider> _assetsProvider;
    bool m_subscribed = false;
};

// Create() -> a new LoadAssetsCommand.
class LoadAssetsCommand::Factory : public Engine::Factory<LoadAssetsCommand> {
public:
    using Engine::Factory<LoadAssetsCommand>::Factory;
};

}  // namespace Zarvo::Meta::Core
