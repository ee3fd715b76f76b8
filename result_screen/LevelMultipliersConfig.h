#pragma once

#include <cstdint>
#include <vector>

#include "result_screen/LevelMultipliersItem.h"
#include "services/remote_config/RemoteConfig.h"

namespace Engine {
class DiContainer;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Zarvo::Meta::ResultScreen {

// Which coin multiplier the result screen offers for a level, for a rewarded video.
//
// Remote keys: "levels_config_list" (the list, as [{"level": 2, "multipliers": [3, 2]}]) and
// "show_multiplier_each_level". The level catalogue reads "levels_config_list" too, so a value of the
// catalogue's shape (entries without "multipliers") is refused here with a warning, as is an entry with
// no multiplier in it; the authored list then stays.
class LevelMultipliersConfig : public Game::RemoteConfig {
public:
    static void Reflect(Engine::TypeBuilder<LevelMultipliersConfig>& builder);

    const Game::RemoteFieldTable& RemoteFields() const override;

    // The multiplier for a 0-based level index on the `tryIndex`-th offer in a row; 1 means no offer.
    // Levels past the listed ones offer every m_showMultiplierEachLevel-th level (0: never), with the
    // multipliers of an entry picked at random. An entry without multipliers answers 1 and says so in
    // the log.
    std::int32_t GetLevelMultiplier(int level, int tryIndex) const;

    // Keeps `items` unless one of them has no multipliers (then logs a warning naming it and keeps the
    // list it had). Answers whether it took them.
    bool SetLevelMultipliersItems(std::vector<LevelMultipliersItem> items);

    void Inject(Engine::DiContainer& container) override { ApplyRemoteValues(container); }

    std::vector<LevelMultipliersItem> m_levelMultipliersItems;
    std::int32_t m_showMultiplierEachLevel = 1;
};

}  // namespace Zarvo::Meta::ResultScreen
