#pragma once

#include <cstdint>

#include "meta/model/RecordFields.h"
#include "meta/model/UtcDateTime.h"

namespace Zarvo::Ads {

// The player's lifetime counters for the user-acquisition events, stored under "AnalyticsData". Each
// threshold event goes out once per install: the "logged" members remember the highest one sent.
class AnalyticsData {
public:
    Meta::Core::UtcDateTime m_firstLaunch = Meta::Core::UtcDateTimeText::MinValue();
    std::int32_t m_loggedSession = 0;
    std::int32_t m_sessionsCount = 0;
    std::int32_t m_loggedSet = 0;
    std::int32_t m_watchedAdsCount = 0;
    std::int32_t m_loggedWatchedAds = 0;
    std::int32_t m_adsClickedCount = 0;
    bool m_dayOneEventSended = false;
    bool m_dayOneLongSessionSended = false;
    bool m_dayTwoLongSessionSended = false;
    bool m_dayThreeLongSessionSended = false;
    bool m_longSessionSended = false;

    static void DescribeFields(Meta::Core::RecordFields<AnalyticsData>& fields);
};

}  // namespace Zarvo::Ads
