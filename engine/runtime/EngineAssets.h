#pragma once

#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.h"

namespace Engine {

class AssetLoaders;

// Every asset loader the engine's floors provide (anim, audio, render, scene), for whoever composes an
// engine: the app, the content check, tests.
void RegisterEngineAssetLoaders(AssetLoaders& loaders);

// AssetDatabase::Open with every engine loader registered.
std::unique_ptr<AssetDatabase> OpenEngineAssets(const std::string& contentRoot, ContentErrors& errors,
                                                AssetDatabase::OpenMode mode = AssetDatabase::OpenMode::Strict);

}  // namespace Engine
