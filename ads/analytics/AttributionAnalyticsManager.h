/*
 * Declares the manager that binds the Attribution flag to its SDK, leaving registration and the
 * flag test to the base class.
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

class AttributionSdk;

// The install-attribution service: takes the user-acquisition events, every value as text.
class AttributionAnalyticsManager : public AnalyticsManager, public Engine::IInjectable {
public:
    static void Reflect(Engine::TypeBuilder<AttributionAnalyticsManager>& builder);

    // Bit 8 is in UA (4 + 8 = 12) and All (31) but not in Default (19), so an event sent by name
    // alone does not come here.
    CoreProxy::AnalyticsType AnalyticsType() const override { return CoreProxy::AnalyticsType::Attribution; }
    void Inject(Engine::DiContainer& container) override;

protected:
    void SendEvent(const std::string& customEvent, const CoreProxy::AnalyticsParameters& customEventParams) override;

private:
    std::shared_ptr<AttributionSdk> m_sdk;
};

}  // namespace Zarvo::Ads
