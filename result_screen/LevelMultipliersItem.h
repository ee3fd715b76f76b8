#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Zarvo::Meta::ResultScreen {

// The multipliers offered for one level (0-based index): the first on the first try, the next after one
// declined offer, and so on; the last one stays once the list is used up. Remote form:
// {"level": 2, "multipliers": [3, 2]}.
struct LevelMultipliersItem {
    std::int32_t m_level = 0;
    std::vector<std::int32_t> m_multipliers;

    LevelMultipliersItem GetClone() const { return *this; }

    static void Reflect(Engine::TypeBuilder<LevelMultipliersItem>& builder);
    friend bool operator==(const LevelMultipliersItem&, const LevelMultipliersItem&) = default;
};

void FromRemoteJson(const nlohmann::json& json, LevelMultipliersItem& record, const std::string& path);
nlohmann::json ToRemoteJson(const LevelMultipliersItem& record);

}  // namespace Zarvo::Meta::ResultScreen
