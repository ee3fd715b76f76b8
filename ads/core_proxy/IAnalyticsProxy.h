#pragma once

#include <optional>
#include <string>

#include "ads/core_proxy/AnalyticsParameters.h"
#include "ads/core_proxy/AnalyticsType.h"

namespace Zarvo::CoreProxy {

// The only way game and meta code sends analytics events. Whatever serves it may send nothing.
class IAnalyticsProxy {
public:
    virtual ~IAnalyticsProxy() = default;

    // The default-parameter functions every event goes through, in order. Modules append theirs
    // when they initialise.
    virtual ParametersFillerList& ParametersFiller() = 0;
    virtual void SetParametersFiller(ParametersFillerList fillers) = 0;

    // Returns at once whether or not the event reaches any service. `parameters` may be absent.
    virtual void CustomEvent(const std::string& eventName, std::optional<AnalyticsParameters> parameters,
                             AnalyticsType analyticsType) = 0;
};

}  // namespace Zarvo::CoreProxy
