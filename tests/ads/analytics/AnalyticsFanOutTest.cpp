/*
 * Checks the text form of an analytics event and the way the dispatcher hands one event to the
 * managers whose type matches its flags. The fixture puts four managers on one object, gives them
 * their services from a container, and runs one frame so that they are registered before a test
 * sends anything. A test then sends through the dispatcher and reads the outcome from the captured
 * log lines and from the services' own counters. Delivery follows the order of registration, so
 * the test with a failing manager rebuilds that order first.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ads/AdsFixture.h"
#include "ads/analytics/AppMetricsAnalyticsManager.h"
#include "ads/analytics/AttributionAnalyticsManager.h"
#include "ads/analytics/ProductAnalyticsManager.h"
#include "ads/analytics/SocialAnalyticsManager.h"
#include "ads/sdk/AttributionSdk.h"
#include "ads/sdk/LocalAnalyticsService.h"
#include "ads/sdk/ProductAnalyticsSdk.h"

namespace {

using Zarvo::Ads::AnalyticsEvent;
using Zarvo::Ads::ZarvoAdsAnalytics;
using Zarvo::CoreProxy::AnalyticsParameters;
using Zarvo::CoreProxy::AnalyticsType;

TEST(AnalyticsEventTest, TextFormListsParametersInBracketsAndAnEmptyPairWithoutThem) {
    AnalyticsEvent event("x");
    EXPECT_EQ(event.ToString(), "x ()");
    event.AddParameter("a", std::int64_t{1});
    event.AddParameter("b", std::string("two"));
    event.AddParameter("c", true);
    // 0.25 has an exact binary form, so the expected text needs no rounding.
    event.AddParameter("d", 0.25);
    EXPECT_EQ(event.ToString(), R"(x ("a": "1", "b": "two", "c": "true", "d": "0.25"))");
    // A name that is already present is refused with an exception even though the value differs,
    // so a caller cannot overwrite a parameter this way.
    EXPECT_THROW(event.AddParameter("a", std::int64_t{2}), std::invalid_argument);
}

TEST(AnalyticsTypeTest, FlagsCombineAsDocumented) {
    // UA includes the Attribution bit and Default does not, which is why default events pass the
    // attribution service by and UA events reach it.
    EXPECT_EQ(AnalyticsType::UA & AnalyticsType::Attribution, AnalyticsType::Attribution);
    EXPECT_EQ(static_cast<int>(AnalyticsType::Default & AnalyticsType::Attribution), 0);
}

// The four shipped managers on one object, over stand-in services that journal into a temporary folder.
class AnalyticsFanOutTest : public Tests::EngineFixture {
protected:
    AnalyticsFanOutTest() : container("analytics test") {
        social = std::make_shared<Zarvo::Ads::SocialAnalyticsSdk>("");
        metrics = std::make_shared<Zarvo::Ads::AppMetricsSdk>("");
        attribution = std::make_shared<Zarvo::Ads::AttributionSdk>("", prefs);
        // The null pointer stands where the proxy tests pass an HTTP client, so the product
        // service has no transport here.
        product = std::make_shared<Zarvo::Ads::ProductAnalyticsSdk>("", prefs, nullptr, Zarvo::Ads::CollectorUploader::Settings{});
        container.BindInstance(social);
        container.BindInstance(metrics);
        container.BindInstance(attribution);
        container.BindInstance(product);
        Engine::GameObject& object = Create("Analytics");
        // The object stays inactive while the components are added, so that each manager has been
        // injected before it can start.
        object.SetActive(false);
        object.AddComponent<Zarvo::Ads::SocialAnalyticsManager>().Inject(container);
        object.AddComponent<Zarvo::Ads::AppMetricsAnalyticsManager>().Inject(container);
        object.AddComponent<Zarvo::Ads::AttributionAnalyticsManager>().Inject(container);
        object.AddComponent<Zarvo::Ads::ProductAnalyticsManager>().Inject(container);
        object.SetActive(true);
        Frames(1);  // the managers register as they start
    }

    std::vector<std::string> EventLines() const {
        std::vector<std::string> lines;
        for (const std::string& line : log.Lines(Engine::LogLevel::Info)) {
            // Searching backwards from position 0 can match at the start of the line and nowhere
            // else, so this is a prefix test.
            if (line.rfind("[event_", 0) == 0) lines.push_back(line);
        }
        return lines;
    }

    Engine::LogCapture log;
    // Declared before the container and the service pointers, because two services take it in the
    // constructor body and these members are destroyed in reverse order.
    Engine::MemoryPrefs prefs;
    Engine::DiContainer container;
    ZarvoAdsAnalytics dispatcher;
    std::shared_ptr<Zarvo::Ads::SocialAnalyticsSdk> social;
    std::shared_ptr<Zarvo::Ads::AppMetricsSdk> metrics;
    std::shared_ptr<Zarvo::Ads::AttributionSdk> attribution;
    std::shared_ptr<Zarvo::Ads::ProductAnalyticsSdk> product;
};

TEST_F(AnalyticsFanOutTest, DefaultEventsReachTheThreeOrdinaryServicesInRegistrationOrder) {
    AnalyticsEvent event("game_start_level");
    event.AddParameter("level_number", std::int64_t{3});
    dispatcher.CustomEvent(event, AnalyticsType::Default);
    EXPECT_EQ(EventLines(), (std::vector<std::string>{
                                R"([event_social] game_start_level ("level_number": "3"))",
                                R"([event_appmetrics] game_start_level ("level_number": "3"))",
                                R"([event_productanalytics] game_start_level ("level_number": "3"))"}));
    // The activation is counted by the service but writes no "[event_" line, since the list above
    // holds a single social entry.
    EXPECT_EQ(social->eventsRecorded(), 2) << "its activation and the event";
    EXPECT_EQ(metrics->eventsRecorded(), 1);
    EXPECT_EQ(product->eventsRecorded(), 1);
    EXPECT_EQ(attribution->eventsRecorded(), 0);
}

TEST_F(AnalyticsFanOutTest, UserAcquisitionEventsReachOnlyTheAttributionService) {
    dispatcher.CustomEvent(AnalyticsEvent("sessions_start_1"), AnalyticsType::UA);
    EXPECT_EQ(EventLines(), std::vector<std::string>{"[event_attribution] sessions_start_1 ()"});
    EXPECT_EQ(attribution->eventsRecorded(), 1);
    EXPECT_EQ(metrics->eventsRecorded(), 0);
}

TEST_F(AnalyticsFanOutTest, AFailingServiceIsLoggedOnceAndTheOthersStillGetTheEvent) {
    // Reports the Social type so that a Default event is routed to it, then throws from the send
    // itself.
    class Broken : public Zarvo::Ads::AnalyticsManager {
    public:
        Zarvo::CoreProxy::AnalyticsType AnalyticsType() const override { return Zarvo::CoreProxy::AnalyticsType::Social; }

    protected:
        void SendEvent(const std::string&, const AnalyticsParameters&) override { throw std::runtime_error("sdk down"); }
    };
    // Registered first, so it fails before the others are reached.
    Engine::GameObject& object = Create("Broken");
    Broken& broken = object.AddComponent<Broken>();
    // Takes out whatever adding the component registered, so the list copied next holds just the
    // fixture's managers.
    dispatcher.UnregisterAnalyticsManager(broken);
    // A copy, because the loop below unregisters managers while it walks the list.
    std::vector<Zarvo::Ads::AnalyticsManager*> order = dispatcher.managers();
    for (auto* manager : order) dispatcher.UnregisterAnalyticsManager(*manager);
    dispatcher.RegisterAnalyticsManager(broken);
    for (auto* manager : order) dispatcher.RegisterAnalyticsManager(*manager);

    EXPECT_NO_THROW(dispatcher.CustomEvent(AnalyticsEvent("a"), AnalyticsType::Default));
    EXPECT_NO_THROW(dispatcher.CustomEvent(AnalyticsEvent("b"), AnalyticsType::Default));
    // Both events run into the exception but one error is written, so a manager that keeps failing
    // does not fill the log.
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "sdk down"));
    // Two recorded events show that the manager after the broken one was reached both times.
    EXPECT_EQ(metrics->eventsRecorded(), 2);
}

TEST_F(AnalyticsFanOutTest, AStaticParameterTheEventAlreadyHasWarnsAndKeepsTheEventsOwn) {
    // One static name is new and the other clashes with the event's own, so a single send covers
    // the merge and the conflict.
    dispatcher.GetStaticParamsFunc = [] { return AnalyticsParameters{{"build", std::string("dev")}, {"level_number", std::int64_t{0}}}; };
    AnalyticsEvent event("game_start_level");
    event.AddParameter("level_number", std::int64_t{4});
    EXPECT_NO_THROW(dispatcher.CustomEvent(event, AnalyticsType::Default));
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "already has the static parameter 'level_number'"));
    // The event's 4 wins over the static 0, and the clash does not throw as a direct AddParameter
    // would. "build" is merged last yet listed first, so the text does not follow the order of
    // insertion.
    EXPECT_EQ(EventLines().front(), R"([event_social] game_start_level ("build": "dev", "level_number": "4"))");
}

TEST_F(AnalyticsFanOutTest, TheNameAndDictionaryFormSendsWithDefaultFlags) {
    dispatcher.CustomEvent("ad_banner_show", std::nullopt);
    // Three lines match the three services that an explicit Default send reaches.
    EXPECT_EQ(EventLines().size(), 3u);
}

}  // namespace
