/*
 * Checks the wallet from a caller's side, with preferences held in memory. The fixture binds the
 * storage services, and LoadUser injects a new User from them and loads it. The preferences last
 * for one test, so a second LoadUser in the same test plays the next launch and reads what the
 * first one left. The tests then follow the item list, where amounts are merged or taken away by
 * id and class, and the data record with its equipped items and timed bonus. Where a change has to
 * survive a relaunch, the test calls Save before loading again.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/di/DiContainer.h"
#include "engine/prefs/MemoryPrefs.h"
#include "meta/model/IStorage.h"
#include "meta/model/LoadDataCommand.h"
#include "meta/model/SaveDataCommand.h"
#include "meta/model/Storage.h"
#include "meta/model/items/CoinsCurrency.h"
#include "meta/model/items/CrystalsCurrency.h"
#include "meta/model/user/User.h"
#include "support/EngineFixture.h"

namespace {

using Zarvo::Meta::Core::AbstractCurrency;
using Zarvo::Meta::Core::CoinsCurrency;
using Zarvo::Meta::Core::CrystalsCurrency;
using Zarvo::Meta::Core::IItem;
using Zarvo::Meta::Core::IStorage;
using Zarvo::Meta::Core::Item;
using Zarvo::Meta::Core::LoadDataCommand;
using Zarvo::Meta::Core::SaveDataCommand;
using Zarvo::Meta::Core::Storage;
using Zarvo::Meta::Core::User;
using Zarvo::Meta::Core::UtcDateTime;

// Spelled out rather than taken from User, so that a change to the key the record is stored under
// fails here instead of silently losing existing saves.
constexpr const char* kKey = "Zarvo.Meta.Core.Model.User.User";

// What a first launch stores: the record as constructed, before the coins item is added in memory.
constexpr const char* kFirstLaunchText =
    "{\n"
    "  \"Items\": [],\n"
    "  \"EquippedItems\": [],\n"
    "  \"FailsCount\": 0,\n"
    "  \"CurrentTimeBonus\": {\n"
    "    \"AddPercentes\": 0.0,\n"
    "    \"EndTime\": 0\n"
    "  },\n"
    "  \"IsBonusTimeActive\": {\n"
    "    \"Value\": false,\n"
    "    \"HasValue\": true\n"
    "  },\n"
    "  \"PlayTime\": 0.0,\n"
    "  \"FirstBonusTimeReceived\": false,\n"
    "  \"SoundEnabled\": true,\n"
    "  \"VibrationEnabled\": true\n"
    "}";

// An item that can be equipped, for the equip operations (the game itself has only currencies).
class Hat : public Item {
public:
    explicit Hat(std::string id) { SetId(std::move(id)); }
    bool IsEquipable() const override { return true; }
};

// Adds nothing to Hat but a type of its own. That is enough to tell an exact class match from one
// that would also accept subclasses.
class Cap : public Hat {
public:
    using Hat::Hat;
};

// Preferences and the storage services a boot binds for the data models, and a wallet loaded from them.
class WalletTest : public Tests::EngineFixture {
protected:
    // These bindings have to be in place before LoadUser, because the injected User does its
    // loading and saving through them.
    WalletTest() {
        container.BindInstance<Engine::IPrefs>(prefs);
        container.Bind<IStorage>().To<Storage>().AsSingle();
        container.BindFactory<SaveDataCommand, SaveDataCommand::Factory>();
        container.BindFactory<LoadDataCommand, LoadDataCommand::Factory>();
    }

    // Injection comes before Load, which needs the storage services. The load is expected to
    // complete within the call, so callers can use the data at once without running frames.
    std::shared_ptr<User> LoadUser() {
        auto user = std::make_shared<User>();
        container.Inject(*user);
        EXPECT_TRUE(user->Load()->IsCompleted());
        return user;
    }

    // Bound by reference, which is why a test can read back what the storage wrote. It is declared
    // before the container and therefore destroyed after it.
    Engine::MemoryPrefs prefs;
    Engine::DiContainer container{"wallet test"};
};

TEST_F(WalletTest, FirstLaunchStoresTheDefaultRecordThenHoldsCoinsAtZeroInMemory) {
    const std::shared_ptr<User> user = LoadUser();
    EXPECT_TRUE(user->JustCreate());
    // The whole text is compared, so a change to field order, indentation or a default value fails
    // here.
    EXPECT_EQ(prefs.GetString(kKey), kFirstLaunchText);
    ASSERT_EQ(user->Data().Items.size(), 1u);
    EXPECT_NE(user->GetItem<CoinsCurrency>(), nullptr);
    EXPECT_EQ(user->CoinsCount(), 0.0);
    EXPECT_EQ(user->CoinsCountReactive().Value(), 0.0);
    // The unset id matches the stored text, which has no Id field at all.
    EXPECT_FALSE(user->Data().Id.has_value());
}

// The first user lives in an inner block and is gone before the second load, so the 250 can have
// come back through the preferences alone.
TEST_F(WalletTest, SavedCoinsComeBackOnTheNextLaunchWithTheirTypeTag) {
    {
        const std::shared_ptr<User> user = LoadUser();
        user->SetCoinsCount(250.0);
        user->Save();
    }
    const std::string stored = prefs.GetString(kKey);
    // The fragment includes line breaks and indentation. It therefore pins the order as well as
    // the values: the type tag first, then IsEquipable, Id and the observable amount.
    EXPECT_NE(stored.find("\"$type\": \"Model.Item.Currency.CoinsCurrency, zarvo-meta\",\n      \"IsEquipable\": false,\n"
                          "      \"Id\": \"Coins\",\n      \"ReactiveValue\": {\n        \"Value\": 250.0,"),
              std::string::npos)
        << stored;

    const std::shared_ptr<User> again = LoadUser();
    EXPECT_FALSE(again->JustCreate());
    EXPECT_EQ(again->CoinsCount(), 250.0);
    // The plain amount and the observable one are separate reads, and both must be restored.
    EXPECT_EQ(again->CoinsCountReactive().Value(), 250.0);
    EXPECT_EQ(again->Data().Items.size(), 1u) << "the stored coins item is used, not a second one";
}

TEST_F(WalletTest, TheBalanceFollowsTheCoinsItemAndCannotBeReadBeforeTheLoad) {
    // Neither injected nor loaded, so there is no coins item to ask. Reading and setting both
    // throw instead of passing off a missing balance as zero.
    User unloaded;
    EXPECT_THROW(unloaded.CoinsCount(), std::logic_error);
    EXPECT_THROW(unloaded.SetCoinsCount(1.0), std::logic_error);

    const std::shared_ptr<User> user = LoadUser();
    std::vector<double> heard;
    // Subscribing calls the listener at once with the current balance, which accounts for the
    // leading 0.0 in the expected list.
    Engine::Subscription subscription = user->CoinsCountReactive().Subscribe([&](const double& value) { heard.push_back(value); });
    // Set on the item itself, not through the user, to show that the user's observable follows the
    // item.
    user->GetItem<CoinsCurrency>()->SetValue(12.5);
    user->AddItem(std::make_shared<CoinsCurrency>());  // adds 0: no change to hear
    EXPECT_EQ(heard, (std::vector<double>{0.0, 12.5}));
}

TEST_F(WalletTest, AddingMatchesByIdWhateverTheClassAndKeepsNewItemsThemselves) {
    const std::shared_ptr<User> user = LoadUser();
    user->SetCoinsCount(10.0);

    auto five = std::make_shared<CoinsCurrency>();
    five->SetValue(5.0);
    // The id matches the held coins, so the amount is merged into them: 10 + 5 = 15.
    user->AddItem(five);
    EXPECT_EQ(user->CoinsCount(), 15.0);
    EXPECT_NE(user->GetItem<CoinsCurrency>(), five) << "the passed object is not stored";

    auto crystals = std::make_shared<CrystalsCurrency>();
    crystals->SetId(std::string("Crystals"));
    crystals->SetValue(3.0);
    user->AddItem(crystals);
    EXPECT_EQ(user->GetItem("Crystals"), crystals) << "a new id appends that very object";

    auto hatNamedCoins = std::make_shared<Hat>("Coins");
    hatNamedCoins->SetValue(2.0);
    // A Hat with the coins' id is merged like any other amount, 15 + 2 = 17, and the Hat itself
    // never enters the list.
    user->AddItem(hatNamedCoins);
    EXPECT_EQ(user->CoinsCount(), 17.0) << "the id decides, not the class";
    EXPECT_EQ(user->GetItem<Hat>(), nullptr);
}

TEST_F(WalletTest, DecreasingNeedsTheExactClassAndIdAndMayGoNegative) {
    const std::shared_ptr<User> user = LoadUser();
    user->SetCoinsCount(10.0);

    auto thirty = std::make_shared<CoinsCurrency>();
    thirty->SetValue(30.0);
    // There is no floor at zero: 10 - 30 leaves -20.
    user->DecreaseItem(thirty);
    EXPECT_EQ(user->CoinsCount(), -20.0);

    auto unknown = std::make_shared<CoinsCurrency>();
    unknown->SetId(std::string("Gems"));
    unknown->SetValue(5.0);
    // Right class but unknown id, and below it the right id with another class. Each is ignored
    // without an error, so the balance stays at -20 and does not drop by 5.
    user->DecreaseItem(unknown);
    auto sameIdOtherClass = std::make_shared<Hat>("Coins");
    sameIdOtherClass->SetValue(5.0);
    user->DecreaseItem(sameIdOtherClass);
    EXPECT_EQ(user->CoinsCount(), -20.0);
}

TEST_F(WalletTest, LookupsByClassAreExact) {
    const std::shared_ptr<User> user = LoadUser();
    user->AddItem(std::make_shared<Hat>("red"));
    // The Cap sits between two Hats. A lookup that accepted subclasses would find three Hats and
    // have blue at index 1, where green is expected.
    user->AddItem(std::make_shared<Cap>("blue"));
    user->AddItem(std::make_shared<Hat>("green"));

    EXPECT_EQ(user->GetItem<AbstractCurrency>(), nullptr) << "coins are a subclass, not an AbstractCurrency";
    ASSERT_EQ(user->GetItems<Hat>().size(), 2u);
    EXPECT_EQ(user->GetItems<Hat>()[1]->Id(), "green");
    EXPECT_EQ(user->GetItem<Cap>()->Id(), "blue");
    EXPECT_EQ(user->GetItem("nothing"), nullptr);
}

TEST_F(WalletTest, EquippingReplacesTheSameClassOnlyWhenAskedAndUnequipRemovesEveryEntry) {
    const std::shared_ptr<User> user = LoadUser();
    auto red = std::make_shared<Hat>("red");
    auto green = std::make_shared<Hat>("green");
    auto blue = std::make_shared<Cap>("blue");
    // The pointers are converted to one type by hand because a braced list in a loop needs its
    // elements to agree.
    for (const auto& item : {std::shared_ptr<IItem>(red), std::shared_ptr<IItem>(green), std::shared_ptr<IItem>(blue)}) {
        user->AddItem(item);
    }
    // A reference to the live list, so the later size checks see each equip and unequip.
    auto& equipped = user->Data().EquippedItems;

    user->EquipItem(red, true);
    user->EquipItem(blue, true);
    // Equipping by id finds the owned item and equips that same object, as the pointer comparison
    // below shows.
    user->EquipItem("green", true);
    ASSERT_EQ(equipped.size(), 2u) << "green replaced red (same class), the cap stayed";
    EXPECT_EQ(user->GetEquippedItem(typeid(Hat)), green);
    EXPECT_EQ(user->GetEquippedItem(typeid(Cap)), blue);

    // Without the replace flag nothing is removed first, not even the same object, so the two
    // entries become three.
    user->EquipItem(green, false);
    EXPECT_EQ(equipped.size(), 3u) << "equipped twice, listed twice";
    user->UnequipItem("green");
    ASSERT_EQ(equipped.size(), 1u);
    EXPECT_EQ(equipped.front(), blue);

    // Blank ids, unknown ids and null items are ignored: no exception, and the blue cap stays
    // equipped.
    user->EquipItem("   ", true);
    user->EquipItem("unknown", true);
    user->EquipItem(std::shared_ptr<IItem>(), true);
    user->UnequipItem(std::shared_ptr<IItem>());
    EXPECT_EQ(equipped.size(), 1u);
}

// The bonus follows a clock the test moves; the refresh timer runs on the engine's frames.
TEST_F(WalletTest, ABonusRunsOutWithinASecondOfItsEndAndStopsItsTimer) {
    const std::shared_ptr<User> user = LoadUser();
    UtcDateTime now = Zarvo::Meta::Core::UtcDateTimeText::Now();
    auto& model = user->Data();
    // The clock is captured by reference, so adding to now later moves the model's time without
    // waiting.
    model.SetClock([&now] { return now; });

    EXPECT_EQ(model.GetBonusMultiplier(), 0.0f) << "no bonus: zero, not one";
    // The first argument is a total percentage: 150 stores 50 added percent and gives a multiplier
    // of 1.5. For a base of 10 the bonus part is then 5 and the total 15.
    model.SetBonusTime(150.0f, 60.0f);
    EXPECT_TRUE(model.FirstBonusTimeReceived);
    EXPECT_FLOAT_EQ(model.CurrentTimeBonus().AddPercentes, 50.0f);
    EXPECT_FLOAT_EQ(model.GetBonusMultiplier(), 1.5f);
    EXPECT_FLOAT_EQ(model.GetBonusTime(10.0f), 5.0f);
    EXPECT_FLOAT_EQ(model.GetTotalBonusTime(10.0f), 15.0f);
    EXPECT_EQ(model.GetBonusTimeLeft(), std::chrono::seconds(60));
    EXPECT_TRUE(model.IsBonusTimeActive().Value());
    EXPECT_TRUE(model.IsBonusWaiterRunning());

    // Long enough for the refresh timer to fire, yet the test clock has not moved, so the bonus
    // must survive the refresh.
    Frames(90);
    EXPECT_TRUE(model.IsBonusTimeActive().Value()) << "still 60 s on the clock";

    // Lands exactly on the end, which already counts as run out. The frames that follow let the
    // timer notice it, clear the flag and stop.
    now += std::chrono::seconds(60);
    Frames(65);  // a little over the 1-second period
    EXPECT_FALSE(model.IsBonusTimeActive().Value());
    EXPECT_FALSE(model.IsBonusWaiterRunning());
    EXPECT_EQ(model.GetBonusMultiplier(), 0.0f);
    EXPECT_EQ(model.GetBonusTime(10.0f), 0.0f);
    EXPECT_EQ(model.GetBonusTimeLeft(), std::chrono::nanoseconds::zero());
}

TEST_F(WalletTest, ASavedRunningBonusIsActiveAgainAfterTheLoad) {
    {
        const std::shared_ptr<User> user = LoadUser();
        // An hour on the real clock, since this test sets none, so the bonus cannot run out
        // between the two loads. The 200 percent comes back as a multiplier of 2.
        user->Data().SetBonusTime(200.0f, 3600.0f);
        user->Save();
    }
    const std::shared_ptr<User> again = LoadUser();
    EXPECT_TRUE(again->Data().IsBonusTimeActive().Value());
    EXPECT_TRUE(again->Data().IsBonusWaiterRunning());
    EXPECT_FLOAT_EQ(again->Data().GetBonusMultiplier(), 2.0f);
}

}  // namespace
