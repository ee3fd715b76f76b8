/*
 * Follows coins from the user's wallet to the counter on the panel. An announcement fired on the
 * signal bus waits in the panel until the wallet rises; the rise is then split among flying coins,
 * and the counter grows as they land. Changes without an announcement, and falls, reach the
 * counter at once. The fixture wires a loaded user, a small scene and a shown panel together, and
 * the tests advance frames by hand. The last test covers a separate spawner that has nowhere to
 * send its items.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/LogCapture.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/prefs/MemoryPrefs.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/assets/ImagePool.h"
#include "meta/model/IStorage.h"
#include "meta/model/LoadDataCommand.h"
#include "meta/model/SaveDataCommand.h"
#include "meta/model/Storage.h"
#include "meta/model/coins/CoinsAwaiter.h"
#include "meta/model/coins/CoinsPanel.h"
#include "meta/model/coins/FlyItemsSpawner.h"
#include "meta/model/user/User.h"
#include "support/EngineFixture.h"

namespace {

namespace Core = Zarvo::Meta::Core;
using Engine::LogCapture;
using Engine::LogLevel;

// A coins panel over a loaded wallet: the counter text, a target and a pool of coin images, shown.
class CoinsPanelTest : public Tests::EngineFixture {
protected:
    // The order matters: the services are bound before the user is injected and loaded, and the
    // user is bound before the panel is injected. The panel's fields are set by hand, ahead of the
    // injection and of ShowPanel.
    CoinsPanelTest() {
        container.BindInstance<Engine::IPrefs>(prefs);
        container.Bind<Core::IStorage>().To<Core::Storage>().AsSingle();
        container.BindFactory<Core::SaveDataCommand, Core::SaveDataCommand::Factory>();
        container.BindFactory<Core::LoadDataCommand, Core::LoadDataCommand::Factory>();
        Engine::SignalBus::Install(container).DeclareSignal<Core::CoinsAwaiter>();
        user = std::make_shared<Core::User>();
        container.Inject(*user);
        user->Load();
        container.BindInstance(user);

        Engine::GameObject& root = Create("CoinsPanel");
        root.AddComponent<Engine::RectTransform>();
        Engine::GameObject& value = Create("Value", &root);
        value.AddComponent<Engine::RectTransform>();
        Engine::GameObject& target = Create("Target", &root);
        target.AddComponent<Engine::RectTransform>().SetAnchoredPosition(Engine::Vector2(300.0f, 500.0f));
        Engine::GameObject& coins = Create("Coins", &root);
        coins.AddComponent<Engine::RectTransform>();
        Engine::GameObject& proto = Create("Coin", &coins);
        proto.AddComponent<Engine::RectTransform>();
        auto& protoImage = proto.AddComponent<Engine::Image>();
        // The template is switched off so that it does not count as a visible coin of its own.
        proto.SetActive(false);
        auto& pool = coins.AddComponent<Core::ImagePool>();
        pool.SetProto(protoImage);

        panel = &root.AddComponent<Core::CoinsPanel>();
        panel->m_coinsValue = Engine::Ref<Engine::Text>(&value.AddComponent<Engine::Text>());
        panel->m_targetTag = Engine::Ref<Engine::Transform>(&target.transform());
        panel->m_coinElement = Engine::Ref<Core::ImagePool>(&pool);
        container.Inject(*panel);
        // A hidden panel does not listen for announcements, so the tests need it shown first.
        panel->ShowPanel(true);
        signals = container.Resolve<Engine::SignalBus>();
    }

    // Has to be called before the wallet changes, since a rise with no announcement waiting goes
    // straight to the counter. The transform reference is left empty, so no starting place is
    // named for the coins.
    void Announce(double coins, std::function<void()> callback = nullptr) {
        signals->Fire(Core::CoinsAwaiter(coins, Engine::Ref<Engine::Transform>(), std::move(callback)));
    }
    // Frames until every coin has landed (the burst, the stagger and the flight take under 2 s).
    void RunFlights() {
        // The limit of 240 frames keeps a coin that never lands from hanging the run; the checks
        // after the call fail instead.
        for (int i = 0; i < 240 && panel->CoinsInFlight() > 0; ++i) Frames(1);
    }

    // Declared before the container, which is given a reference to it, so it is destroyed after
    // the container.
    Engine::MemoryPrefs prefs;
    Engine::DiContainer container{"coins panel test"};
    std::shared_ptr<Core::User> user;
    std::shared_ptr<Engine::SignalBus> signals;
    // Not owned here: the panel belongs to the root game object.
    Core::CoinsPanel* panel = nullptr;
};

TEST_F(CoinsPanelTest, AnAnnouncedRiseFliesInTenCoinsAndCountsUpAsTheyLand) {
    user->SetCoinsCount(5.0);
    EXPECT_EQ(panel->ShowedCoins().Value(), 5.0) << "unannounced: at once";
    EXPECT_EQ(panel->m_coinsValue->text(), "5.00");

    int called = 0;
    // The rise of 20 is shared by ten coins, 20 / 10 = 2 each, so the counter goes 5, 7, 9 and on
    // up to 25. The callback belongs to the whole announcement and runs once, not once per coin.
    Announce(20.0, [&] { ++called; });
    user->SetCoinsCount(25.0);
    EXPECT_EQ(panel->CoinsInFlight(), 10u);
    EXPECT_EQ(panel->ShowedCoins().Value(), 5.0) << "nothing landed yet";
    // The rise has used up the announcement, even though its coins are still in the air.
    EXPECT_FALSE(panel->HasPendingAwaiter());

    std::vector<double> shown;
    // Subscribing reports the current value at once, so shown[0] is 5 and the first landing is
    // shown[1].
    Engine::Subscription watch = panel->ShowedCoins().Subscribe([&](const double& value) { shown.push_back(value); });
    RunFlights();
    EXPECT_EQ(panel->CoinsInFlight(), 0u);
    EXPECT_DOUBLE_EQ(panel->ShowedCoins().Value(), 25.0);
    EXPECT_EQ(called, 1);
    ASSERT_EQ(shown.size(), 11u) << "the current value, then one step per coin";
    EXPECT_DOUBLE_EQ(shown[1], 7.0) << "each coin is worth 2";
    EXPECT_EQ(panel->m_coinsValue->text(), "25.00");
}

TEST_F(CoinsPanelTest, SharesAddUpToTheRiseWhenItDoesNotDivideEvenly) {
    // A rise of 2.5 sends two coins, not ten, and what they carry together must still come to 2.5
    // with nothing lost in the split.
    Announce(2.5);
    user->SetCoinsCount(2.5);
    EXPECT_EQ(panel->CoinsInFlight(), 2u);
    RunFlights();
    EXPECT_DOUBLE_EQ(panel->ShowedCoins().Value(), 2.5);
}

TEST_F(CoinsPanelTest, AFallJumpsAndLeavesTheAnnouncementPending) {
    user->SetCoinsCount(10.0);
    Announce(5.0);
    // The wallet goes from 10 to 4, so there is nothing to fly. The announcement stays for a later
    // rise.
    user->SetCoinsCount(4.0);
    EXPECT_EQ(panel->ShowedCoins().Value(), 4.0);
    EXPECT_TRUE(panel->HasPendingAwaiter());
    EXPECT_EQ(panel->CoinsInFlight(), 0u);
}

TEST_F(CoinsPanelTest, ASecondAnnouncementResolvesTheFirstWithAWarning) {
    int first = 0;
    LogCapture log;
    // The wallet does not move in this test. The first callback runs because its announcement is
    // pushed out by the second, so whoever waits on it is not left hanging.
    Announce(5.0, [&] { ++first; });
    Announce(7.0);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(panel->HasPendingAwaiter());
}

TEST_F(CoinsPanelTest, AHiddenPanelHearsNothingAndReturnsItsCoins) {
    Announce(20.0);
    user->SetCoinsCount(20.0);
    ASSERT_EQ(panel->CoinsInFlight(), 10u);
    // Hiding in mid-flight takes all ten coins out of the air without waiting for them to land.
    panel->HidePanel(true);
    EXPECT_EQ(panel->CoinsInFlight(), 0u);
    EXPECT_EQ(panel->m_coinElement->Count(), 10u) << "every coin went back to the pool";
    Announce(3.0);
    EXPECT_FALSE(panel->HasPendingAwaiter()) << "not listening while hidden";
}

// A spawner with nothing to fly to ends at once, instead of reporting a play that never finishes.
TEST_F(CoinsPanelTest, AFlyItemsSpawnerWithoutAProjectableFinishEndsAtOnce) {
    auto& spawner = Create("Spawner").AddComponent<Core::FlyItemsSpawner>();
    // Five items are asked for, so the zero items alive at the end come from the missing finish
    // and not from an empty request.
    spawner.m_SpawnItemsCount = 5;
    int first = 0;
    int last = 0;
    LogCapture log;
    // No frame runs after Play, so both callbacks must have been called before it returned.
    spawner.Play([&] { ++first; }, [&] { ++last; });
    EXPECT_FALSE(spawner.IsPlaying());
    EXPECT_EQ(first, 1);
    EXPECT_EQ(last, 1);
    EXPECT_EQ(spawner.ItemsAlive(), 0u);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
}

}  // namespace
