/*
 * Registers the flow settings' fields by name, hands out the two level catalogue assets they refer
 * to and prepares the catalogue for use. Init has to run before the catalogue is relied on,
 * because that is where it gets its asset table and its injection. A missing asset is tolerated
 * during Init but makes its accessor throw.
 */
#include "game_flow/GameCoreConfig.h"

#include <stdexcept>
#include <string>

#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"
#include "game_flow/LevelsConfig.h"
#include "game_flow/LevelsConfigAddressable.h"
#include "meta/modules/ContractBindings.h"
#include "services/remote_config/RemoteConfigExtensions.h"

namespace Zarvo::Meta::GameCore {

void GameCoreConfig::Reflect(Engine::TypeBuilder<GameCoreConfig>& builder) {
    builder.Base<Game::RemoteConfig>()
        .Field("UnloadLevelBeforeResult", &GameCoreConfig::UnloadLevelBeforeResult)
        .Field("LevelPreLoads", &GameCoreConfig::LevelPreLoads)
        .Field("ShowMenu", &GameCoreConfig::ShowMenu)
        .Field("ShowResultScreen", &GameCoreConfig::ShowResultScreen)
        .Field("Restarts", &GameCoreConfig::Restarts)
        .Field("m_levelsConfig", &GameCoreConfig::m_levelsConfig)
        .Field("m_levelsConfigAddressable", &GameCoreConfig::m_levelsConfigAddressable);
}

GameCoreConfig::GameCoreConfig() = default;
GameCoreConfig::~GameCoreConfig() = default;
GameCoreConfig::GameCoreConfig(const GameCoreConfig&) = default;
GameCoreConfig& GameCoreConfig::operator=(const GameCoreConfig&) = default;

// Returns a reference, so callers need no null check; the error carries the asset's description to
// show which config lacks the catalogue.
Game::LevelsConfig& GameCoreConfig::LevelsConfig() const {
    if (!m_levelsConfig) {
        throw std::logic_error(Game::RemoteConfigExtensions::DescribeAsset(*this) + ": m_levelsConfig is not set");
    }
    return *m_levelsConfig;
}

Game::LevelsConfigAddressable& GameCoreConfig::LevelsConfigAddressable() const {
    if (!m_levelsConfigAddressable) {
        throw std::logic_error(Game::RemoteConfigExtensions::DescribeAsset(*this) +
                               ": m_levelsConfigAddressable is not set");
    }
    return *m_levelsConfigAddressable;
}

void GameCoreConfig::Init(Engine::DiContainer& container) {
    // Done before the check below, so this config takes its own remote values even when it has no
    // catalogue.
    ApplyRemoteValues(container);
    // Setup ends quietly without a catalogue; the error comes later, from the first call to
    // LevelsConfig().
    if (!m_levelsConfig) return;
    // Before the catalogue is injected (which applies its remote values): a remote list is checked
    // against this table before it may replace the authored one.
    m_levelsConfig->SetAssetTable(m_levelsConfigAddressable);
    container.Inject(*m_levelsConfig);
}

}  // namespace Zarvo::Meta::GameCore

ENGINE_ASSET(Zarvo::Meta::GameCore::GameCoreConfig)
META_CONTRACTS(Zarvo::Meta::GameCore::GameCoreConfig)
