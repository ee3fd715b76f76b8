#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Observable.h"
#include "meta/model/RecordFields.h"
#include "meta/model/UtcDateTime.h"

// Records shaped like the game's saved ones (a list of polymorphic items with observable amounts, a
// nested record, an optional id, an instant), for the save-format tests.
namespace SaveTests {

using Zarvo::Meta::Core::RecordFields;
using Zarvo::Meta::Core::UtcDateTime;
using Zarvo::Meta::Core::UtcDateTimeText;

class Piece {
public:
    virtual ~Piece() = default;
    virtual bool IsEquipable() const = 0;

    std::optional<std::string> Id;
    Engine::Observable<double> ReactiveValue{0.0};

    double Value() const { return m_value; }
    void SetValue(double value) {
        m_value = value;
        ReactiveValue.SetValue(value);
    }

    static void DescribeFields(RecordFields<Piece>& fields) {
        fields.ReadOnly("IsEquipable", &Piece::IsEquipable)
            .Field("Id", &Piece::Id)
            .Field("ReactiveValue", &Piece::ReactiveValue)
            .Property("Value", &Piece::Value, &Piece::SetValue);
    }

private:
    double m_value = 0.0;
};

class Coin : public Piece {
public:
    Coin() { Id = "Coins"; }
    bool IsEquipable() const override { return false; }
    static void DescribeFields(RecordFields<Coin>& fields) { fields.Base<Piece>(); }
};

class Hat : public Piece {
public:
    bool IsEquipable() const override { return true; }
    int Size = 1;
    static void DescribeFields(RecordFields<Hat>& fields) { fields.Base<Piece>().Field("Size", &Hat::Size); }
};

// Has a save form but no tag, so it cannot be written where a Piece is declared.
class Untagged : public Piece {
public:
    bool IsEquipable() const override { return false; }
    static void DescribeFields(RecordFields<Untagged>& fields) { fields.Base<Piece>(); }
};

struct Bonus {
    float AddPercentes = 0.0f;
    std::int64_t EndTime = 0;
    static void DescribeFields(RecordFields<Bonus>& fields) {
        fields.Field("AddPercentes", &Bonus::AddPercentes).Field("EndTime", &Bonus::EndTime);
    }
};

class Pouch {
public:
    std::vector<std::shared_ptr<Piece>> Pieces;
    int Count = 0;
    float Weight = 0.0f;
    Engine::Observable<bool> Open{false};
    std::optional<std::string> Owner;
    UtcDateTime Since = UtcDateTimeText::MinValue();
    bool Sealed = true;

    const Bonus& CurrentBonus() const { return m_bonus; }
    Bonus& CurrentBonus() { return m_bonus; }

    static void DescribeFields(RecordFields<Pouch>& fields) {
        fields.Field("Pieces", &Pouch::Pieces)
            .Field("Count", &Pouch::Count)
            .Field("CurrentBonus", &Pouch::m_bonus)
            .Field("Weight", &Pouch::Weight)
            .Field("Open", &Pouch::Open)
            .Field("Owner", &Pouch::Owner)
            .Field("Since", &Pouch::Since)
            .Field("Sealed", &Pouch::Sealed);
    }

private:
    Bonus m_bonus;  // private, and stored all the same
};

// What a default Pouch saves as: indented with two spaces, the unset Owner left out.
inline constexpr const char* kDefaultPouchText =
    "{\n"
    "  \"Pieces\": [],\n"
    "  \"Count\": 0,\n"
    "  \"CurrentBonus\": {\n"
    "    \"AddPercentes\": 0.0,\n"
    "    \"EndTime\": 0\n"
    "  },\n"
    "  \"Weight\": 0.0,\n"
    "  \"Open\": {\n"
    "    \"Value\": false,\n"
    "    \"HasValue\": true\n"
    "  },\n"
    "  \"Since\": \"0001-01-01T00:00:00Z\",\n"
    "  \"Sealed\": true\n"
    "}";

}  // namespace SaveTests
