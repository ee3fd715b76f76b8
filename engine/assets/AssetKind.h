#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// What an index entry holds; the "type" field of content/assets.json. Each kind is loaded as one C++
// type, by the loader registered for it (AssetLoaders): text and config by the database itself, the
// others by the floors that define their types when the engine is composed.
enum class AssetKind { Prefab, Scene, Config, Text, Texture, Sound, Font, Animator, Clip };

std::string_view ToString(AssetKind kind);
// Only the exact lower-case names are accepted.
std::optional<AssetKind> ParseAssetKind(std::string_view name);
// "prefab, scene, config, text, texture, sound, font, animator, clip", for messages that list the choices.
std::string AssetKindNames();

}  // namespace Engine
