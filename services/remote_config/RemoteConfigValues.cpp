/*
 * Holds remote settings as key and text pairs and writes them into config assets. FromFile reads a
 * file and passes its text to FromJsonText, which checks the JSON, warns about keys that KnownKeys
 * does not list and stores the pairs through Set. ApplyTo later walks the pairs for one asset and
 * leaves the parsing to RemoteConfigExtensions::SetJson. Unusable input throws
 * std::invalid_argument while loading, but a bad single value is only logged while applying.
 */
#include "services/remote_config/RemoteConfigValues.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/assets/ContentFiles.h"
#include "engine/core/JsonText.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "services/remote_config/RemoteConfig.h"
#include "services/remote_config/RemoteConfigExtensions.h"
#include "services/remote_config/RemoteFieldTable.h"
#include "services/remote_config/RemoteJsonError.h"

namespace Game {

RemoteConfigValues RemoteConfigValues::FromJsonText(std::string_view text, const std::string& source) {
    nlohmann::ordered_json json;
    try {
        json = Engine::JsonText::ParseOrdered(text);
    } catch (const nlohmann::json::parse_error& error) {
        throw std::invalid_argument(source + ": not JSON: " + error.what());
    }
    if (!json.is_object()) {
        throw std::invalid_argument(source + ": expected an object of remote keys and values, found " +
                                    std::string(json.type_name()));
    }
    RemoteConfigValues values;
    const std::set<std::string> known = KnownKeys();
    for (const auto& [key, value] : json.items()) {
        // A misspelt key would otherwise be dropped without a word; each is named once, here.
        if (!known.contains(key)) {
            Engine::Log::Warning("remote key '" + key + "' from " + source +
                                 " is not the key of any remotely tunable setting; it is ignored");
        }
        // A string is stored without its quotes and anything else as compact JSON: "abc" becomes
        // abc, and [1, 2] becomes [1,2]. Unknown keys are stored too, but ApplyTo finds no field
        // for them.
        values.Set(key, value.is_string() ? value.get<std::string>() : value.dump());
    }
    return values;
}

// Collects the keys by creating a temporary instance of each creatable asset type derived from
// RemoteConfig, because RemoteFields is virtual and needs an object. If RemoteConfig itself is not
// registered the set is empty, and FromJsonText then warns about every key.
std::set<std::string> RemoteConfigValues::KnownKeys() {
    std::set<std::string> keys;
    const Engine::TypeInfo* base = Engine::TypeRegistry::Find(typeid(RemoteConfig));
    if (!base) return keys;
    for (const Engine::TypeInfo* type : Engine::TypeRegistry::TypesOf(Engine::TypeKind::Asset)) {
        if (!type->IsA(*base) || !type->creatable()) continue;
        const std::shared_ptr<Engine::ScriptableAsset> asset = type->CreateAsset();
        if (const auto* config = dynamic_cast<const RemoteConfig*>(asset.get())) {
            for (const RemoteFieldTable::Entry& entry : config->RemoteFields().Entries()) keys.insert(entry.tag->Name());
        }
    }
    return keys;
}

RemoteConfigValues RemoteConfigValues::FromFile(const std::string& path) {
    std::string text;
    std::string error;
    if (!Engine::ContentFiles::ReadText(path, text, error)) throw std::invalid_argument(path + ": " + error);
    return FromJsonText(text, path);
}

// A repeated key keeps its place in the list and takes the new value, so a key occurs at most once
// and ApplyTo handles it once.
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
        std::size_t carriers = 0;
        // The comparison adds 1 for a matching field and 0 otherwise. Keys without a match are
        // skipped quietly, since they may belong to another asset.
        for (const RemoteFieldTable::Entry& entry : asset.RemoteFields().Entries()) carriers += entry.tag->Name() == key;
        if (carriers == 0) continue;
        try {
            const std::size_t taken = RemoteConfigExtensions::SetJson(asset, key, text);
            assigned += taken;
            // With two fields under the key and one that parses, taken is 1 and carriers is 2: the
            // warning is logged although one field has changed.
            if (taken < carriers) {
                Engine::Log::Warning("remote value '" + key + "' does not parse for " +
                                     RemoteConfigExtensions::DescribeAsset(asset) + "; the authored value stays");
            }
        } catch (const RemoteJsonError& error) {
            // The error ends only this key: nothing is added to assigned for it, and the loop goes
            // on with the next one.
            Engine::Log::Error("remote value '" + key + "' not applied to " +
                               RemoteConfigExtensions::DescribeAsset(asset) + ": " + error.what());
        }
    }
    return assigned;
}

}  // namespace Game
