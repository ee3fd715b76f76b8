/*
 * Maps each counter and flag of the player's analytics record to the name it is stored under.
 */
#include "ads/ua/AnalyticsData.h"

namespace Zarvo::Ads {

void AnalyticsData::DescribeFields(Meta::Core::RecordFields<AnalyticsData>& fields) {
    // The strings are the stored names, so they must stay as spelled, "Sended" included, for
    // existing records to be read. All twelve members are listed; a new one needs an entry here to
    // be kept between runs.
    fields.Field("m_firstLaunch", &AnalyticsData::m_firstLaunch)
        .Field("m_loggedSession", &AnalyticsData::m_loggedSession)
        .Field("m_sessionsCount", &AnalyticsData::m_sessionsCount)
        .Field("m_loggedSet", &AnalyticsData::m_loggedSet)
        .Field("m_watchedAdsCount", &AnalyticsData::m_watchedAdsCount)
        .Field("m_loggedWatchedAds", &AnalyticsData::m_loggedWatchedAds)
        .Field("m_adsClickedCount", &AnalyticsData::m_adsClickedCount)
        .Field("m_dayOneEventSended", &AnalyticsData::m_dayOneEventSended)
        .Field("m_dayOneLongSessionSended", &AnalyticsData::m_dayOneLongSessionSended)
        .Field("m_dayTwoLongSessionSended", &AnalyticsData::m_dayTwoLongSessionSended)
        .Field("m_dayThreeLongSessionSended", &AnalyticsData::m_dayThreeLongSessionSended)
        .Field("m_longSessionSended", &AnalyticsData::m_longSessionSended);
}

}  // namespace Zarvo::Ads
