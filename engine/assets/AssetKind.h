#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// What an index entry holds; the "type" field of content/assets.json. Each kind is loaded as one C++
// type: prefab and scene as PrefabAsset, config as a registered ScriptableAsset, text as TextAsset,
// texture as ImageData, sound as AudioClip (decoded WAV; its raw bytes as BinaryAsset on request), font
// as BinaryAsset, animator as AnimatorController and clip as AnimationClip.
enum class AssetKind { Prefab, Scene, Config, Text, Texture, Sound, Font, Animator, Clip };

std::string_view ToString(AssetKind kind);
// Only the exact lower-case names are accepted.
std::optional<AssetKind> ParseAssetKind(std::string_view name);
// "prefab, scene, config, text, texture, sound, font, animator, clip", for messages that list the choices.
std::string AssetKindNames();

}  // namespace Engine
