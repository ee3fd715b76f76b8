/*
 * Converts asset kinds to text names and back by scanning one shared table, so both directions
 * agree.
 */
#include "engine/assets/AssetKind.h"

#include <array>
#include <utility>

namespace Engine {

namespace {
// A new kind needs a row here and a larger array size; without one it prints as "unknown" and
// cannot be parsed.
constexpr std::array<std::pair<AssetKind, std::string_view>, 9> kKinds{{
    {AssetKind::Prefab, "prefab"},
    {AssetKind::Scene, "scene"},
    {AssetKind::Config, "config"},
    {AssetKind::Text, "text"},
    {AssetKind::Texture, "texture"},
    {AssetKind::Sound, "sound"},
    {AssetKind::Font, "font"},
    {AssetKind::Animator, "animator"},
    {AssetKind::Clip, "clip"},
}};
}  // namespace

std::string_view ToString(AssetKind kind) {
    for (const auto& [k, name] : kKinds) {
        if (k == kind) return name;
    }
    return "unknown";
}

// The match is exact and case-sensitive: "prefab" gives Prefab, "Prefab" gives nullopt.
std::optional<AssetKind> ParseAssetKind(std::string_view name) {
    for (const auto& [k, text] : kKinds) {
        if (text == name) return k;
    }
    return std::nullopt;
}

// Names follow table order: "prefab, scene, config" and so on.
std::string AssetKindNames() {
    std::string out;
    for (const auto& [k, name] : kKinds) {
        if (!out.empty()) out += ", ";
        out += name;
    }
    return out;
}

}  // namespace Engine
