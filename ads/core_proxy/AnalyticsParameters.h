#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Zarvo::CoreProxy {

// One parameter value of an analytics event. The services write events as JSON, so the kinds are
// those JSON can carry as scalars.
using AnalyticsValue = std::variant<bool, std::int64_t, double, std::string>;

// An event's parameters by name. Where a caller has none the dictionary is absent (std::nullopt),
// which is not the same as an empty one: a filler may keep the absence or start a dictionary.
using AnalyticsParameters = std::map<std::string, AnalyticsValue>;

// Adds default parameters to an event: takes the parameters so far (possibly absent) and returns
// the ones to use from then on.
using ParametersFillerFunction = std::function<std::optional<AnalyticsParameters>(std::optional<AnalyticsParameters>)>;

// Run in list order on every event sent.
using ParametersFillerList = std::vector<ParametersFillerFunction>;

}  // namespace Zarvo::CoreProxy
