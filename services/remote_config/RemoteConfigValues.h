#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Game {

class RemoteConfig;

// A set of remote key/value texts, as a remote-configuration service delivers them. Designers can try
// values without a service by giving the game a JSON object (oddjobs --remote-config FILE):
//   {"show_multiplier_each_level": "3", "levels_config_list": [{"level_id": "a", ...}]}
// A string is taken as the remote text itself; any other JSON value stands for its JSON text, so lists
// and records can be written out instead of escaped into a string.
class RemoteConfigValues {
public:
    // Throws std::invalid_argument naming `source` when the text is not a JSON object. A key that no
    // remotely tunable setting of the program carries is logged as a warning, once.
    static RemoteConfigValues FromJsonText(std::string_view text, const std::string& source);
    // Throws std::invalid_argument naming the file when it cannot be read or is not a JSON object.
    static RemoteConfigValues FromFile(const std::string& path);

    // Replaces an earlier value of the key, keeping its place.
    void Set(std::string key, std::string value);
    std::optional<std::string> Find(std::string_view key) const;
    const std::vector<std::pair<std::string, std::string>>& Values() const { return m_values; }
    bool Empty() const { return m_values.empty(); }

    // Applies every value to `asset`, in order, and returns how many fields took a value. A value that
    // one of the asset's fields carries but that does not parse leaves the field as authored and is
    // logged as a warning; a malformed list (RemoteJsonError) is logged as an error and the other values
    // still apply.
    std::size_t ApplyTo(RemoteConfig& asset) const;

    // Every remote key a registered configuration asset type carries.
    static std::set<std::string> KnownKeys();

private:
    std::vector<std::pair<std::string, std::string>> m_values;
};

}  // namespace Game
