/*
 * Turns a JSON object into an ordered list of key and text pairs and applies them to configuration
 * assets. FromFile reads the text and leaves parsing to FromJsonText, which stores each member
 * through Set; ApplyTo then offers each pair to the asset's tagged fields. Problems with the whole
 * input throw, while a value that does not fit a field is logged.
 */
#include "services/remote_config/RemoteConfigValues.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/core/Log.h"
#include "services/remote_config/RemoteConfig.h"
#include "services/remote_config/RemoteConfigExtensions.h"
#include "services/remote_config/RemoteFieldTable.h"
#include "services/remote_config/RemoteJsonError.h"

namespace Game {

RemoteConfigValues RemoteConfigValues::FromJsonText(std::string_view text, const std::string& source) {
    // The ordered type keeps members in the order they were written; the plain json type would
    // sort them by key, and ApplyTo would follow that order.
    nlohmann::ordered_json json;
    try {
        json = nlohmann::ordered_json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        throw std::invalid_argument(source + ": not JSON: " + error.what());
    }
    if (!json.is_object()) {
        throw std::invalid_argument(source + ": expected an object of remote keys and values, found " +
                                    std::string(json.type_name()));
    }
    RemoteConfigValues values;
    for (const auto& [key, value] : json.items()) {
        // Strings are unwrapped because dump() would keep their quotes: both "3" and 3 are stored
        // as the text 3, and [1, 2] becomes [1,2].
        values.Set(key, value.is_string() ? value.get<std::string>() : value.dump());
    }
    return values;
}

RemoteConfigValues RemoteConfigValues::FromFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw std::invalid_argument(path + ": cannot be read");
    std::ostringstream text;
    // An empty file leaves the text empty and is then rejected by the parser as not JSON.
    text << file.rdbuf();
    if (file.bad()) throw std::invalid_argument(path + ": cannot be read");
    return FromJsonText(text.str(), path);
}

// A linear search over a vector keeps insertion order and one entry per key, which lets Find stop
// at its first match.
void RemoteConfigValues::Set(std::string key, std::string value) {
    for (auto& [existing, text] : m_values) {
        if (existing == key) {
            text = std::move(value);
            return;
        }
    }
    m_values.emplace_back(std::move(key), std::move(value));
}

std::optional<std::string> RemoteConfigValues::Find(std::string_view key) const {
    for (const auto& [existing, text] : m_values) {
        if (existing == key) return text;
    }
    return std::nullopt;
}

std::size_t RemoteConfigValues::ApplyTo(RemoteConfig& asset) const {
    std::size_t assigned = 0;
    for (const auto& [key, text] : m_values) {
        // Counting the carriers first separates a key this asset does not use, which is passed
        // over silently, from one whose value fails to parse.
        std::size_t carriers = 0;
        for (const RemoteFieldTable::Entry& entry : asset.RemoteFields().Entries()) carriers += entry.tag->Name() == key;
        if (carriers == 0) continue;
        try {
            const std::size_t taken = RemoteConfigExtensions::SetJson(asset, key, text);
            assigned += taken;
            // With two fields under one key and one of them parsing, taken is 1 and carriers 2:
            // the warning appears, yet the first field has its new value and is counted.
            if (taken < carriers) {
                Engine::Log::Warning("remote value '" + key + "' does not parse for " +
                                     RemoteConfigExtensions::DescribeAsset(asset) + "; the authored value stays");
            }
        } catch (const RemoteJsonError& error) {
            Engine::Log::Error("remote value '" + key + "' not applied to " +
                               RemoteConfigExtensions::DescribeAsset(asset) + ": " + error.what());
        }
    }
    return assigned;
}

}  // namespace Game
