/*
 * Binds the ad network, the analytics dispatcher and the analytics and attribution services in the
 * container, then replaces the inert proxy with the real one. The preferences must be bound
 * beforehand, since several services are given a reference to them. An HTTP transport is looked up
 * or created only when a collector address is configured. The real proxy comes from a factory that
 * injects it and sets its watchdog before handing it out.
 */
#include "ads/proxy/ZarvoAdsProxyInstaller.h"

#include <string>

#include "ads/analytics/ZarvoAdsAnalytics.h"
#include "ads/core_proxy/FakeAdsManagerProxy.h"
#include "ads/mediation/ZarvoAdsData.h"
#include "ads/proxy/ZarvoAdsManagerProxy.h"
#include "ads/sdk/AnalyticsServicesSettings.h"
#include "ads/sdk/AttributionSdk.h"
#include "ads/sdk/LocalAdNetwork.h"
#include "ads/sdk/ProductAnalyticsSdk.h"
#include "engine/di/DiContainer.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/FetchHttpClient.h"
#else
#include "engine/net/CurlHttpClient.h"
#endif
#include "engine/runtime/Application.h"
#include "engine/runtime/FrameWiring.h"
#include "engine/prefs/IPrefs.h"
#include "engine/reflect/TypeBuilder.h"

namespace Zarvo::Ads {

// Each of these three authored references may be left empty: InstallBindings then uses default
// network settings, a watchdog of 0, or a collector without an address.
void ZarvoAdsProxyInstaller::Reflect(Engine::TypeBuilder<ZarvoAdsProxyInstaller>& builder) {
    builder.Field("m_zarvoAdsData", &ZarvoAdsProxyInstaller::m_zarvoAdsData)
        .Field("m_adNetworkSettings", &ZarvoAdsProxyInstaller::m_adNetworkSettings)
        .Field("m_analyticsSettings", &ZarvoAdsProxyInstaller::m_analyticsSettings);
}

void ZarvoAdsProxyInstaller::InstallBindings(Engine::DiContainer& container) {
    Engine::Application* app = Engine::Application::TryCurrent();
    const std::string dataFolder = app ? app->options().dataDir : std::string();
    std::shared_ptr<Engine::IPrefs> prefs = container.Resolve<Engine::IPrefs>();

    container.BindInstance(std::make_shared<LocalAdNetwork>(m_adNetworkSettings ? *m_adNetworkSettings
                                                                                 : LocalAdNetworkSettings{}));
    container.BindInstance(std::make_shared<ZarvoAdsAnalytics>());
    container.BindInstance(std::make_shared<SocialAnalyticsSdk>(dataFolder));
    container.BindInstance(std::make_shared<AppMetricsSdk>(dataFolder));
    container.BindInstance(std::make_shared<AttributionSdk>(dataFolder, *prefs));

    CollectorUploader::Settings collector;
    std::shared_ptr<Engine::IHttpClient> http;
    Engine::Subscription ownPoll;  // polls a transport made here every frame, as long as the service lives
    if (m_analyticsSettings) {
        const AnalyticsServicesSettings& s = *m_analyticsSettings;
        collector.url = s.collectorUrl;
        collector.apiKeyHeader = s.apiKeyHeader;
        // The clamp comes before the cast because a negative int turned into size_t becomes a huge
        // number. An authored 0 or -5 ends up as 1, and the queue limit below is treated the same
        // way.
        collector.batchSize = static_cast<std::size_t>(std::max(1, s.batchSize));
        collector.queueLimit = static_cast<std::size_t>(std::max(1, s.queueLimit));
        collector.sendInterval = s.sendInterval;
        collector.retryMin = s.retryMin;
        collector.retryMax = s.retryMax;
        collector.connectTimeoutMs = s.connectTimeoutMs;
        collector.totalTimeoutMs = s.totalTimeoutMs;
    }
    if (!collector.url.empty()) {
        // Only a run that sends anything pays for the transport.
        http = container.TryResolve<Engine::IHttpClient>();
        // A client already bound in the container is used as it is. One made here is wired to the
        // frame loop, which needs a running application.
        if (!http) {
#ifdef __EMSCRIPTEN__
            auto own = std::make_shared<Engine::FetchHttpClient>();
#else
            auto own = std::make_shared<Engine::CurlHttpClient>();
#endif
            if (app) ownPoll = Engine::WireToFrame(*app, *own);
            http = own;
        }
    }
    // The service keeps its transport alive with it.
    struct ProductAnalyticsWithTransport : ProductAnalyticsSdk {
        // The base is initialised before the members, so client.get() is read while client still
        // holds the pointer, ahead of the move into transport. When no collector address is set,
        // client is null and the base receives a null pointer.
        ProductAnalyticsWithTransport(std::string folder, Engine::IPrefs& p, std::shared_ptr<Engine::IHttpClient> client,
                                      CollectorUploader::Settings settings, Engine::Subscription framePoll)
            : ProductAnalyticsSdk(std::move(folder), p, client.get(), std::move(settings)),
              transport(std::move(client)),
              poll(std::move(framePoll)) {}
        std::shared_ptr<Engine::IHttpClient> transport;
        Engine::Subscription poll;
    };
    // Bound under the base type, so users of the service do not see the transport. The shared
    // pointer still remembers the derived type it was made with and destroys the whole object,
    // transport and poll included.
    container.Bind<ProductAnalyticsSdk>().FromInstance(
        std::static_pointer_cast<ProductAnalyticsSdk>(std::make_shared<ProductAnalyticsWithTransport>(
            dataFolder, *prefs, http, collector, std::move(ownPoll))));

    // The inert proxy goes; the real one answers for both interfaces from now on.
    container.Unbind<CoreProxy::FakeAdsManagerProxy>();
    // Both interface bindings are removed before the real proxy is bound to the same interfaces
    // below.
    container.Unbind<CoreProxy::IAdsProxy>();
    container.Unbind<CoreProxy::IAnalyticsProxy>();
    // Read now and captured by value, so the factory does not depend on this installer or the
    // settings record still existing when it runs. Without a settings record the value is 0, which
    // turns the watchdog off.
    const float watchdog = m_zarvoAdsData ? m_zarvoAdsData->RewardedShowWatchdogSec : 0.0f;
    container
        .BindInterfacesAndSelfTo<ZarvoAdsManagerProxy, CoreProxy::IAdsProxy, CoreProxy::IAnalyticsProxy,
                                 Engine::IInitializable>()
        .FromMethod([watchdog](Engine::DiContainer& from) {
            auto proxy = std::make_shared<ZarvoAdsManagerProxy>();
            // Gives the proxy its ad network before anyone receives it, so its event getters
            // return the network's events from the first call.
            proxy->Inject(from);
            proxy->SetRewardedWatchdog(watchdog);
            return proxy;
        })
        .AsSingle();
}

}  // namespace Zarvo::Ads

ENGINE_ASSET(Zarvo::Ads::ZarvoAdsProxyInstaller)
