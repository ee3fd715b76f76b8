/*
 * Decides whether a rewarded video may be shown, tracks the show until it ends, and passes the
 * other ad calls to the facade; it also completes analytics events and hands them to the
 * dispatcher. A request runs the watchdog, then the refusal checks, then marks a show as running;
 * the first wrapped callback to come back clears the mark and starts the cooldown. Inject has to
 * run before callers subscribe, because three of the event getters return fallback events until a
 * network is known.
 */
#include "ads/proxy/ZarvoAdsManagerProxy.h"

#include <memory>

#include "ads/analytics/ZarvoAdsAnalytics.h"
#include "ads/mediation/ZarvoAdsManager.h"
#include "ads/sdk/LocalAdNetwork.h"
#include "ads/ua/UAEventsController.h"
#include "engine/core/Log.h"
#include "engine/runtime/Time.h"
#include "engine/di/DiContainer.h"
#include "engine/runtime/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"
#include "meta/ui/MessageBoardData.h"
#include "meta/ui/UIManager.h"
#include "meta/ui/UIPanels.h"

namespace Zarvo::Ads {

namespace {

// Goes through the root objects of the world's scenes in order and returns the first match, or
// null when there is no application or no match.
Meta::Core::UIManager* FindUIManager() {
    Engine::Application* app = Engine::Application::TryCurrent();
    if (!app) return nullptr;
    const Engine::World& world = app->world();
    for (std::size_t i = 0; i < world.sceneCount(); ++i) {
        const Engine::Scene& scene = world.sceneAt(i);
        for (std::size_t r = 0; r < scene.rootCount(); ++r) {
            if (auto* found = scene.root(r).GetComponentInChildren<Meta::Core::UIManager>(true)) return found;
        }
    }
    return nullptr;
}

}  // namespace

ZarvoAdsManagerProxy::ZarvoAdsManagerProxy() = default;
ZarvoAdsManagerProxy::~ZarvoAdsManagerProxy() = default;

void ZarvoAdsManagerProxy::Inject(Engine::DiContainer& container) {
    m_network = container.TryResolve<LocalAdNetwork>();
    // m_forwarding is declared after m_network and m_showFailed, so it is destroyed before both of
    // them.
    if (m_network) {
        // The show-failed notification carries the network's error, which callers of the proxy do not see.
        m_forwarding.Add(m_network->events().rewardedVideoShowFailed.Subscribe([this](const AdError&) {
            m_showFailed.Invoke();
        }));
    }
}

void ZarvoAdsManagerProxy::Initialize() {
    if (m_initialized) return;
    m_initialized = true;
    // The flag above keeps a second call from adding this filler twice. It is appended, so it runs
    // after fillers already in the list.
    m_parametersFiller.push_back(&ZarvoAdsManagerProxy::SetDefaultParameters);
}

double ZarvoAdsManagerProxy::Now() const {
    if (m_realtime) return m_realtime();
    return Engine::Application::TryCurrent() ? Engine::Time::realtimeSinceStartup() : 0.0;
}

ZarvoAdsManager* ZarvoAdsManagerProxy::Facade() const { return m_facade ? m_facade() : ZarvoAdsManager::Instance(); }

Engine::Event<bool>& ZarvoAdsManagerProxy::EventOnRewardedVideoAvailabilityChanged() {
    return m_network ? m_network->events().rewardedVideoAvailabilityChanged : m_availabilityFallback;
}

Engine::Event<>& ZarvoAdsManagerProxy::EventOnRewardedVideoAdEndedEvent() {
    return m_network ? m_network->events().rewardedVideoEnded : m_endedFallback;
}

Engine::Event<>& ZarvoAdsManagerProxy::EventOnRewardedVideoAdStartedEvent() {
    return m_network ? m_network->events().rewardedVideoStarted : m_startedFallback;
}

// The order of the checks matters: a running show is reported first, so a request made during one
// never brings up the try-again notice, even when no further video is loaded.
ZarvoAdsManagerProxy::CantShowReason ZarvoAdsManagerProxy::GetCantShow() const {
    if (IsUnderShowing) return CantShowReason::UnderShowing;
    if (!IsRewardedVideoAvailable()) return CantShowReason::NotAvailable;
    // The bound is inclusive: after a show that ended at 10.0 s, a request at 10.5 s is still
    // refused. The initial LastShowingTime of -1 gives -0.5, below a clock that starts at 0, so
    // the first request meets no cooldown.
    if (LastShowingTime + kRewardedCooldown >= Now()) return CantShowReason::Timer;
    return CantShowReason::None;
}

bool ZarvoAdsManagerProxy::CantShowByTimerOrUnderShowing() const {
    const CantShowReason reason = GetCantShow();
    return reason == CantShowReason::UnderShowing || reason == CantShowReason::Timer;
}

bool ZarvoAdsManagerProxy::IsRewardedVideoAvailable() const {
    const ZarvoAdsManager* facade = Facade();
    return facade && facade->IsRewardedVideoAvailable();
}

bool ZarvoAdsManagerProxy::IsInterstitialAvailable() const {
    const ZarvoAdsManager* facade = Facade();
    return facade && facade->IsInterstitialAvailable();
}

void ZarvoAdsManagerProxy::EndShowing() {
    IsUnderShowing = false;
    LastShowingTime = Now();
}

void ZarvoAdsManagerProxy::TryShowRewardedVideo(Callback onClosed, Callback onFinished, Callback onFinishedSuccess,
                                                Callback onError, const std::string& placement) {
    CheckWatchdog();
    switch (GetCantShow()) {
    case CantShowReason::None: {
        IsUnderShowing = true;
        m_showStarted = Now();
        const int generation = ++m_showGeneration;
        // The generation is fixed when the request is made. If this show holds 1 and the watchdog
        // ends it, the counter moves to 2 and the next show takes 3; a late callback still holding
        // 1 then skips EndShowing but does run the caller's callback.
        auto wrap = [this, generation](Callback then) {
            return [this, generation, then = std::move(then)] {
                // The show ends before the caller's code runs, so a callback that reads the
                // proxy's state no longer finds this show marked as running, though the cooldown
                // has begun.
                if (generation == m_showGeneration) EndShowing();
                if (then) then();
            };
        };
        Callback closed = wrap(std::move(onClosed));
        Callback success = wrap(std::move(onFinishedSuccess));
        Callback error = wrap(std::move(onError));
        if (ZarvoAdsManager* facade = Facade()) {
            // onFinished is passed on unwrapped and so does not end the show; only closed, success
            // and error do.
            facade->ShowRewardedVideo(std::move(closed), std::move(onFinished), std::move(success),
                                      [error](const AdError&) { error(); }, placement);
        }
        return;
    }
    case CantShowReason::NotAvailable:
        if (Meta::Core::UIManager* ui = m_uiManager ? m_uiManager() : FindUIManager()) {
            ui->ShowPanel(Meta::Core::UIPanels::NotificationPopup,
                          std::make_shared<Meta::Core::NotificationMessageBoardData>(kTryAgainMessage, kTryAgainLifeTime));
        } else {
            Engine::Log::Warning("ads: no rewarded video is loaded and no UI manager is there to say so");
        }
        if (onError) onError();
        return;
    case CantShowReason::UnderShowing:
    case CantShowReason::Timer:
        // These two refusals show the player no notice; the caller learns of them through onError
        // alone.
        if (onError) onError();
        return;
    }
}

void ZarvoAdsManagerProxy::CheckWatchdog() {
    if (!IsUnderShowing || m_watchdogSeconds <= 0.0f) return;
    // With a limit of 120 s and a request made at 10 s, a check at 129 s still waits and one at
    // 130 s ends the show.
    if (Now() - m_showStarted < m_watchdogSeconds) return;
    Engine::Log::Warning("ads: the rewarded video requested " + std::to_string(m_watchdogSeconds) +
                         " s ago was never reported back on; offers are open again");
    ++m_showGeneration;  // its late callbacks no longer end anything
    EndShowing();
}

bool ZarvoAdsManagerProxy::ShowInterstitial(const std::string& placement) {
    ZarvoAdsManager* facade = Facade();
    return facade && facade->ShowInterstitial(placement);
}

void ZarvoAdsManagerProxy::DisplayBanner() {
    if (ZarvoAdsManager* facade = Facade()) facade->ShowBanner();
}

void ZarvoAdsManagerProxy::HideBanner() {
    if (ZarvoAdsManager* facade = Facade()) facade->HideBanner();
}

std::optional<CoreProxy::AnalyticsParameters> ZarvoAdsManagerProxy::SetDefaultParameters(
    std::optional<CoreProxy::AnalyticsParameters> parameters) {
    // An event sent without parameters gets an empty set first, so session_id has somewhere to go;
    // a session_id the caller supplied is overwritten.
    if (!parameters) parameters.emplace();
    (*parameters)["session_id"] = static_cast<std::int64_t>(UAEventsController::SessionNumber());
    return parameters;
}

void ZarvoAdsManagerProxy::CustomEvent(const std::string& eventName, std::optional<CoreProxy::AnalyticsParameters> parameters,
                                       CoreProxy::AnalyticsType analyticsType) {
    try {
        // Each filler receives the previous one's result, so a later filler can change what an
        // earlier one wrote.
        for (const CoreProxy::ParametersFillerFunction& filler : m_parametersFiller) {
            if (filler) parameters = filler(std::move(parameters));
        }
        AnalyticsEvent event(eventName);
        if (parameters) event.m_parameters = std::move(*parameters);
        // With no live dispatcher the event is dropped without a log entry.
        if (ZarvoAdsAnalytics* analytics = ZarvoAdsAnalytics::Instance()) analytics->CustomEvent(std::move(event), analyticsType);
    } catch (const std::exception& e) {
        // Analytics must never stop the game: the event is lost, the flow goes on.
        Engine::Log::Error("analytics: event '" + eventName + "' could not be sent: " + e.what());
    }
}

}  // namespace Zarvo::Ads
