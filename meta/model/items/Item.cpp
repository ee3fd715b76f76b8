/*
 * Keeps an item's stored amount and its published copy in step, and lists the fields it is saved
 * with.
 */
#include "meta/model/items/Item.h"

namespace Zarvo::Meta::Core {

void Item::SetValue(double value) {
    // Set before publishing, so a subscriber that calls Value() reads the new amount.
    _value = value;
    m_reactiveValue.SetValue(value);
}

void Item::DescribeFields(RecordFields<Item>& fields) {
    fields.ReadOnly("IsEquipable", &Item::IsEquipable)
        .Field("Id", &Item::m_id)
        .Field("ReactiveValue", &Item::m_reactiveValue)
        .Property("Value", &Item::Value, &Item::SetValue);
}

}  // namespace Zarvo::Meta::Core
