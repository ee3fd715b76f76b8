/*
 * Draws the state of the local ad network and feeds it time and taps. Each Update steps the
 * network by the real time passed, refreshes the layer, banner and texts from its state, then
 * pauses or resumes the game to match. Separately, a subscription to the application's input
 * filters each batch of events in place, so presses meant for an ad are handled here and removed
 * before the game gets them. The network is the only source of what is showing; this class keeps
 * just the state of presses, the pause and the clock.
 */
#include "ads/sdk/TestAdScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "ads/sdk/LocalAdNetwork.h"
#include "engine/runtime/Time.h"
#include "engine/di/DiContainer.h"
#include "engine/input/InputEvent.h"
#include "engine/runtime/Application.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Zarvo::Ads {

namespace {

// Takes the smallest upright box around the four corners, so corner order and mirrored scale do
// not matter; for a rotated rectangle the box is larger than the shape. Points on the edge count
// as inside.
bool Inside(const Engine::RectTransform& rect, float x, float y) {
    const std::array<Engine::Vector3, 4> corners = rect.GetWorldCorners();
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Engine::Vector3& c : corners) {
        minX = std::min(minX, c.x);
        maxX = std::max(maxX, c.x);
        minY = std::min(minY, c.y);
        maxY = std::max(maxY, c.y);
    }
    return x >= minX && x <= maxX && y >= minY && y <= maxY;
}

const char* UnitName(LocalAdNetwork::AdUnit unit) {
    switch (unit) {
    case LocalAdNetwork::AdUnit::Interstitial: return "Interstitial";
    case LocalAdNetwork::AdUnit::RewardedVideo: return "Rewarded video";
    case LocalAdNetwork::AdUnit::Banner: return "Banner";
    }
    // Reached only by a value outside the three enumerators.
    return "";
}

}  // namespace

void TestAdScreen::Reflect(Engine::TypeBuilder<TestAdScreen>& builder) {
    builder.Field("m_adLayer", &TestAdScreen::m_adLayer)
        .Field("m_details", &TestAdScreen::m_details)
        .Field("m_countdown", &TestAdScreen::m_countdown)
        .Field("m_closeButton", &TestAdScreen::m_closeButton)
        .Field("m_closeLabel", &TestAdScreen::m_closeLabel)
        .Field("m_banner", &TestAdScreen::m_banner);
}

TestAdScreen::TestAdScreen() = default;
TestAdScreen::~TestAdScreen() = default;

// The network may be missing; Update and TakeInput then do nothing, and Refresh hides both the
// layer and the banner.
void TestAdScreen::Inject(Engine::DiContainer& container) { m_network = container.TryResolve<LocalAdNetwork>(); }

bool TestAdScreen::showing() const { return m_network && m_network->shown().has_value(); }

void TestAdScreen::OnEnable() {
    // Brings the layer and banner in line with the network before the first Update, whatever state
    // they were authored in.
    Refresh();
    if (Engine::Application* app = Engine::Application::TryCurrent()) {
        // The callback captures this, so the subscription must not outlive the enabled component;
        // OnDisable disposes it.
        m_input = app->hooks().inputArrived.Subscribe([this](std::vector<Engine::InputEvent>& events) { TakeInput(events); });
    }
}

void TestAdScreen::OnDisable() { m_input.Dispose(); }

void TestAdScreen::Update() {
    if (!m_network) return;
    // The ad runs on real time: the game behind it is paused.
    const double realtime = Engine::Time::realtimeSinceStartup();
    // A negative m_lastRealtime marks the first Update, which steps by 0 so that time before the
    // screen existed is not charged to an ad. After that, 12.0 followed by 12.5 gives 0.5 s; a
    // clock that moves back gives 0.
    const float realDelta = m_lastRealtime < 0.0 ? 0.0f : static_cast<float>(std::max(0.0, realtime - m_lastRealtime));
    m_lastRealtime = realtime;
    m_network->Step(realDelta);
    Refresh();
    // A full-screen ad takes the device from the game, as a real one does: game time stands still and
    // presses are lifted until it closes.
    Engine::Application* app = Engine::Application::TryCurrent();
    if (!app) return;
    // m_pausedGame is set only when this screen did the pausing. If the game was already paused
    // when the ad opened, the flag stays false and closing the ad leaves that pause alone.
    if (showing() && !app->paused()) {
        app->SetPaused(true);
        m_pausedGame = true;
    } else if (!showing() && m_pausedGame) {
        m_pausedGame = false;
        // An ad that closes while the app is in the background does not resume the game; the flag
        // is dropped and the pause stays.
        if (app->paused() && app->platform().inForeground()) app->SetPaused(false);
    }
}

void TestAdScreen::OnDestroy() {
    Engine::Application* app = Engine::Application::TryCurrent();
    // Destroying the screen with an ad up would otherwise leave the game paused, since no later
    // Update could lift it.
    if (m_pausedGame && app && app->paused()) app->SetPaused(false);
}

void TestAdScreen::Refresh() {
    const bool shown = showing();
    if (Engine::GameObject* layer = m_adLayer.Get(); layer && layer->activeSelf() != shown) layer->SetActive(shown);
    if (Engine::GameObject* banner = m_banner.Get()) {
        // The banner gives way to a full-screen ad even while the network still reports it
        // visible.
        const bool bannerUp = m_network && m_network->bannerVisible() && !shown;
        if (banner->activeSelf() != bannerUp) banner->SetActive(bannerUp);
    }
    // Past this point shown() holds a value, so the dereference below is valid.
    if (!shown) return;
    const LocalAdNetwork::ShownAd& ad = *m_network->shown();
    if (Engine::Text* details = m_details.Get()) {
        details->SetText(std::string(UnitName(ad.unit)) + "\n" + (ad.placement.empty() ? "no placement" : ad.placement));
    }
    // Rounding up keeps the text at 1 until the countdown truly reaches 0: 4.2 shows 5, 0.3 shows
    // 1, 0 shows 0.
    const int seconds = static_cast<int>(std::ceil(ad.countdown));
    if (Engine::Text* countdown = m_countdown.Get()) {
        if (ad.unit == LocalAdNetwork::AdUnit::RewardedVideo) {
            countdown->SetText(seconds > 0 ? "Reward in " + std::to_string(seconds) + " s" : "Reward granted");
        } else {
            countdown->SetText(seconds > 0 ? "Close in " + std::to_string(seconds) + " s" : "");
        }
    }
    if (Engine::Text* label = m_closeLabel.Get()) {
        const bool early = ad.unit == LocalAdNetwork::AdUnit::RewardedVideo && !ad.rewarded;
        // While the ad cannot be closed the button shows the seconds left, never below 1, so it
        // does not read 0 on a button that is still locked. A rewarded video that can be closed
        // before its reward reads "Skip".
        label->SetText(m_network->CanClose() ? (early ? "Skip" : "Close") : std::to_string(std::max(seconds, 1)));
    }
}

bool TestAdScreen::OverClose(float x, float y) const {
    const Engine::RectTransform* close = m_closeButton.Get();
    return close && Inside(*close, x, y);
}

bool TestAdScreen::OverBanner(float x, float y) const {
    const Engine::GameObject* banner = m_banner.Get();
    // A hidden banner still has a rectangle, so without this check it would go on catching taps.
    if (!banner || !banner->activeInHierarchy()) return false;
    const auto* rect = banner->GetComponent<Engine::RectTransform>();
    return rect && Inside(*rect, x, y);
}

void TestAdScreen::TakeInput(std::vector<Engine::InputEvent>& events) {
    if (!m_network) return;
    // Read once for the whole batch: if a release below closes the ad, the remaining pointer
    // events of the same batch are still withheld from the game.
    const bool shown = showing();
    std::vector<Engine::InputEvent> kept;
    kept.reserve(events.size());
    if (shown && !m_wasShown) {
        // A finger that was down when the ad opened must not go on dragging in the game behind it.
        if (Engine::Application* app = Engine::Application::TryCurrent()) {
            // The lifted presses go in ahead of this batch's own events, so the game sees the old
            // presses end first.
            for (Engine::InputEvent& up : app->input().ReleaseAll()) kept.push_back(std::move(up));
        }
        m_closePressed = false;
    }
    m_wasShown = shown;
    for (Engine::InputEvent& event : events) {
        // Only pointer events are filtered; other kinds pass through even while an ad is up.
        if (!event.IsPointer()) {
            kept.push_back(std::move(event));
            continue;
        }
        const float x = event.position.x;
        const float y = event.position.y;
        if (shown) {
            // Releases still end the presses the game saw begin (the pause lifts them this way).
            if (event.type == Engine::InputEvent::Type::PointerUp) kept.push_back(event);
            if (event.type == Engine::InputEvent::Type::PointerDown) m_closePressed = OverClose(x, y);
            if (event.type == Engine::InputEvent::Type::PointerUp) {
                // Closing needs both the press and the release on the button. Pressing it, sliding
                // off and letting go does nothing, and neither does a press begun elsewhere that
                // ends on it.
                if (m_closePressed && OverClose(x, y)) m_network->Close();
                m_closePressed = false;
            }
            continue;  // nothing under the ad sees it
        }
        // Once a press starts on the banner, its moves and release are taken even outside the
        // strip, so the game never gets the tail of a press whose start it missed. Pressing the
        // banner and releasing above it is swallowed without a click. A new press outside the
        // strip goes to the game.
        if (OverBanner(x, y) || (m_bannerPressed && event.type != Engine::InputEvent::Type::PointerDown)) {
            if (event.type == Engine::InputEvent::Type::PointerDown) m_bannerPressed = true;
            if (event.type == Engine::InputEvent::Type::PointerUp) {
                if (m_bannerPressed && OverBanner(x, y)) m_network->ClickBanner();
                m_bannerPressed = false;
            }
            continue;
        }
        kept.push_back(std::move(event));
    }
    // Replaces the caller's list, which is how the withheld events disappear for whoever reads it
    // next.
    events = std::move(kept);
}

}  // namespace Zarvo::Ads

ENGINE_COMPONENT(Zarvo::Ads::TestAdScreen)
