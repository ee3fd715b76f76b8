/*
 * Prepares the geo lookup at injection and hands out the command that runs it. Inject merges the
 * authored m_settings with any bound overrides, replaces unusable time-outs and configures
 * IpApiService. GetWaiter then wraps InitIpApiSevice in a command, which completes through the
 * lookup's response. Inject has to come first, as it supplies both the command factory and the
 * client.
 */
#include "services/geo/IpApiWaiter.h"

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/net/IHttpClient.h"
#include "engine/reflect/TypeBuilder.h"
#include "services/geo/IpApiService.h"

namespace Zarvo::Meta::Geo {

void IpApiWaiter::Reflect(Engine::TypeBuilder<IpApiWaiter>& builder) {
    // The settings sit in a nested struct, so each is exposed through its own getter and setter;
    // offline is not among them.
    builder.Base<Zarvo::Meta::Core::Waiting>()
        .Property(
            "m_lookupEndpoint", [](const IpApiWaiter& w) { return w.m_settings.lookupEndpoint; },
            [](IpApiWaiter& w, std::string value) { w.m_settings.lookupEndpoint = std::move(value); })
        .Property(
            "m_probeUrl", [](const IpApiWaiter& w) { return w.m_settings.probeUrl; },
            [](IpApiWaiter& w, std::string value) { w.m_settings.probeUrl = std::move(value); })
        .Property(
            "m_connectTimeoutMs", [](const IpApiWaiter& w) { return w.m_settings.connectTimeoutMs; },
            [](IpApiWaiter& w, int value) { w.m_settings.connectTimeoutMs = value; })
        .Property(
            "m_totalTimeoutMs", [](const IpApiWaiter& w) { return w.m_settings.totalTimeoutMs; },
            [](IpApiWaiter& w, int value) { w.m_settings.totalTimeoutMs = value; });
}

void IpApiWaiter::Inject(Engine::DiContainer& container) {
    m_commandFactory = container.Resolve<Zarvo::Meta::Core::ActionCommand::Factory>();
    // Works on a copy, so overrides and fallbacks leave the authored m_settings untouched.
    NetworkSettings settings = m_settings;
    if (std::shared_ptr<NetworkOverrides> overrides = container.TryResolve<NetworkOverrides>()) {
        settings = overrides->ApplyTo(std::move(settings));
    }
    // A time-out of 0 or less would let a request wait forever; the client refuses it, so fall back.
    if (settings.connectTimeoutMs <= 0) settings.connectTimeoutMs = NetworkSettings{}.connectTimeoutMs;
    if (settings.totalTimeoutMs <= 0) settings.totalTimeoutMs = NetworkSettings{}.totalTimeoutMs;
    std::shared_ptr<Engine::IHttpClient> client = container.TryResolve<Engine::IHttpClient>();
    if (!client) Engine::Log::Info("Geo lookup: no HTTP client is bound; the game plays as offline");
    // IpApiService keeps only the plain pointer, so another owner must keep the client alive once
    // this shared_ptr goes.
    IpApiService::Configure(client.get(), std::move(settings));
}

std::shared_ptr<Zarvo::Meta::Core::AbstractCommand> IpApiWaiter::GetWaiter() {
    // There is no factory until Inject has run, and so no command.
    if (!m_commandFactory) return nullptr;
    return m_commandFactory->Create(&IpApiWaiter::InitIpApiSevice);
}

void IpApiWaiter::InitIpApiSevice(const Zarvo::Meta::Core::ActionCommand::CompletionCallback& action) {
    if (!IpApiService::HasInternet()) {
        action(true);
        return;
    }
    // The result is ignored because a failed lookup must not hold up the boot; with an empty
    // endpoint the action runs inside this call.
    IpApiService::GeoDataRequest([action](const GeoData&) { action(true); });
}

}  // namespace Zarvo::Meta::Geo

ENGINE_ASSET(Zarvo::Meta::Geo::IpApiWaiter)
