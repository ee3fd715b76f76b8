#pragma once

#include "meta/model/items/Item.h"

namespace Zarvo::Meta::Core {

// A currency: counted, never equipped.
class AbstractCurrency : public Item {
public:
    bool IsEquipable() const final { return false; }

protected:
    AbstractCurrency() = default;
};

}  // namespace Zarvo::Meta::Core
