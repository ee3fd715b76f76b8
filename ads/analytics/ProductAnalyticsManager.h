#pragma once

#include <memory>
#include <string>

#include "ads/analytics/AnalyticsManager.h"
#include "engine/di/IInjectable.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Zarvo::Ads {

class ProductAnalyticsSdk;

// The product-analytics service: ordinary game events, journaled and sent to the collector in batches.
class ProductAnalyticsManager : public AnalyticsManager, public Engine::IInjectable {
public:
    static void Reflect(Engine::TypeBuilder<ProductAnalyticsManager>& builder);

    CoreProxy::AnalyticsType AnalyticsType() const override { return CoreProxy::AnalyticsType::ProductAnalytics; }
    void Inject(Engine::DiContainer& container) override;

    // The service's API key for this platform (authored; the other platform's is kept but not read).
    std::string ProductAnalyticsAndroidKey;
    std::string ProductAnalyticsIosKey;

protected:
    void SendEvent(const std::string& customEvent, const CoreProxy::AnalyticsParameters& customEventParams) override;
    void Awake() override;
    void Update() override;

private:
    std::shared_ptr<ProductAnalyticsSdk> m_sdk;
};

}  // namespace Zarvo::Ads
