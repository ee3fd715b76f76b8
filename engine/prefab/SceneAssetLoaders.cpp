/*
 * Parses prefab and scene files into a PrefabAsset for the asset system. One loader function is
 * registered for both kinds, so it has to compare what the parser found with the kind in the
 * index.
 */
#include "engine/prefab/SceneAssetLoaders.h"

#include <string>

#include "engine/assets/AssetLoaders.h"
#include "engine/prefab/PrefabAsset.h"

namespace Engine {

namespace {

std::shared_ptr<void> LoadPrefab(const AssetLoadContext& context, std::vector<std::uint8_t> bytes) {
    const std::string text(bytes.begin(), bytes.end());
    std::shared_ptr<PrefabAsset> prefab = PrefabAsset::Parse(text, context.displayPath, context.errors);
    if (!prefab) return nullptr;
    const bool listedAsScene = context.entry.kind == AssetKind::Scene;
    // Either mismatch ends here: a file with roots under a prefab entry, or a single object under
    // a scene entry.
    if (prefab->isScene() != listedAsScene) {
        context.errors.Add(
            context.displayPath, "",
            listedAsScene ? "listed as a scene in the index, but the file holds one prefab object (a scene has \"roots\")"
                          : "listed as a prefab in the index, but the file is a scene (it has \"roots\")");
        return nullptr;
    }
    // Only a file that passed both checks gets the index's GUID.
    prefab->SetGuid(context.entry.guid);
    return prefab;
}

}  // namespace

void RegisterSceneAssetLoaders(AssetLoaders& loaders) {
    loaders.Register(AssetKind::Prefab, {typeid(PrefabAsset), "PrefabAsset", false, LoadPrefab});
    loaders.Register(AssetKind::Scene, {typeid(PrefabAsset), "PrefabAsset", false, LoadPrefab});
}

}  // namespace Engine
