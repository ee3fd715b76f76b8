#pragma once

#include <memory>

#include "engine/di/IInjectable.h"
#include "engine/reflect/ScriptableAsset.h"
#include "meta/commands/AbstractCommand.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Zarvo::Meta::Core {

// A resource the boot waits for before it loads the modules, authored as a configuration asset and
// listed on the boot object. The boot injects each waiter from the project-wide container, then asks
// it for the command to wait on.
class Waiting : public Engine::ScriptableAsset, public Engine::IInjectable {
public:
    // Registered so that authored lists of waiters (the boot object's) can hold any concrete waiter.
    static void Reflect(Engine::TypeBuilder<Waiting>& builder);
    ~Waiting() override;

    // Waiters that need collaborators resolve them here; the default needs none.
    void Inject(Engine::DiContainer& container) override;

    // The command to wait for, or null when there is nothing to wait for.
    virtual std::shared_ptr<AbstractCommand> GetWaiter() = 0;
};

}  // namespace Zarvo::Meta::Core
