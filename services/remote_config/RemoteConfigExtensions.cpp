/*
 * Walks an asset's table of tagged fields to write remote texts into them or read their current
 * values back by key. Writing accepts several fields under one key, while reading back rejects
 * them.
 */
#include "services/remote_config/RemoteConfigExtensions.h"

#include <any>
#include <stdexcept>
#include <typeinfo>

#include "engine/reflect/TypeRegistry.h"
#include "services/remote_config/RemoteConfig.h"
#include "services/remote_config/RemoteFieldTable.h"

namespace Game {

std::size_t RemoteConfigExtensions::SetJson(RemoteConfig& asset, std::string_view fieldName, std::string_view value) {
    std::size_t assigned = 0;
    for (const RemoteFieldTable::Entry& entry : asset.RemoteFields().Entries()) {
        if (entry.tag->Name() != fieldName) continue;
        // A fresh value for each field, since fields sharing a key may have tags that parse the
        // same text into different types. Assignment follows a successful parse, so a rejected
        // text never reaches the field.
        std::any parsed;
        if (!entry.tag->TryParse(value, parsed)) continue;
        entry.assign(asset, parsed);
        ++assigned;
    }
    return assigned;
}

std::map<std::string, std::string> RemoteConfigExtensions::GetRemappedData(const RemoteConfig& asset) {
    std::map<std::string, std::string> data;
    std::map<std::string, std::string> fieldOfKey;
    for (const RemoteFieldTable::Entry& entry : asset.RemoteFields().Entries()) {
        const std::string& key = entry.tag->Name();
        // On a duplicate, emplace keeps the first entry, so it->second names the earlier field and
        // entry.field the later one.
        if (const auto [it, added] = fieldOfKey.emplace(key, entry.field); !added) {
            throw std::invalid_argument(DescribeAsset(asset) + ": fields '" + it->second + "' and '" + entry.field +
                                        "' both carry the remote key '" + key + "'");
        }
        data.emplace(key, entry.currentJson(asset));
    }
    return data;
}

std::string RemoteConfigExtensions::DescribeAsset(const RemoteConfig& asset) {
    // typeid on the reference gives the asset's derived class, not RemoteConfig.
    std::string text = Engine::TypeRegistry::DisplayName(typeid(asset));
    if (!asset.name().empty()) text += " '" + asset.name() + "'";
    return text;
}

}  // namespace Game
