#pragma once

namespace Engine {

class AssetLoaders;

// Prefabs and scenes load as PrefabAsset; the index's kind must match what the file holds.
void RegisterSceneAssetLoaders(AssetLoaders& loaders);

}  // namespace Engine
