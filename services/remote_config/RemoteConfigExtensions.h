#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace Game {

class RemoteConfig;

class RemoteConfigExtensions {
public:
    // Every tagged field of `asset` whose key is `fieldName` (exact comparison), in field order, gets
    // `value` when its tag parses it; fields whose tag does not parse it are left as they are. Returns
    // how many fields were assigned (0 for an unknown key). Only the integer-list parser throws
    // (RemoteJsonError), for a malformed list.
    static std::size_t SetJson(RemoteConfig& asset, std::string_view fieldName, std::string_view value);

    // Remote key -> the field's current value as compact JSON. Two fields under one key have no single
    // answer: std::invalid_argument naming the key, both fields and the asset.
    static std::map<std::string, std::string> GetRemappedData(const RemoteConfig& asset);

    // "LevelsConfig 'Levels'" for messages: the asset's class and, when it has one, its name.
    static std::string DescribeAsset(const RemoteConfig& asset);
};

}  // namespace Game
