#pragma once

#include <cstdint>
#include <string>

#include "ads/core_proxy/AnalyticsParameters.h"
#include "ads/sdk/AnalyticsJournal.h"

namespace Zarvo::Ads {

// A stand-in for one analytics service's SDK: it takes events as the SDK would and records each as one
// line of `<data folder>/analytics/<service>.jsonl`:
//   {"service":"social","time":"2027-01-03T10:00:00Z","session_time":12.5,"event":"game_start_level",
//    "params":{"level_number":1}}
// `session_time` is the game's real time since start (steps of the fixed clock in headless runs), so
// durations read from a journal are those the player saw.
class LocalAnalyticsService {
public:
    LocalAnalyticsService(std::string service, std::string dataFolder);
    virtual ~LocalAnalyticsService();
    LocalAnalyticsService(const LocalAnalyticsService&) = delete;
    LocalAnalyticsService& operator=(const LocalAnalyticsService&) = delete;

    const std::string& service() const { return m_service; }

    bool IsInitialized() const { return m_initialised; }
    void Initialize() { m_initialised = true; }

    // One event as the service receives it: journaled, then passed on by Forward.
    void Record(const std::string& eventName, const CoreProxy::AnalyticsParameters& parameters);
    // The SDK's own "the app became active" report.
    void RecordActivation();

    std::int64_t eventsRecorded() const { return m_events; }
    const AnalyticsJournal& journal() const { return m_journal; }

    // The JSON line for an event, as Record writes it.
    std::string EventLine(const std::string& eventName, const CoreProxy::AnalyticsParameters& parameters) const;

protected:
    // What a service does with a recorded event beyond its journal (the product service sends it on).
    virtual void Forward(const std::string& /*eventLine*/) {}

private:
    std::string m_service;
    AnalyticsJournal m_journal;
    bool m_initialised = false;
    std::int64_t m_events = 0;
};

// The four service kinds; each is its own type so the container can hand the right one to its manager.
class SocialAnalyticsSdk : public LocalAnalyticsService {
public:
    explicit SocialAnalyticsSdk(std::string dataFolder) : LocalAnalyticsService("social", std::move(dataFolder)) {}
};

class AppMetricsSdk : public LocalAnalyticsService {
public:
    explicit AppMetricsSdk(std::string dataFolder) : LocalAnalyticsService("app_metrics", std::move(dataFolder)) {}
};

}  // namespace Zarvo::Ads
