#pragma once

namespace Engine {

class AssetLoaders;

// Clips load as AnimationClip; animators as AnimatorController, with their states' clips loaded alongside.
void RegisterAnimAssetLoaders(AssetLoaders& loaders);

}  // namespace Engine
