/*
 * Deals whole shuffled rounds of the repeat-marked levels into a growing list and answers from
 * that list. An index already dealt returns its stored record without looking at the catalogue's
 * marks again. Init empties the list, which ends the life of the references handed out before.
 */
#include "game_flow/RepeatRandomLevelsConfig.h"

#include <stdexcept>

#include "engine/core/Random.h"
#include "engine/reflect/TypeBuilder.h"
#include "game_flow/RepeatLevelNotFoundError.h"
#include "services/remote_config/RemoteConfigExtensions.h"

namespace Game {

void RepeatRandomLevelsConfig::Reflect(Engine::TypeBuilder<RepeatRandomLevelsConfig>& builder) {
    builder.Base<RepeatLevelsConfig>();
}

const LevelsConfig::LevelConfig& RepeatRandomLevelsConfig::GetRepeatLevel(
    int level, const std::vector<LevelsConfig::LevelConfig>& levels) {
    const std::string where = RemoteConfigExtensions::DescribeAsset(*this) + ": no level for index " + std::to_string(level);
    const long long played = static_cast<long long>(level) - static_cast<long long>(levels.size());
    if (played < 0) throw std::out_of_range(where + ": the index is inside the catalogue, not past it");
    const auto k = static_cast<std::size_t>(played);
    if (k < m_randomLevels.size()) return m_randomLevels[k];

    std::vector<const LevelsConfig::LevelConfig*> repeated;
    for (const LevelsConfig::LevelConfig& config : levels) {
        if (config.RepeatLevel) repeated.push_back(&config);
    }
    // Without this check an empty round would add nothing and the dealing loop would never end.
    if (repeated.empty()) throw RepeatLevelNotFoundError(where + ": no level of the catalogue is marked RepeatLevel");

    Engine::Random& random = Engine::Random::Shared();
    // With 3 marked levels, nothing dealt and k = 4, one round brings the size to 3, which is not
    // enough, and a second brings it to 6. Entry 4 is then the second pick of the second round.
    while (m_randomLevels.size() <= k) {
        std::vector<const LevelsConfig::LevelConfig*> round = repeated;
        while (!round.empty()) {
            const auto pick = static_cast<std::size_t>(random.Range(0, static_cast<int>(round.size())));
            // Stored as a copy, so the record does not depend on the caller's list. Erasing the
            // pick below keeps a level from coming twice in one round, though it may end one round
            // and open the next.
            m_randomLevels.push_back(*round[pick]);
            round.erase(round.begin() + static_cast<std::ptrdiff_t>(pick));
        }
    }
    return m_randomLevels[k];
}

void RepeatRandomLevelsConfig::Init(Engine::DiContainer&) { m_randomLevels.clear(); }

}  // namespace Game

ENGINE_ASSET(Game::RepeatRandomLevelsConfig)
