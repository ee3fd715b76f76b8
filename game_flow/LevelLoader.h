#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/scene/Component.h"
#include "game_flow/LevelInfo.h"
#include "game_flow/LevelsConfig.h"

namespace Engine {
class AssetReference;
class DiContainer;
class PrefabAsset;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Zarvo::Meta::GameCore {
class GameCoreConfig;
}

namespace Game {

class ILevelPreLoader;
class LevelLoadTask;

// Turns a sub-level id into a playable object in the game scene. It keeps two slots, each naming at
// most one entry of the level asset table: the loading target (the level to show) and the preloading
// target (loaded ahead while another level is played). An entry leaves a slot when another replaces
// it, which gives its loaded asset back; the loading slot is also emptied by UnloadLevel.
//
// Every load completes on the main thread in a later frame. A preload started by PreLoadLevel reports
// its end through the flow hub's OnPreLoadLevelComplete, once; a show waits for a preload of its own
// target that is still running rather than loading the asset twice.
class LevelLoader : public Engine::Component, public Engine::IInjectable {
public:
    using OnLoaded = std::function<void()>;

    static void Reflect(Engine::TypeBuilder<LevelLoader>& builder);
    LevelLoader();
    ~LevelLoader() override;

    void Inject(Engine::DiContainer& container) override;

    // Makes the sub-level's asset the preloading target and loads it; the hub hears when it is loaded.
    // When the asset is loaded already nothing starts and nothing is reported, so only wait for the
    // report when HasLevel said no.
    void PreLoadLevel(const LevelsConfig::SubLevelConfig& subLevelConfig);
    // Whether the id's asset is the loading target or the preloading target. Throws std::out_of_range
    // for an id the asset table does not hold.
    bool HasLevel(std::string_view levelId) const;
    // Makes the id's asset the loading target. Throws std::out_of_range for an unknown id.
    void SetLevelId(std::string_view levelId);
    // Shows `target` (an entry of the asset table), loading it first if need be; `onLoaded` runs once
    // the level object is initialised. A load that fails is logged and shows nothing.
    void LoadLevelAndShowAsync(Engine::AssetReference& target, OnLoaded onLoaded);
    // SetLevelId, then LoadLevelAndShowAsync on the new loading target.
    void LoadLevel(std::string_view levelId, OnLoaded onLoaded);
    // Tears the shown level down and gives the loading target's asset back; the preloading target stays.
    // Loads still running go on (a preload still reports its end) but no longer lead to a show.
    void UnloadLevel();

    bool IsLevelShowed() const { return m_isLevelShowed; }
    // The level created from a template, while one is shown; null for a data-asset level.
    LevelInfo<>* CurrentLevel() const { return m_currentLevel.Get(); }
    // The slots; null when empty.
    Engine::AssetReference* TargetLoadingLevel() const { return m_targetLoadingLevel; }
    Engine::AssetReference* TargetPreLoadingLevel() const { return m_targetPreLoadingLevel; }

    // Authored: where level templates are created, and the level object that data assets configure.
    void SetLevelRoot(Engine::Transform* levelRoot);
    void SetLevelObject(LevelInfo<>* levelObject);

private:
    Engine::AssetReference& Lookup(std::string_view levelId) const;
    void SetPreLoadLevelId(std::string_view levelId);
    static void ChooseTarget(Engine::AssetReference*& slot, Engine::AssetReference& reference);
    std::shared_ptr<LevelLoadTask> BackgroundPreLoad(Engine::AssetReference& target, std::function<void()> callback);
    void Show(Engine::AssetReference& target, const OnLoaded& onLoaded);
    LevelInfo<>& CreateLevel(const Engine::PrefabAsset& levelTemplate, const Engine::AssetReference& target);

    Engine::DiContainer* m_container = nullptr;
    std::shared_ptr<Zarvo::Meta::GameCore::GameCoreConfig> m_gameConfig;
    std::shared_ptr<ILevelPreLoader> m_levelPreLoader;
    Engine::Ref<Engine::Transform> m_levelRoot;
    Engine::Ref<LevelInfo<>> m_levelObject;

    bool m_isLevelShowed = false;
    Engine::Ref<LevelInfo<>> m_currentLevel;
    bool m_hasCreatedLevel = false;
    std::shared_ptr<LevelLoadTask> m_loadLevelTask;
    std::shared_ptr<LevelLoadTask> m_preLoadLevelTask;
    Engine::AssetReference* m_targetLoadingLevel = nullptr;
    Engine::AssetReference* m_targetPreLoadingLevel = nullptr;
};

}  // namespace Game
