#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Observable.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "engine/tween/Ease.h"
#include "meta/model/coins/CoinsAwaiter.h"
#include "meta/ui/UIPanel.h"

namespace Engine {
class Image;
class SignalBus;
class Text;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Zarvo::Meta::Core {

class ImagePool;
class User;

// The HUD's coin counter. It shows the wallet's balance; a rise announced beforehand with a
// CoinsAwaiter bursts up to m_maxItemsCount coin images out of the announcement's Tag and flies them
// into m_targetTag, the number counting up as each lands. Any other change shows at once.
// It listens only while shown.
class CoinsPanel : public UIPanel {
public:
    static void Reflect(Engine::TypeBuilder<CoinsPanel>& builder);

    void Inject(Engine::DiContainer& container) override;
    void ShowPanel(bool showInstance) override;
    void HidePanel(bool hideInstance) override;

    void OnCoinsAwait(const CoinsAwaiter& awaiter);
    void OnRealCoinsChanged(double value);
    void OnShowCoinsChanged(double value);
    void ReturnItem(Engine::Image& item);
    // A manual check from the debug tools: 20 coins off, announced, and back on, so 20 coins fly.
    void TestValue();

    const Engine::ReadOnlyObservable<double>& ShowedCoins() const { return m_showedCoins; }
    bool HasPendingAwaiter() const { return m_lastAwaiter.has_value(); }
    std::size_t CoinsInFlight() const { return m_createdItems.size(); }

    Engine::Ref<Engine::Text> m_coinsValue;
    Engine::Ref<Engine::Transform> m_targetTag;
    Engine::Ref<ImagePool> m_coinElement;
    int m_maxItemsCount = 10;
    float m_waitTime = 0.4f;
    Engine::Vector2 m_explosionRadius{150.0f, 150.0f};
    float m_flyTime = 1.1f;
    Engine::Ease m_animType = Engine::Ease::OutSine;
    float m_minFlyInterval = 0.05f;
    float m_maxFlyInterval = 0.08f;

private:
    void Land(Engine::Image& coin, double share, bool last, std::function<void()> callback);
    void Unsubscribe();

    std::shared_ptr<User> m_user;
    std::shared_ptr<Engine::SignalBus> m_signals;
    Engine::Observable<double> m_showedCoins{0.0};
    std::optional<CoinsAwaiter> m_lastAwaiter;
    std::vector<Engine::Subscription> m_subscribers;
    std::vector<Engine::Ref<Engine::Image>> m_createdItems;
};

}  // namespace Zarvo::Meta::Core
