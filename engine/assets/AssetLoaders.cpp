/*
 * Keeps the table that maps an asset kind to its loader, and works out the run-time name handed to
 * loaders.
 */
#include "engine/assets/AssetLoaders.h"

#include <filesystem>

namespace Engine {

std::string AssetLoadContext::RuntimeName() const {
    if (!entry.address.empty()) return entry.address;
    // With no address, "sfx/door.open.wav" gives "door"; a file name without a dot is kept whole.
    const std::string file = std::filesystem::path(entry.path).filename().string();
    return file.substr(0, file.find('.'));
}

void AssetLoaders::Register(AssetKind kind, AssetLoader loader) { m_loaders.insert_or_assign(kind, std::move(loader)); }

const AssetLoader* AssetLoaders::Find(AssetKind kind) const {
    auto it = m_loaders.find(kind);
    return it == m_loaders.end() ? nullptr : &it->second;
}

bool AssetLoaders::AnyLoads(std::type_index type) const {
    for (const auto& [kind, loader] : m_loaders) {
        if (loader.type == type) return true;
    }
    return false;
}

}  // namespace Engine
