#pragma once

#include <cstdint>

namespace Zarvo::CoreProxy {

// Which analytics services an event is meant for; the bits combine. AppPlatform has no service of
// its own behind it, so an event flagged with that bit alone goes nowhere.
enum class AnalyticsType : std::int32_t {
    Social = 1,
    AppMetrics = 2,
    AppPlatform = 4,
    Attribution = 8,
    ProductAnalytics = 16,
    UA = AppPlatform | Attribution,                  // 12: user-acquisition events
    Default = Social | AppMetrics | ProductAnalytics,  // 19: ordinary game events
    All = Social | AppMetrics | AppPlatform | Attribution | ProductAnalytics,  // 31
};

constexpr AnalyticsType operator|(AnalyticsType a, AnalyticsType b) {
    return static_cast<AnalyticsType>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}
constexpr AnalyticsType operator&(AnalyticsType a, AnalyticsType b) {
    return static_cast<AnalyticsType>(static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b));
}
constexpr AnalyticsType& operator|=(AnalyticsType& a, AnalyticsType b) { return a = a | b; }
constexpr AnalyticsType& operator&=(AnalyticsType& a, AnalyticsType b) { return a = a & b; }

// Whether `type` carries every bit of `flags` (false for an empty `flags`).
constexpr bool HasFlags(AnalyticsType type, AnalyticsType flags) {
    return static_cast<std::int32_t>(flags) != 0 && (type & flags) == flags;
}
// Whether `type` and `flags` share at least one bit.
constexpr bool HasAnyFlag(AnalyticsType type, AnalyticsType flags) {
    return static_cast<std::int32_t>(type & flags) != 0;
}

}  // namespace Zarvo::CoreProxy
