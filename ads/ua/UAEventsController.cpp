/*
 * Counts sessions, watched ads and ad clicks over the life of an install and sends an analytics
 * event when a count or a time window is reached. One live instance loads the stored record at the
 * end of its first frame, counts the session, sends what is due and saves. Later, ad network
 * callbacks and calls from the game update the same record. The record also remembers which events
 * have gone out, which is what stops them from repeating in later sessions.
 */
#include "ads/ua/UAEventsController.h"

#include <chrono>

#include "ads/analytics/AnalyticsEvent.h"
#include "ads/analytics/ZarvoAdsAnalytics.h"
#include "ads/sdk/AttributionSdk.h"
#include "ads/sdk/LocalAdNetwork.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/di/DiContainer.h"
#include "engine/prefs/IPrefs.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/prefab/SceneManager.h"
#include "engine/scene/Transform.h"
#include "meta/model/Storage.h"

namespace Zarvo::Ads {

namespace {

// A function-local static is created on first use, so it does not depend on the initialisation
// order of other globals.
Engine::Ref<UAEventsController>& LiveInstance() {
    static Engine::Ref<UAEventsController> instance;
    return instance;
}

// Days here are spans of 24 hours counted from the first launch, not calendar days.
constexpr auto kDay = std::chrono::hours(24);

// Replaces the first {0} only: "level_{0}_finished" with 10 gives "level_10_finished". A format
// without the placeholder comes back unchanged.
std::string Formatted(const char* format, int value) {
    std::string text = format;
    const std::size_t at = text.find("{0}");
    if (at != std::string::npos) text.replace(at, 3, std::to_string(value));
    return text;
}

}  // namespace

void UAEventsController::Reflect(Engine::TypeBuilder<UAEventsController>& builder) {
    builder.Field("m_logSessionsDays", &UAEventsController::m_logSessionsDays)
        .Field("m_sessionsForLog", &UAEventsController::m_sessionsForLog)
        .Field("m_setsForLog", &UAEventsController::m_setsForLog)
        .Field("m_watchAdsForLog", &UAEventsController::m_watchAdsForLog)
        .Method("AdsClickedEvent", &UAEventsController::AdsClickedEvent)
        .Method("OneSessionEachThreeDaysEvent", &UAEventsController::OneSessionEachThreeDaysEvent);
}

UAEventsController::UAEventsController() : m_data(std::make_shared<AnalyticsData>()) {}
UAEventsController::~UAEventsController() = default;

UAEventsController* UAEventsController::Instance() { return LiveInstance().Get(); }

// Gives 0 when there is no live controller, and also before StartUp has counted the first session.
int UAEventsController::SessionNumber() {
    const UAEventsController* controller = Instance();
    return controller ? controller->Data().m_sessionsCount : 0;
}

// Each service is optional. Without preferences nothing is loaded or saved, and without the
// network OnEnable subscribes to nothing, so injection has to come before enabling.
void UAEventsController::Inject(Engine::DiContainer& container) {
    if (std::shared_ptr<Engine::IPrefs> prefs = container.TryResolve<Engine::IPrefs>()) {
        m_storage = std::make_unique<Meta::Core::Storage>(*prefs);
    }
    m_scenes = container.TryResolve<Engine::SceneManager>().get();
    m_network = container.TryResolve<LocalAdNetwork>();
    m_attribution = container.TryResolve<AttributionSdk>();
}

Meta::Core::PersistentObject UAEventsController::Persistence() const { return Meta::Core::PersistentObject::Of(m_data); }

void UAEventsController::SetPersistence(Meta::Core::PersistentObject record) {
    // A record of another type is ignored, which keeps m_data non-null; the other methods use it
    // without checking.
    if (std::shared_ptr<AnalyticsData> data = record.As<AnalyticsData>()) m_data = std::move(data);
}

Meta::Core::UtcDateTime UAEventsController::Now() const {
    return m_now ? m_now() : Meta::Core::UtcDateTimeText::Now();
}

void UAEventsController::Start() {
    // A second copy, for example from a scene loaded again, stops here, so the session is not
    // counted twice.
    if (Instance() && Instance() != this) return;
    LiveInstance() = this;
    // Only a root object is moved, and only if it is not already in the scene that survives
    // loading.
    if (m_scenes && gameObject().transform().parent() == nullptr && gameObject().scene().name() != Engine::SceneManager::kKeepAliveSceneName) {
        m_scenes->DontDestroyOnLoad(gameObject());
    }
    StartRoutine(StartUp());
}

void UAEventsController::OnDestroy() {
    // A duplicate being destroyed must not clear the reference to the live instance.
    if (LiveInstance().Get() == this) LiveInstance().Reset();
}

void UAEventsController::OnEnable() {
    if (!m_network) return;
    MediationEvents& events = m_network->events();
    // A rewarded video counts when it grants its reward, so one closed before that does not; an
    // interstitial counts when it closes.
    m_listening.Add(events.rewardedVideoRewarded.Subscribe([this](const std::string&) { WatchAdsEvent(); }));
    m_listening.Add(events.rewardedVideoClicked.Subscribe([](const std::string&) {}));
    m_listening.Add(events.interstitialClicked.Subscribe([] {}));
    m_listening.Add(events.interstitialClosed.Subscribe([this] { WatchAdsEvent(); }));
    m_listening.Add(events.bannerClicked.Subscribe([] {}));
}

void UAEventsController::OnDisable() { m_listening.Clear(); }

Engine::Routine UAEventsController::StartUp() {
    co_await Engine::EndOfFrame{};
    bool firstStart = true;
    // firstStart stays true when there is no storage, no stored record or an unreadable one; each
    // case stamps the first launch below, and the day windows are measured from that stamp.
    if (m_storage && m_storage->HasProperty(SavePath)->Value()) {
        if (m_storage->Load(*this, SavePath)->Value()) {
            firstStart = false;
        } else {
            // The storage has kept the unreadable text under its own key; the counters start again, and
            // the install counts as seen for the first time now (not in year 1).
            Engine::Log::Warning(std::string("analytics: the stored '") + SavePath +
                                 "' record is unreadable; the counters start again");
            m_data = std::make_shared<AnalyticsData>();
        }
    }
    if (firstStart) {
        m_data->m_firstLaunch = Now();
        Save();
    }
    // Tested before the increment: a fresh record has 0 and sends the install event, and the next
    // run finds at least 1 and does not. A record restarted after a failed load counts as fresh
    // here.
    if (m_data->m_sessionsCount == 0) BIInstallEvent();
    ++m_data->m_sessionsCount;
    // Needs the count already raised, so that the first session is number 1 for the thresholds.
    SessionStartEvent();
    DayOneSessionEvent();
    // Stores the new count together with the marks set by the two calls above, so the next run
    // does not send those events again.
    Save();
    m_startedUp = true;
}

void UAEventsController::Save() {
    if (m_storage) m_storage->Save(*this, SavePath);
}

void UAEventsController::SendUA(const std::string& eventName) {
    if (ZarvoAdsAnalytics* analytics = ZarvoAdsAnalytics::Instance()) {
        analytics->CustomEvent(AnalyticsEvent(eventName), CoreProxy::AnalyticsType::UA);
    }
}

// Sends one event for each threshold passed since the last one logged, so a jump skips none: with
// thresholds 5, 10, 20, a value of 12 and logged at 0, it sends 5 and 10 and leaves logged at 10.
// The list must be in ascending order, because once 10 is logged a 5 after it is passed over. The
// caller saves the changed mark.
void UAEventsController::Thresholds(int value, int& logged, const std::vector<int>& thresholds, const char* eventFormat) {
    for (int threshold : thresholds) {
        if (logged < threshold && threshold <= value) {
            logged = threshold;
            SendUA(Formatted(eventFormat, threshold));
        }
    }
}

void UAEventsController::BIInstallEvent() {
    AnalyticsEvent install("bi_install");
    install.AddParameter(std::string(AttributionSdk::kServiceName) + "_device_id",
                         m_attribution ? m_attribution->DeviceId() : std::string());
    if (ZarvoAdsAnalytics* analytics = ZarvoAdsAnalytics::Instance()) {
        analytics->CustomEvent(std::move(install), CoreProxy::AnalyticsType::Default);
    }
}

void UAEventsController::SessionStartEvent() {
    Thresholds(m_data->m_sessionsCount, m_data->m_loggedSession, m_sessionsForLog, "sessions_start_{0}");
}

void UAEventsController::DayOneSessionEvent() {
    if (m_data->m_dayOneEventSended) return;
    const Meta::Core::UtcDateTime now = Now();
    // The window runs from 24 to 48 hours after the first launch, both ends included: a first
    // launch on Monday at 10:00 makes it Tuesday 10:00 to Wednesday 10:00. It is checked only at
    // start-up, so a session already running when the window opens does not count.
    if (now >= m_data->m_firstLaunch + kDay && now <= m_data->m_firstLaunch + 2 * kDay) {
        m_data->m_dayOneEventSended = true;
        SendUA("day_1_session");
    }
}

void UAEventsController::OnSetCompleted(int level) {
    SetEndEvent(level);
    Save();
}

void UAEventsController::SetEndEvent(int level) {
    // The level number itself is compared with the thresholds, so replaying a lower level sends
    // nothing new.
    Thresholds(level, m_data->m_loggedSet, m_setsForLog, "level_{0}_finished");
}

void UAEventsController::WatchAdsEvent() {
    ++m_data->m_watchedAdsCount;
    Thresholds(m_data->m_watchedAdsCount, m_data->m_loggedWatchedAds, m_watchAdsForLog, "ad_performed_inter_{0}");
    Save();
}

void UAEventsController::AdsClickedEvent() {
    // Clicks after the first m_logSessionsDays days are neither counted nor saved.
    if (Now() >= m_data->m_firstLaunch + m_logSessionsDays * kDay) return;
    ++m_data->m_adsClickedCount;
    // Equality sends the event once, since the count rises by one per call and passes 5 a single
    // time.
    if (m_data->m_adsClickedCount == 5) SendUA("5_ad_clicks_in_7_days");
    Save();
}

// Each call marks at most one of the three 24-hour days since the first launch, and the event
// needs all three. Calls at hours 2, 30 and 50 mark days one, two and three, and the third call
// sends it. If a day is missed it cannot be made up, because each mark is tied to its own window.
void UAEventsController::OneSessionEachThreeDaysEvent() {
    const Meta::Core::UtcDateTime now = Now();
    const Meta::Core::UtcDateTime first = m_data->m_firstLaunch;
    if (now >= first + 3 * kDay) return;
    if (!m_data->m_dayOneLongSessionSended && first <= now && now <= first + kDay) {
        m_data->m_dayOneLongSessionSended = true;
        return;
    }
    // The windows share their end points: a call at exactly 24 hours goes to day one if that is
    // still unmarked, otherwise to day two.
    if (!m_data->m_dayTwoLongSessionSended && first + kDay <= now && now <= first + 2 * kDay) {
        m_data->m_dayTwoLongSessionSended = true;
        return;
    }
    // No return here, unlike the two branches above, so the call that marks day three goes on to
    // the final check.
    if (!m_data->m_dayThreeLongSessionSended && first + 2 * kDay <= now && now <= first + 3 * kDay) {
        m_data->m_dayThreeLongSessionSended = true;
    }
    if (m_data->m_dayOneLongSessionSended && m_data->m_dayTwoLongSessionSended && m_data->m_dayThreeLongSessionSended &&
        !m_data->m_longSessionSended) {
        m_data->m_longSessionSended = true;
        SendUA("1_session_each_3_days");
    }
}

}  // namespace Zarvo::Ads

ENGINE_COMPONENT(Zarvo::Ads::UAEventsController)
