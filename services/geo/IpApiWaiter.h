#pragma once

#include <memory>
#include <string>

#include "meta/commands/ActionCommand.h"
#include "meta/commands/Waiting.h"
#include "services/geo/NetworkSettings.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Zarvo::Meta::Geo {

// The boot's resource waiter for the geo-IP lookup. Its command always completes with true: at once
// without network, else when the lookup ends (an answer, an error or a time-out), so the boot never
// waits longer than the lookup's total time-out.
//
// The addresses and time-outs are authored here; NetworkOverrides bound in the container (the command
// line's) change them. Injecting the waiter configures IpApiService with them and the container's
// HTTP client.
class IpApiWaiter : public Zarvo::Meta::Core::Waiting {
public:
    static void Reflect(Engine::TypeBuilder<IpApiWaiter>& builder);

    void Inject(Engine::DiContainer& container) override;
    std::shared_ptr<Zarvo::Meta::Core::AbstractCommand> GetWaiter() override;

    // The action of the waiter's command.
    static void InitIpApiSevice(const Zarvo::Meta::Core::ActionCommand::CompletionCallback& action);

    NetworkSettings m_settings;

private:
    std::shared_ptr<Zarvo::Meta::Core::ActionCommand::Factory> m_commandFactory;
};

}  // namespace Zarvo::Meta::Geo
