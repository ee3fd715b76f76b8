#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/core_proxy/IAnalyticsProxy.h"
#include "boot/LoadingController.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Installer.h"
#include "meta/commands/AbstractCommand.h"
#include "meta/commands/Waiting.h"
#include "meta/modules/ModulesController.h"

namespace Tests::Boot {

namespace Core = Zarvo::Meta::Core;
namespace Proxy = Zarvo::CoreProxy;

// What the boot's collaborators saw, in order.
inline std::vector<std::string>& BootJournal() {
    static std::vector<std::string> journal;
    return journal;
}

// Every event sent, with what the test wants to know about the moment it was sent.
class RecordingAnalytics : public Proxy::IAnalyticsProxy {
public:
    struct Sent {
        std::string name;
        bool hadParameters;
        Proxy::AnalyticsType type;
        std::string step;
    };
    Proxy::ParametersFillerList& ParametersFiller() override { return m_fillers; }
    void SetParametersFiller(Proxy::ParametersFillerList fillers) override { m_fillers = std::move(fillers); }
    void CustomEvent(const std::string& eventName, std::optional<Proxy::AnalyticsParameters> parameters,
                     Proxy::AnalyticsType analyticsType) override {
        const Game::LoadingController* boot = Game::LoadingController::Instance();
        sent.push_back({eventName, parameters.has_value(), analyticsType, boot ? boot->CurrentStep() : ""});
    }
    std::vector<Sent> sent;

private:
    Proxy::ParametersFillerList m_fillers;
};

// A command that finishes when the test says so.
class ManualCommand : public Core::AbstractCommand {
public:
    void Execute() override {
        ++executions;
        if (finishOnExecute) OnCompleted(true);
    }
    void Finish(bool result) { OnCompleted(result); }
    bool finishOnExecute = false;
    int executions = 0;
};

// A resource waiter handing out a new ManualCommand each time it is asked (none with `none`).
class ManualWaiting : public Core::Waiting {
public:
    explicit ManualWaiting(std::string label, bool finishOnExecute = false)
        : label(std::move(label)), finishOnExecute(finishOnExecute) {}
    void Inject(Engine::DiContainer& container) override {
        injectedFromProject = container.TryResolve<Core::ModulesController>() != nullptr;
        BootJournal().push_back(label + " injected");
    }
    std::shared_ptr<Core::AbstractCommand> GetWaiter() override {
        BootJournal().push_back(label + " asked");
        if (none) return nullptr;
        auto command = std::make_shared<ManualCommand>();
        command->finishOnExecute = finishOnExecute;
        made.push_back(command);
        return command;
    }
    std::string label;
    bool finishOnExecute;
    bool none = false;
    bool injectedFromProject = false;
    std::vector<std::shared_ptr<ManualCommand>> made;
};

// Puts a RecordingAnalytics in place of whatever serves analytics, the way an ads proxy installer replaces
// the inert proxy.
class RecordingAnalyticsInstaller : public Engine::Installer {
public:
    explicit RecordingAnalyticsInstaller(std::shared_ptr<RecordingAnalytics> analytics) : m_analytics(std::move(analytics)) {}
    void InstallBindings(Engine::DiContainer& container) override {
        container.Unbind<Proxy::IAnalyticsProxy>();
        container.BindInstance<Proxy::IAnalyticsProxy>(m_analytics);
    }

private:
    std::shared_ptr<RecordingAnalytics> m_analytics;
};

}  // namespace Tests::Boot
