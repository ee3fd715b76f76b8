#pragma once

#include <string>

#include "ads/core_proxy/AnalyticsParameters.h"

namespace Zarvo::Ads {

// One analytics event as the services receive it: a name and its parameters.
class AnalyticsEvent {
public:
    AnalyticsEvent() = default;
    explicit AnalyticsEvent(std::string name) : m_name(std::move(name)) {}

    // Throws std::invalid_argument naming the event and the key when the key is already present.
    void AddParameter(const std::string& parameterName, CoreProxy::AnalyticsValue value);

    // The name, then the parameters in key order as `"key": "value"` pairs in brackets:
    //   x ("a": "1", "b": "2")        and, with no parameters,   x ()
    std::string ToString() const;

    // A value's text form: integers in decimal, booleans as "true" / "false", fractions in their
    // shortest round-trip form, text as it is.
    static std::string ValueText(const CoreProxy::AnalyticsValue& value);

    std::string m_name;
    CoreProxy::AnalyticsParameters m_parameters;
};

}  // namespace Zarvo::Ads
