#pragma once

#include <functional>
#include <memory>

namespace Engine {
class AssetDatabase;
class AssetReference;
class PrefabAsset;
class ScriptableAsset;
}  // namespace Engine

namespace Game {

// Loads a level asset through its asset table entry as what its index entry says it is: an object
// template (a prefab) or a data asset (a configuration asset). An entry the index does not know is
// asked for as a template, so the asset database reports it like any failed load.
class LevelAssetLoad {
public:
    // The entry holds a finished, successful load.
    static bool IsLoaded(const Engine::AssetReference& reference);

    // Starts loading the entry through `assets`, or joins the load it already has in flight, and calls `done` with the
    // outcome on the main thread in a later frame (a failure is logged by the asset database). A load
    // that failed earlier is given back first, so the entry loads afresh.
    static void Load(Engine::AssetDatabase& assets, Engine::AssetReference& reference, std::function<void(bool succeeded)> done);

    // The loaded asset; null when the entry holds none of that kind.
    static std::shared_ptr<Engine::PrefabAsset> Template(const Engine::AssetReference& reference);
    static std::shared_ptr<Engine::ScriptableAsset> Data(const Engine::AssetReference& reference);
};

}  // namespace Game
