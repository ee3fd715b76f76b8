#pragma once

#include "meta/model/items/AbstractCurrency.h"

namespace Zarvo::Meta::Core {

// The hard currency. Nothing pays it out yet, but saved wallets may hold it, so its tag
// ("Model.Item.Currency.CrystalsCurrency, zarvo-meta") must read.
class CrystalsCurrency : public AbstractCurrency {
public:
    CrystalsCurrency() { SetValue(0.0); }

    static void DescribeFields(RecordFields<CrystalsCurrency>& fields) { fields.Base<Item>(); }
};

}  // namespace Zarvo::Meta::Core
