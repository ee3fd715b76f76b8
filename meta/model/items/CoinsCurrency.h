#pragma once

#include "meta/model/items/AbstractCurrency.h"

namespace Zarvo::Meta::Core {

// The soft currency every level pays out. Its id is "Coins"; saved with the tag
// "Model.Item.Currency.CoinsCurrency, zarvo-meta".
class CoinsCurrency : public AbstractCurrency {
public:
    static constexpr const char* kId = "Coins";

    CoinsCurrency();

    static void DescribeFields(RecordFields<CoinsCurrency>& fields) { fields.Base<Item>(); }
};

}  // namespace Zarvo::Meta::Core
