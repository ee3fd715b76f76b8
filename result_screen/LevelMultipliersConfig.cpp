/*
 * Holds the list of multipliers per level, fills it from remote JSON and answers which multiplier
 * a given level and try get. Remote values come in through the table of RemoteFields, whose list
 * setter goes through SetLevelMultipliersItems, so a list with an empty entry never replaces the
 * current one. GetLevelMultiplier then only reads: it looks for the level's own entry, falls back
 * to a random one on certain later levels, and answers 1 when there is no offer.
 */
#include "result_screen/LevelMultipliersConfig.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/reflect/TypeBuilder.h"
#include "meta/modules/ContractBindings.h"
#include "services/remote_config/RemoteConfigExtensions.h"
#include "services/remote_config/RemoteFieldTable.h"
#include "services/remote_config/RemoteIntField.h"
#include "services/remote_config/RemoteJson.h"

namespace Zarvo::Meta::ResultScreen {

void LevelMultipliersItem::Reflect(Engine::TypeBuilder<LevelMultipliersItem>& builder) {
    builder.Field("m_level", &LevelMultipliersItem::m_level).Field("m_multipliers", &LevelMultipliersItem::m_multipliers);
}

void FromRemoteJson(const nlohmann::json& json, LevelMultipliersItem& record, const std::string& path) {
    Game::RemoteJson::ExpectObject(json, path);
    Game::RemoteJson::ReadMember(json, "level", record.m_level, path);
    Game::RemoteJson::ReadMember(json, "multipliers", record.m_multipliers, path);
}

// Writes the same two keys that FromRemoteJson reads; a key renamed in one must be renamed in the
// other.
nlohmann::json ToRemoteJson(const LevelMultipliersItem& record) {
    return nlohmann::json{{"level", record.m_level}, {"multipliers", Game::RemoteJson::Write(record.m_multipliers)}};
}

void LevelMultipliersConfig::Reflect(Engine::TypeBuilder<LevelMultipliersConfig>& builder) {
    builder.Base<Game::RemoteConfig>()
        .Field("m_levelMultipliersItems", &LevelMultipliersConfig::m_levelMultipliersItems)
        .Field("m_showMultiplierEachLevel", &LevelMultipliersConfig::m_showMultiplierEachLevel);
}

const Game::RemoteFieldTable& LevelMultipliersConfig::RemoteFields() const {
    // Built once, on the first call, and shared by all instances, so the accessors take the config
    // as a parameter and must not capture this.
    static const Game::RemoteFieldTable table =
        Game::RemoteFieldTable()
            .JsonField<LevelMultipliersConfig, std::vector<LevelMultipliersItem>>(
                "m_levelMultipliersItems",
                [](const LevelMultipliersConfig& config) -> const std::vector<LevelMultipliersItem>& {
                    return config.m_levelMultipliersItems;
                },
                [](LevelMultipliersConfig& config, std::vector<LevelMultipliersItem> items) {
                    config.SetLevelMultipliersItems(std::move(items));
                },
                "levels_config_list")
            .Field("m_showMultiplierEachLevel", &LevelMultipliersConfig::m_showMultiplierEachLevel,
                   Game::RemoteIntField("show_multiplier_each_level"));
    return table;
}

// All or nothing: one entry without multipliers refuses the whole list, even when the others are
// good. An empty list has no such entry and is taken, after which GetLevelMultiplier answers 1 for
// every level.
bool LevelMultipliersConfig::SetLevelMultipliersItems(std::vector<LevelMultipliersItem> items) {
    const auto empty = std::find_if(items.begin(), items.end(),
                                    [](const LevelMultipliersItem& item) { return item.m_multipliers.empty(); });
    if (empty != items.end()) {
        Engine::Log::Warning(Game::RemoteConfigExtensions::DescribeAsset(*this) +
                             ": \"levels_config_list\" refused: the entry for level " + std::to_string(empty->m_level) +
                             " has no multipliers (a value of the level catalogue, which shares the key, looks like "
                             "that); the multipliers stay as they were");
        return false;
    }
    m_levelMultipliersItems = std::move(items);
    return true;
}

std::int32_t LevelMultipliersConfig::GetLevelMultiplier(int level, int tryIndex) const {
    if (m_levelMultipliersItems.empty()) return 1;
    const LevelMultipliersItem* entry = nullptr;
    std::int32_t maxLevel = m_levelMultipliersItems.front().m_level;
    for (const LevelMultipliersItem& item : m_levelMultipliersItems) {
        // When a level is listed twice, the first entry wins.
        if (!entry && item.m_level == level) entry = &item;
        maxLevel = std::max(maxLevel, item.m_level);
    }
    if (!entry) {
        // With a highest listed level of 10, level 11 gives d = 2 and level 12 gives d = 3, so an
        // interval of 3 offers on levels 12, 15, 18. An unlisted level below the highest gives d
        // <= 0 and has no offer. The wide type keeps the sum from overflowing.
        const long long d = static_cast<long long>(level) + 1 - maxLevel;
        if (d <= 0) return 1;
        // The test for 0 must come first, as the remainder by 0 is undefined.
        if (m_showMultiplierEachLevel == 0 || d % m_showMultiplierEachLevel != 0) return 1;
        // Drawn anew on each call, so two calls for the same level can differ; a caller that shows
        // the multiplier and later pays it has to keep the answer.
        const int pick = Engine::Random::Shared().Range(0, static_cast<int>(m_levelMultipliersItems.size()));
        entry = &m_levelMultipliersItems[static_cast<std::size_t>(pick)];
    }
    // The list is a public, reflected field and can be filled without the setter's check; back()
    // below needs at least one multiplier.
    if (entry->m_multipliers.empty()) {
        Engine::Log::Warning(Game::RemoteConfigExtensions::DescribeAsset(*this) + ": the entry for level " +
                             std::to_string(entry->m_level) + " has no multipliers, so level " + std::to_string(level) +
                             " offers none");
        return 1;
    }
    // For multipliers [3, 2], try 0 gives 3, try 1 gives 2 and try 5 still gives 2; a negative try
    // counts as 0.
    const std::size_t index = tryIndex < 0 ? 0 : static_cast<std::size_t>(tryIndex);
    return index < entry->m_multipliers.size() ? entry->m_multipliers[index] : entry->m_multipliers.back();
}

}  // namespace Zarvo::Meta::ResultScreen

ENGINE_RECORD_AS(Zarvo::Meta::ResultScreen::LevelMultipliersItem, "LevelMultipliersItem")
ENGINE_ASSET(Zarvo::Meta::ResultScreen::LevelMultipliersConfig)
META_CONTRACTS(Zarvo::Meta::ResultScreen::LevelMultipliersConfig)
