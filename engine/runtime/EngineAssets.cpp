/*
 * Opens an asset database and then adds the scene, animation, audio and render loaders to that
 * database's own registry.
 */
#include "engine/runtime/EngineAssets.h"

#include "engine/anim/AnimAssetLoaders.h"
#include "engine/assets/AssetLoaders.h"
#include "engine/audio/AudioAssetLoaders.h"
#include "engine/render/RenderAssetLoaders.h"
#include "engine/prefab/SceneAssetLoaders.h"

namespace Engine {

void RegisterEngineAssetLoaders(AssetLoaders& loaders) {
    RegisterSceneAssetLoaders(loaders);
    RegisterAnimAssetLoaders(loaders);
    RegisterAudioAssetLoaders(loaders);
    RegisterRenderAssetLoaders(loaders);
}

std::unique_ptr<AssetDatabase> OpenEngineAssets(const std::string& contentRoot, ContentErrors& errors,
                                                AssetDatabase::OpenMode mode) {
    std::unique_ptr<AssetDatabase> database = AssetDatabase::Open(contentRoot, errors, mode);
    // A null database has no registry to fill, so the null goes straight back and callers must
    // check for it before use.
    if (database) RegisterEngineAssetLoaders(database->loaders());
    return database;
}

}  // namespace Engine
