/*
 * Declares the manager that binds the Social flag to its SDK and also reports activations. Awake
 * and every return from pause lead to Activate, while events arrive through the base class.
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

class SocialAnalyticsSdk;

// The social-network analytics service: reports app activations and takes ordinary game events.
class SocialAnalyticsManager : public AnalyticsManager, public Engine::IInjectable {
public:
    static void Reflect(Engine::TypeBuilder<SocialAnalyticsManager>& builder);

    CoreProxy::AnalyticsType AnalyticsType() const override { return CoreProxy::AnalyticsType::Social; }
    void Inject(Engine::DiContainer& container) override;

protected:
    void SendEvent(const std::string& customEvent, const CoreProxy::AnalyticsParameters& customEventParams) override;
    void Awake() override;
    // Only the resume (paused false) counts as an activation.
    void OnApplicationPause(bool paused) override;

private:
    // Initialises the SDK first if needed, and does nothing without one.
    void Activate();

    std::shared_ptr<SocialAnalyticsSdk> m_sdk;
};

}  // namespace Zarvo::Ads
