#pragma once

namespace Engine {

class AssetLoaders;

// Textures load as ImageData (decoded pixels); fonts as their file's bytes (BinaryAsset).
void RegisterRenderAssetLoaders(AssetLoaders& loaders);

}  // namespace Engine
