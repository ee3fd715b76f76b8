#pragma once

#include <memory>
#include <string>
#include <vector>

#include "ads/analytics/AnalyticsManager.h"
#include "ads/analytics/ZarvoAdsAnalytics.h"
#include "ads/mediation/AdManager.h"
#include "ads/mediation/ZarvoAdsData.h"
#include "ads/mediation/ZarvoAdsManager.h"
#include "ads/sdk/LocalAdNetwork.h"
#include "engine/core/LogCapture.h"
#include "engine/di/DiContainer.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/prefs/MemoryPrefs.h"
#include "support/EngineFixture.h"

namespace Tests {

// Records every event that reaches it, whatever its flags say it is (a stand-in service manager).
class RecordingAnalyticsManager : public Zarvo::Ads::AnalyticsManager {
public:
    explicit RecordingAnalyticsManager(Zarvo::CoreProxy::AnalyticsType flag = Zarvo::CoreProxy::AnalyticsType::Social)
        : m_flag(flag) {}
    Zarvo::CoreProxy::AnalyticsType AnalyticsType() const override { return m_flag; }

    struct Sent {
        std::string name;
        Zarvo::CoreProxy::AnalyticsParameters parameters;
    };
    std::vector<Sent> sent;
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Sent& s : sent) names.push_back(s.name);
        return names;
    }

protected:
    void SendEvent(const std::string& name, const Zarvo::CoreProxy::AnalyticsParameters& parameters) override {
        sent.push_back({name, parameters});
    }

private:
    Zarvo::CoreProxy::AnalyticsType m_flag;
};

// A headless engine with the ads objects: the local ad network (certain fills, fixed latency), the
// dispatcher with one recording manager, the ad manager and the facade, injected from one container.
class AdsFixture : public EngineFixture {
protected:
    AdsFixture() : container("ads test") {
        Zarvo::Ads::AdManager::ResetStatics();
        settings.loadLatency = {0.5f, 0.5f};
        settings.interstitialFillRate = 1.0f;
        settings.rewardedFillRate = 1.0f;
        settings.showFailureRate = 0.0f;
        settings.interstitialCountdown = 2.0f;
        settings.rewardedCountdown = 3.0f;
        data = std::make_shared<Zarvo::Ads::ZarvoAdsData>();
        data->MediationAndroidKey = "1f7c93ab";
    }
    ~AdsFixture() override { Zarvo::Ads::AdManager::ResetStatics(); }

    // Builds the objects; the manager starts with the next frame.
    void Build() {
        network = std::make_shared<Zarvo::Ads::LocalAdNetwork>(settings);
        container.BindInstance(network);
        container.BindInstance<Engine::IPrefs>(prefs);
        analytics = std::make_unique<Zarvo::Ads::ZarvoAdsAnalytics>();
        Engine::GameObject& object = Create("Ads");
        object.SetActive(false);
        recorder = &object.AddComponent<RecordingAnalyticsManager>();
        manager = &object.AddComponent<Zarvo::Ads::AdManager>();
        manager->m_zarvoAdsData = data;
        manager->Inject(container);
        facade = &object.AddComponent<Zarvo::Ads::ZarvoAdsManager>();
        facade->Inject(container);
        object.SetActive(true);
    }

    // Runs the network as the test-ad screen does, one frame at a time.
    void Play(float seconds) {
        const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            Frames(1);
            network->Step(1.0f / 60.0f);
        }
    }
    // Lets the network answer what was asked without time passing.
    void Answer() {
        network->Step(0.0f);
        network->Step(0.0f);
    }

    // Before the container: a service bound there may hold it until the container goes.
    std::unique_ptr<Engine::CurlHttpClient> http;
    Engine::MemoryPrefs prefs;
    Engine::DiContainer container;
    Engine::LogCapture log;
    Zarvo::Ads::LocalAdNetworkSettings settings;
    std::shared_ptr<Zarvo::Ads::ZarvoAdsData> data;
    std::shared_ptr<Zarvo::Ads::LocalAdNetwork> network;
    std::unique_ptr<Zarvo::Ads::ZarvoAdsAnalytics> analytics;
    RecordingAnalyticsManager* recorder = nullptr;
    Zarvo::Ads::AdManager* manager = nullptr;
    Zarvo::Ads::ZarvoAdsManager* facade = nullptr;
};

}  // namespace Tests
