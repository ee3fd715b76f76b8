#pragma once

#include <string>

#include "ads/analytics/AnalyticsEvent.h"
#include "ads/core_proxy/AnalyticsType.h"
#include "engine/scene/Component.h"

namespace Zarvo::Ads {

// Base of the service managers: one per analytics service, each forwarding the events addressed to its
// flag to its service. It registers with the dispatcher when it starts and leaves it when destroyed.
//
// A service that fails (throws) never takes the game down with it: the failure is logged once per
// manager and the event is dropped for that service only.
class AnalyticsManager : public Engine::Component {
public:
    ~AnalyticsManager() override;

    virtual CoreProxy::AnalyticsType AnalyticsType() const = 0;

    // Sends and logs "[event_<flag>] <event>" when the flags include this manager's own.
    void CustomEvent(const AnalyticsEvent& analyticsEvent, CoreProxy::AnalyticsType analyticsType);
    // Sends without flag test and without log line.
    void CustomEvent(const std::string& customEvent, const CoreProxy::AnalyticsParameters& customEventParams);

    // The flag's member name in lower case ("social", "appmetrics", ...), as the log line names it.
    static std::string FlagName(CoreProxy::AnalyticsType flag);

protected:
    virtual void SendEvent(const std::string& customEvent, const CoreProxy::AnalyticsParameters& customEventParams) = 0;

    void Start() override;
    void OnDestroy() override;

private:
    bool SafeSend(const std::string& customEvent, const CoreProxy::AnalyticsParameters& customEventParams);

    bool m_registered = false;
    bool m_reportedFailure = false;
};

}  // namespace Zarvo::Ads
