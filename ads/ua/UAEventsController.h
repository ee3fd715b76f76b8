#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/ua/AnalyticsData.h"
#include "engine/core/CompositeSubscription.h"
#include "engine/di/IInjectable.h"
#include "engine/scene/Component.h"
#include "meta/model/IPersistence.h"

namespace Engine {
class SceneManager;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Zarvo::Meta::Core {
class Storage;
}

namespace Zarvo::Ads {

class AttributionSdk;
class LocalAdNetwork;

// Tracks the player's lifetime counters (starts, finished levels, watched ads, ad clicks, returns in the
// first days) and sends each user-acquisition event once, when its counter first reaches a threshold.
// Those go to the attribution service only; the install event goes to the ordinary services. It also
// holds the session number the ads proxy adds to every game event as "session_id".
class UAEventsController : public Engine::Component, public Engine::IInjectable, public Meta::Core::IPersistence {
public:
    static constexpr const char* SavePath = "AnalyticsData";

    static void Reflect(Engine::TypeBuilder<UAEventsController>& builder);
    UAEventsController();
    ~UAEventsController() override;

    // The running controller, or null.
    static UAEventsController* Instance();
    // The session number for "session_id": 0 until a controller has started.
    static int SessionNumber();

    void Inject(Engine::DiContainer& container) override;

    // `now` gives the current UTC instant (tests move it).
    void SetClock(std::function<Meta::Core::UtcDateTime()> now) { m_now = std::move(now); }

    void OnSetCompleted(int level);
    void WatchAdsEvent();
    void AdsClickedEvent();
    void OneSessionEachThreeDaysEvent();
    void SessionStartEvent();
    void DayOneSessionEvent();
    void BIInstallEvent();
    void SetEndEvent(int level);

    const AnalyticsData& Data() const { return *m_data; }
    bool startedUp() const { return m_startedUp; }

    // IPersistence.
    bool JustCreate() const override { return m_justCreate; }
    void SetJustCreate(bool justCreate) override { m_justCreate = justCreate; }
    Meta::Core::PersistentObject Persistence() const override;
    void SetPersistence(Meta::Core::PersistentObject record) override;
    std::string FullTypeName() const override { return "Zarvo.Ads.UA.UAEventsController"; }

    int m_logSessionsDays = 7;
    std::vector<int> m_sessionsForLog{1, 3, 5, 10};
    std::vector<int> m_setsForLog{1, 3, 7, 14, 30, 60};
    std::vector<int> m_watchAdsForLog{10, 30, 50, 100};

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override { m_pause = paused; }

private:
    Engine::Routine StartUp();
    void Save();
    void SendUA(const std::string& eventName);
    // Visits `thresholds` in order; each t with logged < t <= value becomes the logged one and is sent.
    void Thresholds(int value, int& logged, const std::vector<int>& thresholds, const char* eventFormat);
    Meta::Core::UtcDateTime Now() const;

    std::shared_ptr<AnalyticsData> m_data;
    std::unique_ptr<Meta::Core::Storage> m_storage;
    Engine::SceneManager* m_scenes = nullptr;
    std::shared_ptr<LocalAdNetwork> m_network;
    std::shared_ptr<AttributionSdk> m_attribution;
    Engine::CompositeSubscription m_listening;
    std::function<Meta::Core::UtcDateTime()> m_now;
    bool m_justCreate = false;
    bool m_pause = false;
    bool m_startedUp = false;
};

}  // namespace Zarvo::Ads
