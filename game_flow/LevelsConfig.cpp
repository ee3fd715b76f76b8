/*
 * Answers which level belongs to an index and what it pays, from an authored list that a remote
 * value may replace. Init applies the remote values, where a new list must pass FindCatalogueFault
 * before it becomes Levels, and then injects the repetition strategy. An index inside the list
 * gets its own entry; a later one goes to the strategy or, without one, to GetRepeatLevel, with
 * the whole list cycled as the last resort. The JSON functions at the end define the remote form
 * of the list in both directions.
 */
#include "game_flow/LevelsConfig.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <utility>

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"
#include "game_flow/LevelsConfigAddressable.h"
#include "game_flow/RepeatLevelNotFoundError.h"
#include "game_flow/RepeatLevelsConfig.h"
#include "services/remote_config/RemoteConfigExtensions.h"
#include "services/remote_config/RemoteFieldTable.h"
#include "services/remote_config/RemoteIntField.h"
#include "services/remote_config/RemoteJson.h"

namespace Game {

void LevelsConfig::SubLevelConfig::Reflect(Engine::TypeBuilder<SubLevelConfig>& builder) {
    builder.Field("SubLevelId", &SubLevelConfig::SubLevelId).Field("UseFade", &SubLevelConfig::UseFade);
}

void LevelsConfig::LevelConfig::Reflect(Engine::TypeBuilder<LevelConfig>& builder) {
    builder.Field("LevelId", &LevelConfig::LevelId)
        .Field("RepeatLevel", &LevelConfig::RepeatLevel)
        .Field("SubLevels", &LevelConfig::SubLevels)
        .Field("CoinReward", &LevelConfig::CoinReward);
}

void LevelsConfig::Reflect(Engine::TypeBuilder<LevelsConfig>& builder) {
    builder.Base<RemoteConfig>()
        .Field("Levels", &LevelsConfig::Levels)
        .Field("m_repeatLevelsConfig", &LevelsConfig::m_repeatLevelsConfig)
        .Field("m_defaultCoinReward", &LevelsConfig::m_defaultCoinReward);
}

LevelsConfig::LevelsConfig() = default;
LevelsConfig::~LevelsConfig() = default;
// Levels is copied by value, while the strategy and the asset table are shared with the source, so
// a change made to either through one config shows in the other.
LevelsConfig::LevelsConfig(const LevelsConfig&) = default;
LevelsConfig& LevelsConfig::operator=(const LevelsConfig&) = default;

// The table is built once, on the first call, and serves every instance. That is why its functions
// receive the config as a parameter and capture nothing.
const RemoteFieldTable& LevelsConfig::RemoteFields() const {
    // A list the flow cannot play (empty, a level without sub-levels, a sub-level the asset table does
    // not have) would stall the game at the first level it reaches, so it keeps the authored catalogue
    // like a blank or unreadable value does.
    static const RemoteFieldTable table = RemoteFieldTable().JsonField<LevelsConfig, std::vector<LevelConfig>>(
        "Levels", [](const LevelsConfig& config) -> const std::vector<LevelConfig>& { return config.Levels; },
        [](LevelsConfig& config, std::vector<LevelConfig> levels) {
            // The check uses the asset table the config holds at this moment, so SetAssetTable has
            // to come before the remote values are applied if the ids are to be checked.
            if (const std::optional<std::string> fault = config.FindCatalogueFault(levels)) {
                Engine::Log::Warning("remote value 'levels_config_list' refused for " +
                                     RemoteConfigExtensions::DescribeAsset(config) + ": " + *fault +
                                     "; the authored catalogue stays");
                return;
            }
            config.Levels = std::move(levels);
        },
        "levels_config_list")
        .Field("m_defaultCoinReward", &LevelsConfig::m_defaultCoinReward, RemoteIntField("level_coin_reward"));
    return table;
}

int LevelsConfig::GetCoinReward(const LevelConfig& level) const {
    // With the default at 50, a level with CoinReward 0 pays 50 and one with 60 pays 60. The outer
    // max matters only for a negative default, which pays 0.
    return std::max(0, level.CoinReward > 0 ? level.CoinReward : m_defaultCoinReward);
}

const LevelsConfig::LevelConfig* LevelsConfig::TryGetLevelConfig(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= Levels.size()) return nullptr;
    // Points into Levels, so the result must not be kept across a change of the list.
    return &Levels[static_cast<std::size_t>(index)];
}

const LevelsConfig::LevelConfig& LevelsConfig::GetLevelConfig(int level) const {
    if (level < 0) {
        throw std::out_of_range(RemoteConfigExtensions::DescribeAsset(*this) + ": level index " + std::to_string(level) +
                                " is negative");
    }
    if (const LevelConfig* authored = TryGetLevelConfig(level)) return *authored;
    if (Levels.empty()) {
        throw std::out_of_range(RemoteConfigExtensions::DescribeAsset(*this) + ": the catalogue is empty, so there is "
                                "no level for index " + std::to_string(level));
    }
    // Only RepeatLevelNotFoundError leads to the fallback below; any other exception from the
    // strategy reaches the caller.
    try {
        if (m_repeatLevelsConfig) return m_repeatLevelsConfig->GetRepeatLevel(level, Levels);
        return GetRepeatLevel(level);
    } catch (const RepeatLevelNotFoundError& error) {
        if (!m_reportedNoRepeatLevel) {
            m_reportedNoRepeatLevel = true;
            Engine::Log::Error(std::string(error.what()) + "; levels past the catalogue cycle the whole catalogue instead");
        }
    }
    // The index is at or past the end of a non-empty list here, so the subtraction cannot wrap and
    // the modulo is defined. With 5 levels, index 12 gives 12 - 5 = 7 and 7 % 5 = 2, hence
    // Levels[2].
    const std::size_t played = static_cast<std::size_t>(level) - Levels.size();
    return Levels[played % Levels.size()];
}

const LevelsConfig::LevelConfig& LevelsConfig::GetRepeatLevel(int level) const {
    std::vector<const LevelConfig*> repeated;
    for (const LevelConfig& config : Levels) {
        if (config.RepeatLevel) repeated.push_back(&config);
    }
    if (repeated.empty()) {
        throw RepeatLevelNotFoundError(RemoteConfigExtensions::DescribeAsset(*this) + ": no level for index " +
                                       std::to_string(level) + ": no level of the catalogue is marked RepeatLevel");
    }
    // Signed arithmetic lets an index inside the catalogue show up as a negative number instead of
    // wrapping to a huge one. This method is public, so it cannot rely on the checks in
    // GetLevelConfig.
    const long long played = static_cast<long long>(level) - static_cast<long long>(Levels.size());
    if (played < 0) {
        throw std::out_of_range(RemoteConfigExtensions::DescribeAsset(*this) + ": level index " + std::to_string(level) +
                                " is inside the catalogue, not past it");
    }
    // With 5 levels of which positions 0, 2 and 4 are marked, index 9 gives 9 - 5 = 4 and 4 % 3 =
    // 1, which picks position 2.
    return *repeated[static_cast<std::size_t>(played) % repeated.size()];
}

std::string LevelsConfig::ToJson() const {
    // dump() without arguments writes compact text on one line, and throws if a string is not
    // valid UTF-8.
    const std::string text = RemoteJson::Write(Levels).dump();
    Engine::Log::Info(text);
    return text;
}

// Stops at the first fault in list order. The level and sub-level positions in the message count
// from 0.
std::optional<std::string> LevelsConfig::FindCatalogueFault(const std::vector<LevelConfig>& levels) const {
    if (levels.empty()) return "the list is empty";
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const LevelConfig& level = levels[i];
        const std::string which = "level " + std::to_string(i) + " (\"" + level.LevelId + "\")";
        if (level.SubLevels.empty()) return which + " has no sub-levels";
        // Goes on to the next level rather than returning, so that later levels are still checked
        // for missing sub-levels.
        if (!m_assetTable) continue;
        for (std::size_t j = 0; j < level.SubLevels.size(); ++j) {
            const std::string& id = level.SubLevels[j].SubLevelId;
            const auto& infos = m_assetTable->LevelInfos;
            // Names and assets are paired by position, so finding the name is not enough: a name
            // at position 3 is refused when the table's Levels holds only 3 entries. When a name
            // occurs twice, the first one decides.
            const auto found = std::find_if(infos.begin(), infos.end(), [&](const auto& info) { return info.Name == id; });
            const auto index = static_cast<std::size_t>(found - infos.begin());
            if (found == infos.end() || index >= m_assetTable->Levels.size()) {
                return which + ", sub-level " + std::to_string(j) + ": \"" + id + "\" is not in the level asset table" +
                       (m_assetTable->name().empty() ? std::string() : " '" + m_assetTable->name() + "'");
            }
        }
    }
    return std::nullopt;
}

void LevelsConfig::Init(Engine::DiContainer& container) {
    ApplyRemoteValues(container);
    // The strategy is optional; without one, GetLevelConfig falls back on GetRepeatLevel.
    if (m_repeatLevelsConfig) container.Inject(*m_repeatLevelsConfig);
}

void FromRemoteJson(const nlohmann::json& json, LevelsConfig::SubLevelConfig& record, const std::string& path) {
    RemoteJson::ReadMember(json, "sublevel_id", record.SubLevelId, path);
    RemoteJson::ReadMember(json, "use_fade", record.UseFade, path);
}

nlohmann::json ToRemoteJson(const LevelsConfig::SubLevelConfig& record) {
    return nlohmann::json{{"sublevel_id", record.SubLevelId}, {"use_fade", record.UseFade}};
}

// The entries of "sublevel_ids" are objects with their own keys, not bare ids. Every key has to
// match the one ToRemoteJson writes, or the output of ToJson could no longer serve as a remote
// value.
void FromRemoteJson(const nlohmann::json& json, LevelsConfig::LevelConfig& record, const std::string& path) {
    RemoteJson::ReadMember(json, "level_id", record.LevelId, path);
    RemoteJson::ReadMember(json, "repeat_level", record.RepeatLevel, path);
    RemoteJson::ReadMember(json, "sublevel_ids", record.SubLevels, path);
    RemoteJson::ReadMember(json, "coin_reward", record.CoinReward, path);
}

nlohmann::json ToRemoteJson(const LevelsConfig::LevelConfig& record) {
    nlohmann::json json = nlohmann::json::object();
    json["level_id"] = record.LevelId;
    json["repeat_level"] = record.RepeatLevel;
    json["sublevel_ids"] = RemoteJson::Write(record.SubLevels);
    // Zero and negative rewards both mean the catalogue's default, so neither is written out.
    if (record.CoinReward > 0) json["coin_reward"] = record.CoinReward;
    return json;
}

}  // namespace Game

ENGINE_RECORD_AS(Game::LevelsConfig::SubLevelConfig, "LevelsConfig.SubLevelConfig")
ENGINE_RECORD_AS(Game::LevelsConfig::LevelConfig, "LevelsConfig.LevelConfig")
ENGINE_ASSET(Game::LevelsConfig)
