#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <vector>

#include "services/remote_config/RemoteConfig.h"

namespace Engine {
class DiContainer;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Game {

class LevelsConfigAddressable;
class RepeatLevelsConfig;

// The level catalogue: which level is played for a 0-based level index and which sub-levels make it
// up. It answers for every index: past the authored list, levels marked for repetition come round
// again, in the order the repetition strategy picks (none set: cyclically in catalogue order).
//
// Remote key "levels_config_list": the whole list, as a JSON array of
//   {"level_id": "...", "repeat_level": true, "sublevel_ids": [{"sublevel_id": "...", "use_fade": false}],
//    "coin_reward": 60}
class LevelsConfig : public RemoteConfig {
public:
    struct SubLevelConfig {
        std::string SubLevelId;  // key into the level asset table
        bool UseFade = false;    // fade the screen after this sub-level is won, before the next loads

        static void Reflect(Engine::TypeBuilder<SubLevelConfig>& builder);
        friend bool operator==(const SubLevelConfig&, const SubLevelConfig&) = default;
    };

    struct LevelConfig {
        std::string LevelId;     // what a repetition queue names the level by
        bool RepeatLevel = true;  // may be replayed once the catalogue is exhausted
        std::vector<SubLevelConfig> SubLevels;
        int CoinReward = 0;       // coins the result screen pays; 0 or less: the catalogue's default

        static void Reflect(Engine::TypeBuilder<LevelConfig>& builder);
        friend bool operator==(const LevelConfig&, const LevelConfig&) = default;
    };

    static void Reflect(Engine::TypeBuilder<LevelsConfig>& builder);

    LevelsConfig();
    ~LevelsConfig() override;
    LevelsConfig(const LevelsConfig&);
    LevelsConfig& operator=(const LevelsConfig&);

    const RemoteFieldTable& RemoteFields() const override;

    // The level for a 0-based index, past the authored list too. When the repetition rules find no
    // level (nothing marked for repetition, an empty queue, a queue id no level carries) the error is
    // logged once and the whole catalogue is cycled in order instead, so the endless game never stops.
    // Throws std::out_of_range for a negative index or an empty catalogue.
    const LevelConfig& GetLevelConfig(int level) const;
    // Levels[index] while the index is inside the authored list; null otherwise.
    const LevelConfig* TryGetLevelConfig(int index) const;
    // The default repetition: the repeat-marked levels in catalogue order, cycled. Throws
    // RepeatLevelNotFoundError when no level is marked.
    const LevelConfig& GetRepeatLevel(int level) const;

    // Logs (and returns) `Levels` in its remote form, ready to go under "levels_config_list".
    std::string ToJson() const;

    // The table the sub-level ids are looked up in. With one set, a remote "levels_config_list" replaces
    // the authored list only when every sub-level id it names is in the table; without one only the
    // shape is checked (no empty list, no level without sub-levels).
    void SetAssetTable(std::shared_ptr<const LevelsConfigAddressable> table) { m_assetTable = std::move(table); }
    // Why `levels` cannot stand in for the authored catalogue ("level 2 ("b") has no sub-levels"), or
    // nothing when it can.
    std::optional<std::string> FindCatalogueFault(const std::vector<LevelConfig>& levels) const;

    // Injection: applies the remote values bound in the container, then injects the strategy.
    void Inject(Engine::DiContainer& container) override { Init(container); }
    void Init(Engine::DiContainer& container);

    // The coins a level pays: its own CoinReward, else m_defaultCoinReward (never negative).
    int GetCoinReward(const LevelConfig& level) const;

    std::vector<LevelConfig> Levels;
    std::shared_ptr<RepeatLevelsConfig> m_repeatLevelsConfig;
    // Remote key "level_coin_reward".
    int m_defaultCoinReward = 50;

private:
    // The fallback is reported once per catalogue: the flow asks for the same index many times a level.
    mutable bool m_reportedNoRepeatLevel = false;
    std::shared_ptr<const LevelsConfigAddressable> m_assetTable;
};

void FromRemoteJson(const nlohmann::json& json, LevelsConfig::SubLevelConfig& record, const std::string& path);
nlohmann::json ToRemoteJson(const LevelsConfig::SubLevelConfig& record);
void FromRemoteJson(const nlohmann::json& json, LevelsConfig::LevelConfig& record, const std::string& path);
nlohmann::json ToRemoteJson(const LevelsConfig::LevelConfig& record);

}  // namespace Game
