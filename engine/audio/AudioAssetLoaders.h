#pragma once

namespace Engine {

class AssetLoaders;

// Sounds load as AudioClip (decoded WAV), or as their file's bytes (BinaryAsset) on request.
void RegisterAudioAssetLoaders(AssetLoaders& loaders);

}  // namespace Engine
