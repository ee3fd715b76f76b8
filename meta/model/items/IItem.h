#pragma once

#include <optional>
#include <string>

#include "engine/core/Observable.h"

namespace Zarvo::Meta::Core {

// Something the player owns in some amount: a currency, or an item that can be equipped. Its amount is
// published on ReactiveValue so counters can follow it.
class IItem {
public:
    virtual ~IItem() = default;

    virtual const Engine::ReadOnlyObservable<double>& ReactiveValue() const = 0;
    // Null for an item that was never given an id (a crystals currency).
    virtual const std::optional<std::string>& Id() const = 0;
    virtual void SetId(std::optional<std::string> id) = 0;
    virtual double Value() const = 0;
    virtual void SetValue(double value) = 0;
    virtual bool IsEquipable() const = 0;
};

}  // namespace Zarvo::Meta::Core
