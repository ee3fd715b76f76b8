#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Observable.h"
#include "engine/core/Subscription.h"
#include "meta/model/DataModel.h"
#include "meta/model/user/UserModel.h"

namespace Zarvo::Meta::Core {

class CoinsCurrency;

// The player's wallet, stored under "Zarvo.Meta.Core.Model.User.User". Every record it is given gains a
// coins item if it has none, and the coin balance is mirrored on CoinsCountReactive for counters.
// Changes are kept in memory until someone calls Save().
//
// The wallet works on a record that went through SetPersistence (the boot's load does that); CoinsCount
// before it throws std::logic_error instead of reading a missing coins item.
class User : public DataModel<UserModel> {
public:
    static constexpr const char* kFullTypeName = "Zarvo.Meta.Core.Model.User.User";

    User();
    ~User() override;

    std::string FullTypeName() const override { return kFullTypeName; }
    void SetPersistence(PersistentObject record) override;

    double CoinsCount() const;
    void SetCoinsCount(double value);
    const Engine::ReadOnlyObservable<double>& CoinsCountReactive() const { return m_coinsCountReactive; }
    // Raised after a record was assigned (the boot's load, a reset), for readers of its settings.
    Engine::Event<>& RecordAssigned() { return m_recordAssigned; }

    // The first item of exactly class T (a subclass does not count), or null.
    template <class T>
    std::shared_ptr<T> GetItem() const {
        return std::static_pointer_cast<T>(FindExactly(typeid(T), Data().Items));
    }
    // The first item with this id (exact comparison), or null.
    std::shared_ptr<IItem> GetItem(std::string_view itemId) const;
    // Every item of exactly class T, in list order.
    template <class T>
    std::vector<std::shared_ptr<T>> GetItems() const {
        std::vector<std::shared_ptr<T>> found;
        for (const std::shared_ptr<IItem>& item : Data().Items) {
            if (item && std::type_index(typeid(*item)) == std::type_index(typeid(T))) {
                found.push_back(std::static_pointer_cast<T>(item));
            }
        }
        return found;
    }

    // Adds the amount to the item with the same id, whatever its class; keeps `addItem` itself only when
    // no item has its id.
    void AddItem(const std::shared_ptr<IItem>& addItem);
    // Takes the amount off the item of exactly the same class and id (amounts may go negative); nothing
    // when there is none.
    void DecreaseItem(const std::shared_ptr<IItem>& addItem);

    // The first equipped item of exactly this class, or null.
    std::shared_ptr<IItem> GetEquippedItem(const std::type_info& type) const;
    void UnequipItem(const std::shared_ptr<IItem>& item);
    // Removes every equipped entry with this id.
    void UnequipItem(std::string_view itemId);
    // Appends `item` to the equipped ones (again, when it is there already); with `unequipSameType`,
    // the equipped item of exactly its class goes first.
    void EquipItem(const std::shared_ptr<IItem>& item, bool unequipSameType);
    // Equips the owned item with this id; nothing for a blank or unknown id.
    void EquipItem(std::string_view itemId, bool unequipSameType);

private:
    static std::shared_ptr<IItem> FindExactly(const std::type_info& type, const std::vector<std::shared_ptr<IItem>>& items);
    std::shared_ptr<CoinsCurrency> Coins() const;

    Engine::Observable<double> m_coinsCountReactive{0.0};
    Engine::Event<> m_recordAssigned;
    Engine::Subscription m_coinsSubscriber;
    bool m_hasRecord = false;
};

}  // namespace Zarvo::Meta::Core
