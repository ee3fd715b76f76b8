/*
 * Plays one or more starts of the game over a single set of stored preferences and checks which
 * analytics events come out. Launch builds a new container, dispatcher and tracker, runs a few
 * frames and returns what was sent; Names drains the two recording managers for events caused
 * later. Because the preferences outlive a start, session counts and the marks for events already
 * sent carry over from one Launch to the next. The tracker reads its time from `now`, which a test
 * may move at will.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "ads/AdsFixture.h"
#include "ads/ua/UAEventsController.h"
#include "meta/model/Storage.h"
#include "meta/model/UtcDateTime.h"

namespace {

using Zarvo::Ads::UAEventsController;
using Zarvo::CoreProxy::AnalyticsType;
using Zarvo::Meta::Core::UtcDateTime;
using Zarvo::Meta::Core::UtcDateTimeText;

// One "start" of the game: a fresh engine with the tracker over the same stored preferences.
class UAEventsControllerTest : public Tests::EngineFixture {
protected:
    UAEventsControllerTest() : first(*UtcDateTimeText::Parse("2027-01-03T10:00:00Z")), now(first) {}

    // Starts the game at `at`; returns the names of the events the start sent.
    std::vector<std::string> Launch(UtcDateTime at) {
        now = at;
        // A tracker from an earlier start still belongs to the old application, so that
        // application goes first, while the previous container and dispatcher still exist. The
        // first Launch skips this and uses the application already in the fixture.
        if (tracker) {
            app.reset();
            tracker = nullptr;
            auto platform = std::make_unique<Engine::HeadlessPlatform>();
            headless = platform.get();
            app = std::make_unique<Engine::Application>(std::move(platform));
            scene = &app->world().CreateScene("Test");
        }
        recorder = nullptr;
        container = std::make_unique<Engine::DiContainer>("ua test");
        container->BindInstance<Engine::IPrefs>(prefs);
        dispatcher = std::make_unique<Zarvo::Ads::ZarvoAdsAnalytics>();
        Engine::GameObject& object = Create("Ads");
        // Kept inactive until the container and the clock are set, so the tracker is activated
        // with both in place.
        object.SetActive(false);
        recorder = &object.AddComponent<Tests::RecordingAnalyticsManager>(AnalyticsType::Attribution);
        ordinary = &object.AddComponent<Tests::RecordingAnalyticsManager>(AnalyticsType::Social);
        tracker = &object.AddComponent<UAEventsController>();
        tracker->Inject(*container);
        // The lambda reads the member on each call, so a test can assign `now` after Launch and
        // the running tracker sees the new time.
        tracker->SetClock([this] { return now; });
        object.SetActive(true);
        Frames(2);
        EXPECT_TRUE(tracker->startedUp());
        return Names();
    }
    // UA events the attribution service got since the last call, and the ordinary ones.
    std::vector<std::string> Names() {
        std::vector<std::string> names;
        // Ordinary events are listed first whatever the sending order, so the result tells which
        // service got an event, not the order between the two.
        for (const auto& sent : ordinary->sent) names.push_back("default:" + sent.name);
        for (const auto& sent : recorder->sent) names.push_back(sent.name);
        ordinary->sent.clear();
        recorder->sent.clear();
        return names;
    }
    // Keeps the dispatcher's flag filter in the picture: the recorders receive only their own flags.
    void TearDown() override {
        // The base teardown runs while the dispatcher still exists; only then is it released.
        EngineFixture::TearDown();
        dispatcher.reset();
    }

    Engine::MemoryPrefs prefs;
    std::unique_ptr<Engine::DiContainer> container;
    std::unique_ptr<Zarvo::Ads::ZarvoAdsAnalytics> dispatcher;
    // Not owned: the components belong to the game object, so these pointers hold until the
    // application is reset and Launch sets them anew.
    Tests::RecordingAnalyticsManager* recorder = nullptr;
    Tests::RecordingAnalyticsManager* ordinary = nullptr;
    UAEventsController* tracker = nullptr;
    UtcDateTime first;
    UtcDateTime now;
};

constexpr auto kHour = std::chrono::hours(1);

TEST_F(UAEventsControllerTest, TheFirstStartSendsTheInstallThenTheFirstSessionAndStoresTheRecord) {
    EXPECT_EQ(Launch(first), (std::vector<std::string>{"default:bi_install", "sessions_start_1"}));
    EXPECT_EQ(UAEventsController::SessionNumber(), 1);
    const std::string stored = prefs.GetString(UAEventsController::SavePath);
    EXPECT_NE(stored.find("\"m_sessionsCount\": 1"), std::string::npos) << stored;
    EXPECT_NE(stored.find("\"m_loggedSession\": 1"), std::string::npos) << stored;
    EXPECT_NE(stored.find("2027-01-03T10:00:00Z"), std::string::npos) << stored;
}

TEST_F(UAEventsControllerTest, SessionThresholdsFireOnceEachAndTheDayOneReturnOnlyInItsWindow) {
    // Starts at hours 0, 2, 25, 30 and 49 give session counts 1 to 5, of which 1, 3 and 5 send an
    // event.
    Launch(first);
    EXPECT_TRUE(Launch(first + 2 * kHour).empty());                                          // 2nd
    EXPECT_EQ(Launch(first + 25 * kHour), (std::vector<std::string>{"sessions_start_3", "day_1_session"}));  // 3rd
    EXPECT_TRUE(Launch(first + 30 * kHour).empty()) << "the 4th start and the day-one event sent already";
    EXPECT_EQ(Launch(first + 49 * kHour), std::vector<std::string>{"sessions_start_5"});
}

TEST_F(UAEventsControllerTest, ADayOneReturnAfterFortyEightHoursIsNotReported) {
    Launch(first);
    EXPECT_TRUE(Launch(first + 49 * kHour).empty());
}

TEST_F(UAEventsControllerTest, FinishedLevelThresholdsThatAJumpCrossesAllFireInOrder) {
    Launch(first);
    // Jumping to 8 passes 1, 3 and 7, so three events go out, lowest first; 9 crosses nothing new.
    tracker->OnSetCompleted(8);
    EXPECT_EQ(Names(), (std::vector<std::string>{"level_1_finished", "level_3_finished", "level_7_finished"}));
    tracker->OnSetCompleted(9);
    EXPECT_TRUE(Names().empty());
    tracker->OnSetCompleted(14);
    EXPECT_EQ(Names(), std::vector<std::string>{"level_14_finished"});
}

TEST_F(UAEventsControllerTest, TheTenthWatchedAdAndTheFifthClickInAWeekAreReportedOnce) {
    Launch(first);
    for (int i = 0; i < 9; ++i) tracker->WatchAdsEvent();
    EXPECT_TRUE(Names().empty());
    tracker->WatchAdsEvent();
    EXPECT_EQ(Names(), std::vector<std::string>{"ad_performed_inter_10"});

    for (int i = 0; i < 5; ++i) tracker->AdsClickedEvent();
    EXPECT_EQ(Names(), std::vector<std::string>{"5_ad_clicks_in_7_days"});
    tracker->AdsClickedEvent();
    EXPECT_TRUE(Names().empty());
    // Exactly 168 hours after the first start is already outside the week: six clicks were
    // counted, the seventh is not.
    now = first + 24 * 7 * kHour;
    tracker->AdsClickedEvent();
    EXPECT_EQ(tracker->Data().m_adsClickedCount, 6) << "clicks after seven days are not counted";
}

TEST_F(UAEventsControllerTest, ReturnsInEachOfTheFirstThreeDaysAreReportedOnTheThird) {
    Launch(first);
    // One return in each of the spans 0-24, 24-48 and 48-72 hours.
    for (int hours : {2, 30, 54}) {
        now = first + hours * kHour;
        tracker->OneSessionEachThreeDaysEvent();
    }
    EXPECT_EQ(Names(), std::vector<std::string>{"1_session_each_3_days"});
}

TEST_F(UAEventsControllerTest, AnUnreadableRecordIsKeptAndCountsAsAFirstLaunchNow) {
    // Broken twice: the count is text and the closing brace is missing.
    prefs.SetString(UAEventsController::SavePath, "{\"m_sessionsCount\": \"many\"");
    Engine::LogCapture log;
    EXPECT_EQ(Launch(first + 5 * kHour), (std::vector<std::string>{"default:bi_install", "sessions_start_1"}));
    EXPECT_EQ(prefs.GetString(Zarvo::Meta::Core::Storage::CopyKey(UAEventsController::SavePath)), "{\"m_sessionsCount\": \"many\"");
    EXPECT_EQ(tracker->Data().m_firstLaunch, first + 5 * kHour) << "not year 1";
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Warning, "unreadable"));
}

}  // namespace
