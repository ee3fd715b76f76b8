#pragma once

#include <memory>

#include "meta/assets/LoadAssetsCommand.h"
#include "meta/commands/Waiting.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Game {

// A resource waiter that holds the boot until everything labelled "Preload" is resident, so the first
// screens do not pop in.
class PreloadAssetsWaiting : public Zarvo::Meta::Core::Waiting {
public:
    static void Reflect(Engine::TypeBuilder<PreloadAssetsWaiting>& builder);

    void Inject(Engine::DiContainer& container) override;
    // A new preload command each time; null before injection.
    std::shared_ptr<Zarvo::Meta::Core::AbstractCommand> GetWaiter() override;

private:
    std::shared_ptr<Zarvo::Meta::Core::LoadAssetsCommand::Factory> m_factory;
};

}  // namespace Game
