#pragma once

#include <functional>
#include <memory>

namespace Engine {
class AssetDatabase;
class AudioClip;
class AudioSource;
}  // namespace Engine

namespace Zarvo::Meta::Audio {

struct AudioConfig;

// Loads the config's clip through `assets` (null: logged, and `loaded` gets null) and calls `loaded` with it (null when the load failed; the asset database has
// logged why). A clip already resident is handed over at once, so a sound played for the second time
// starts in the same frame instead of a frame later.
// The database serving the source's world; null without a source or a database.
Engine::AssetDatabase* AssetsOf(const Engine::AudioSource* source);

void LoadClip(Engine::AssetDatabase* assets, AudioConfig& config, std::function<void(std::shared_ptr<Engine::AudioClip>)> loaded);

}  // namespace Zarvo::Meta::Audio
