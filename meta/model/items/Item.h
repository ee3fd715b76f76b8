#pragma once

#include <optional>
#include <string>

#include "engine/core/Observable.h"
#include "meta/model/RecordFields.h"
#include "meta/model/items/IItem.h"

namespace Zarvo::Meta::Core {

// The base of every item: an id and an amount, the amount mirrored on ReactiveValue. Saved as
// IsEquipable (written, never read), Id, ReactiveValue and Value; reading Value publishes it again.
class Item : public IItem {
public:
    const Engine::ReadOnlyObservable<double>& ReactiveValue() const override { return m_reactiveValue; }
    const std::optional<std::string>& Id() const override { return m_id; }
    void SetId(std::optional<std::string> id) override { m_id = std::move(id); }
    double Value() const override { return _value; }
    // Stores the amount first, then publishes it (subscribers hear only a different amount).
    void SetValue(double value) override;

    static void DescribeFields(RecordFields<Item>& fields);

protected:
    Item() = default;

private:
    std::optional<std::string> m_id;
    Engine::Observable<double> m_reactiveValue{0.0};
    double _value = 0.0;
};

}  // namespace Zarvo::Meta::Core
