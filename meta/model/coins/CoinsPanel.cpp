/*
 * Shows the coin count and animates its rises, keeping the shown number apart from the wallet's.
 * An announcement is stored until the wallet's value next goes up; that rise is split into shares,
 * one for each flying coin, and a share joins the shown number when its coin lands. The
 * announcement must therefore come before the wallet change, since a change without one sets the
 * number directly. Handlers are subscribed in ShowPanel and disposed in HidePanel, which also
 * calls back the coins still in flight.
 */
#include "meta/model/coins/CoinsPanel.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/runtime/TweenFacade.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/assets/ImagePool.h"
#include "meta/model/user/User.h"

namespace Zarvo::Meta::Core {

namespace {

// Rounds to hundredths: 3.3333 becomes 3.33.
double RoundTo2(double value) { return std::round(value * 100.0) / 100.0; }

// A random point of the unit ball, seen from the front.
Engine::Vector2 RandomInUnitCircleOfSphere() {
    // Draws points from the enclosing cube until one falls inside the ball, about two tries on
    // average. The z is dropped but still matters: it makes points gather towards the middle more
    // than an even spread over a disc would.
    Engine::Random& random = Engine::Random::Shared();
    for (;;) {
        const Engine::Vector3 p(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f));
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return Engine::Vector2(p.x, p.y);
    }
}

}  // namespace

void CoinsPanel::Reflect(Engine::TypeBuilder<CoinsPanel>& builder) {
    builder.Base<UIPanel>()
        .Field("m_coinsValue", &CoinsPanel::m_coinsValue)
        .Field("m_targetTag", &CoinsPanel::m_targetTag)
        .Field("m_coinElement", &CoinsPanel::m_coinElement)
        .Field("m_maxItemsCount", &CoinsPanel::m_maxItemsCount)
        .Field("m_waitTime", &CoinsPanel::m_waitTime)
        .Field("m_explosionRadius", &CoinsPanel::m_explosionRadius)
        .Field("m_flyTime", &CoinsPanel::m_flyTime)
        .Field("m_minFlyInterval", &CoinsPanel::m_minFlyInterval)
        .Field("m_maxFlyInterval", &CoinsPanel::m_maxFlyInterval)
        .Method("TestValue", &CoinsPanel::TestValue);
}

// Must run before ShowPanel and TestValue, which use these pointers without a check.
void CoinsPanel::Inject(Engine::DiContainer& container) {
    UIPanel::Inject(container);
    m_user = container.Resolve<User>();
    m_signals = container.Resolve<Engine::SignalBus>();
}

void CoinsPanel::ShowPanel(bool showInstance) {
    UIPanel::ShowPanel(showInstance);
    // Showing a panel that is already shown would otherwise leave two sets of handlers, and each
    // change would be handled twice.
    Unsubscribe();
    m_subscribers.push_back(m_signals->Subscribe<CoinsAwaiter>([this](const CoinsAwaiter& awaiter) { OnCoinsAwait(awaiter); }));
    m_subscribers.push_back(m_user->CoinsCountReactive().Subscribe([this](const double& value) { OnRealCoinsChanged(value); }));
    m_subscribers.push_back(m_showedCoins.Subscribe([this](const double& value) { OnShowCoinsChanged(value); }));
}

void CoinsPanel::HidePanel(bool hideInstance) {
    for (const Engine::Ref<Engine::Image>& item : m_createdItems) {
        if (Engine::Image* coin = item.Get()) {
            // The flight is stopped before its image goes back, or it would go on moving a coin
            // the pool may already have rented out again. ReturnItem is not used here because it
            // erases from the list this loop is walking.
            Engine::TweenFacade::Kill(coin);
            if (ImagePool* pool = m_coinElement.Get()) pool->Return(*coin);
        }
    }
    m_createdItems.clear();
    Unsubscribe();
    UIPanel::HidePanel(hideInstance);
}

void CoinsPanel::Unsubscribe() {
    for (Engine::Subscription& subscription : m_subscribers) subscription.Dispose();
    m_subscribers.clear();
}

void CoinsPanel::OnCoinsAwait(const CoinsAwaiter& awaiter) {
    // There is room for one pending announcement. When a second arrives before the coins have gone
    // up, the first is finished without an animation by running its callback now, so its sender is
    // not left waiting.
    if (m_lastAwaiter) {
        Engine::Log::Warning("Some awaiter not cleared - mean that you not call User.Coins change. Anim not started. "
                             "Callback force cellade");
        if (m_lastAwaiter->Callback) m_lastAwaiter->Callback();
    }
    m_lastAwaiter = awaiter;
}

void CoinsPanel::OnShowCoinsChanged(double value) {
    if (Engine::Text* text = m_coinsValue.Get()) {
        char formatted[64];
        // Two decimals are always shown, so 5 reads "5.00".
        std::snprintf(formatted, sizeof formatted, "%.2f", value);
        text->SetText(formatted);
    }
}

void CoinsPanel::OnRealCoinsChanged(double value) {
    const double diff = value - m_showedCoins.Value();
    ImagePool* pool = m_coinElement.Get();
    // Coins fly only for an announced rise with a pool to rent from. A fall in the count is shown
    // at once and leaves a pending announcement in place for the next rise.
    if (!m_lastAwaiter || diff <= 0.0 || !pool) {
        m_showedCoins.SetValue(value);
        return;
    }
    const CoinsAwaiter awaiter = *m_lastAwaiter;
    // Cleared before the flights are built, so one announcement animates one rise.
    m_lastAwaiter.reset();

    // One coin per whole unit gained, at least one and at most m_maxItemsCount: with a maximum of
    // 10, a gain of 0.4 gives 1 coin and a gain of 25 gives 10. Clamping happens on the double, so
    // a huge gain cannot overflow the cast, and the inner max keeps the upper bound from dropping
    // below the lower.
    const int count = static_cast<int>(std::clamp(std::floor(diff), 1.0, static_cast<double>(std::max(1, m_maxItemsCount))));
    const double share = RoundTo2(diff / count);
    // The last coin takes up the rounding remainder so the shares add up to the gain: 10 over 3
    // coins is 3.33, 3.33 and 3.34.
    const double lastShare = share + (diff - share * count);

    Engine::Transform* target = m_targetTag.Get();
    const Engine::Vector3 from = awaiter.Tag.Get() ? awaiter.Tag->position() : transform().position();
    float stagger = 0.0f;
    for (int i = 0; i < count; ++i) {
        Engine::Image& coin = pool->Rent();
        m_createdItems.emplace_back(&coin);
        Engine::Transform& coinTransform = coin.transform();
        coinTransform.SetPosition(from);
        auto* rect = coin.gameObject().GetComponent<Engine::RectTransform>();
        const Engine::Vector2 offset = RandomInUnitCircleOfSphere() * m_explosionRadius;
        // The delay adds up from coin to coin, so they leave one after another and, with intervals
        // that are not negative, the last one made is the last to land.
        stagger += Engine::Random::Shared().Range(m_minFlyInterval, m_maxFlyInterval);
        const bool last = i == count - 1;
        const double coinShare = last ? lastShare : share;
        // The destination is fixed when the flight is built; a target that moves later is not
        // followed.
        const Engine::Vector3 to = target ? target->position() : transform().position();

        Engine::Sequence flight = Engine::TweenFacade::Sequence();
        flight.AppendInterval(0.03f);
        // The burst outwards needs a RectTransform; a coin without one just waits and flies.
        if (rect) {
            const Engine::Ref<Engine::RectTransform> held(rect);
            // Read after SetPosition, so the burst is measured from the place the coins come from.
            const Engine::Vector2 start = rect->anchoredPosition();
            flight.Append(Engine::TweenFacade::Vector(
                                  [held] {
                                      const Engine::RectTransform* r = held.Get();
                                      return r ? Engine::Vector3(r->anchoredPosition(), 0.0f) : Engine::Vector3(0.0f);
                                  },
                                  [held](Engine::Vector3 v) {
                                      if (Engine::RectTransform* r = held.Get()) r->SetAnchoredPosition(Engine::Vector2(v));
                                  },
                                  Engine::Vector3(start + offset, 0.0f), m_waitTime)
                              .SetEase(Engine::Ease::OutCirc));
        }
        flight.AppendInterval(stagger);
        flight.Append(Engine::Tweens::Move(coinTransform, to, m_flyTime).SetEase(m_animType));
        const Engine::Ref<CoinsPanel> self(this);
        const Engine::Ref<Engine::Image> heldCoin(&coin);
        // The callback holds references instead of raw pointers, so if the panel or the coin is
        // gone by then, the landing does nothing.
        flight.AppendCallback([self, heldCoin, coinShare, last, callback = awaiter.Callback] {
            CoinsPanel* panel = self.Get();
            Engine::Image* landed = heldCoin.Get();
            if (panel && landed) panel->Land(*landed, coinShare, last, callback);
        });
        // Ties the flight to its coin, which is how the Kill call in HidePanel finds it.
        flight.SetTarget(&coin);
    }
}

// The callback runs after the share is shown and the coin is back in the pool, so it sees the
// counter with the last share already added.
void CoinsPanel::Land(Engine::Image& coin, double share, bool last, std::function<void()> callback) {
    m_showedCoins.SetValue(m_showedCoins.Value() + share);
    ReturnItem(coin);
    if (last && callback) callback();
}

void CoinsPanel::ReturnItem(Engine::Image& item) {
    // The list holds only coins in flight; a landed one left in it would be returned to the pool a
    // second time by HidePanel.
    std::erase_if(m_createdItems, [&item](const Engine::Ref<Engine::Image>& held) { return held.Get() == &item; });
    if (ImagePool* pool = m_coinElement.Get()) pool->Return(item);
}

// Replays a reward of 20 and leaves the wallet where it began. On a shown panel at 100, the count
// drops straight to 80, then the announced rise flies coins from the panel's own position, as the
// tag is empty.
void CoinsPanel::TestValue() {
    m_user->SetCoinsCount(m_user->CoinsCount() - 20.0);
    OnCoinsAwait(CoinsAwaiter(20.0, Engine::Ref<Engine::Transform>(), nullptr));
    m_user->SetCoinsCount(m_user->CoinsCount() + 20.0);
}

}  // namespace Zarvo::Meta::Core

ENGINE_COMPONENT(Zarvo::Meta::Core::CoinsPanel)
