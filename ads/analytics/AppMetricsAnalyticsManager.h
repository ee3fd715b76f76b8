/*
 * Declares the manager that binds the AppMetrics flag to its SDK; the base class does the
 * registering and flag test, and this class supplies the flag and the sending.
 */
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

class AppMetricsSdk;

// The app-metrics analytics service: takes ordinary game events as they are.
class AppMetricsAnalyticsManager : public AnalyticsManager, public Engine::IInjectable {
public:
    static void Reflect(Engine::TypeBuilder<AppMetricsAnalyticsManager>& builder);

    // Bit 2 is part of Default (19) but not of UA (12).
    CoreProxy::AnalyticsType AnalyticsType() const override { return CoreProxy::AnalyticsType::AppMetrics; }
    void Inject(Engine::DiContainer& container) override;

protected:
    void SendEvent(const std::string& customEvent, const CoreProxy::AnalyticsParameters& customEventParams) override;

private:
    // Null until Inject has run.
    std::shared_ptr<AppMetricsSdk> m_sdk;
};

}  // namespace Zarvo::Ads
