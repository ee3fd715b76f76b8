/*
 * Keeps the player's owned and equipped items in the loaded record and forwards the coin balance
 * to an observable. SetPersistence must run first: it makes sure there is a coins item, subscribes
 * to it, and only then opens the balance for reading and announces the record. Owned items are
 * looked up by exact class or by id, and the equip methods work on a separate list of shared
 * pointers, so an equipped item can be the same object as the owned one.
 */
#include "meta/model/user/User.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "meta/model/items/CoinsCurrency.h"

namespace Zarvo::Meta::Core {

User::User() = default;
User::~User() = default;

void User::SetPersistence(PersistentObject record) {
    // The former record's coins item must stop writing to the mirror before another record takes
    // its place. With the flag down as well, a record without data leaves the balance closed to
    // reads.
    m_coinsSubscriber.Dispose();
    m_hasRecord = false;
    DataModel<UserModel>::SetPersistence(std::move(record));
    if (!HasData()) return;

    std::shared_ptr<CoinsCurrency> coins = Coins();
    if (!coins) {
        AddItem(std::make_shared<CoinsCurrency>());
        coins = Coins();
    }
    m_coinsSubscriber = coins->ReactiveValue().Subscribe([this](const double& value) { m_coinsCountReactive.SetValue(value); });
    // Raised once the coins item is in place, because CoinsCount uses it without a null check, and
    // before AfterLoad and the event, so that their handlers can read the balance.
    m_hasRecord = true;
    Data().AfterLoad();
    m_recordAssigned.Invoke();
}

std::shared_ptr<CoinsCurrency> User::Coins() const { return GetItem<CoinsCurrency>(); }

double User::CoinsCount() const {
    if (!m_hasRecord) {
        throw std::logic_error(std::string(kFullTypeName) +
                               ": the coin balance was read before the wallet was loaded (load the data models first)");
    }
    return Coins()->Value();
}

void User::SetCoinsCount(double value) {
    if (!m_hasRecord) {
        throw std::logic_error(std::string(kFullTypeName) +
                               ": the coin balance was changed before the wallet was loaded (load the data models first)");
    }
    Coins()->SetValue(value);
}

std::shared_ptr<IItem> User::FindExactly(const std::type_info& type, const std::vector<std::shared_ptr<IItem>>& items) {
    for (const std::shared_ptr<IItem>& item : items) {
        // typeid of the object gives its real class, not IItem. The exact match is what makes the
        // static cast in GetItem<T> valid.
        if (item && std::type_index(typeid(*item)) == std::type_index(type)) return item;
    }
    return nullptr;
}

std::shared_ptr<IItem> User::GetItem(std::string_view itemId) const {
    for (const std::shared_ptr<IItem>& item : Data().Items) {
        // An item without an id matches no text, not even an empty one.
        if (item && item->Id() && *item->Id() == itemId) return item;
    }
    return nullptr;
}

void User::AddItem(const std::shared_ptr<IItem>& addItem) {
    if (!addItem) throw std::invalid_argument(std::string(kFullTypeName) + "::AddItem: no item given");
    std::vector<std::shared_ptr<IItem>>& items = Data().Items;
    const auto same = std::find_if(items.begin(), items.end(), [&](const std::shared_ptr<IItem>& item) {
        // Two absent ids compare equal, so an item without an id is added to the first owned item
        // that has none. With 30 held, adding 20 leaves one item of 50, and the object passed in
        // is not kept.
        return item && item->Id() == addItem->Id();
    });
    if (same == items.end()) {
        items.push_back(addItem);
        return;
    }
    (*same)->SetValue((*same)->Value() + addItem->Value());
}

void User::DecreaseItem(const std::shared_ptr<IItem>& addItem) {
    if (!addItem) throw std::invalid_argument(std::string(kFullTypeName) + "::DecreaseItem: no item given");
    for (const std::shared_ptr<IItem>& item : Data().Items) {
        // Stricter than AddItem, which goes by id alone: here the class must match too.
        if (item && std::type_index(typeid(*item)) == std::type_index(typeid(*addItem)) && item->Id() == addItem->Id()) {
            item->SetValue(item->Value() - addItem->Value());
            return;
        }
    }
}

std::shared_ptr<IItem> User::GetEquippedItem(const std::type_info& type) const { return FindExactly(type, Data().EquippedItems); }

void User::UnequipItem(const std::shared_ptr<IItem>& item) {
    if (!item) return;
    std::vector<std::shared_ptr<IItem>>& equipped = Data().EquippedItems;
    std::erase_if(equipped, [&](const std::shared_ptr<IItem>& entry) { return entry && entry->Id() == item->Id(); });
}

void User::UnequipItem(std::string_view itemId) {
    std::erase_if(Data().EquippedItems,
                  [&](const std::shared_ptr<IItem>& entry) { return entry && entry->Id() && *entry->Id() == itemId; });
}

void User::EquipItem(const std::shared_ptr<IItem>& item, bool unequipSameType) {
    if (!item) return;
    // The lookup gives the first equipped item of the class, and the entries sharing its id are
    // removed. When none is equipped, the null result makes UnequipItem return at once.
    if (unequipSameType) UnequipItem(GetEquippedItem(typeid(*item)));
    Data().EquippedItems.push_back(item);
}

void User::EquipItem(std::string_view itemId, bool unequipSameType) {
    // all_of is true for an empty range, so an empty id counts as blank. The cast is needed
    // because isspace is undefined for negative char values.
    const bool blank = std::all_of(itemId.begin(), itemId.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
    if (blank) return;
    // An unknown id gives null here, which the other overload ignores before it unequips anything.
    EquipItem(GetItem(itemId), unequipSameType);
}

}  // namespace Zarvo::Meta::Core
