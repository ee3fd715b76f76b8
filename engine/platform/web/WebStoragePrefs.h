#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/IPrefs.h"

namespace Engine {

// Preferences in the page's localStorage, which the browser keeps per site across reloads and visits.
// localStorage writes synchronously: once a setter has returned true, a reload (or a closed tab) finds
// the value. Each key is stored under `prefix` + key, so the game's keys never meet another page's
// of the same site and DeleteAll removes only these. Values carry their kind in their first character
// ("s" text, "i" int, "f" float), so a key read as another kind answers the default like every store.
//
// A browser that refuses storage (a private window with storage off, a full quota) makes a write
// answer false with the key named in the log; the previous value stays readable.
class WebStoragePrefs final : public IPrefs {
public:
    // Null when the page has no localStorage at all (the reason in the log).
    static std::unique_ptr<WebStoragePrefs> Open(std::string prefix = "oddjobs/");

    const std::string& prefix() const { return m_prefix; }

protected:
    std::optional<PrefValue> Load(std::string_view key) const override;
    bool Contains(std::string_view key) const override;
    bool Store(std::string_view key, const PrefValue& value) override;
    bool Erase(std::string_view key) override;
    bool EraseAll() override;

private:
    explicit WebStoragePrefs(std::string prefix) : m_prefix(std::move(prefix)) {}
    std::string StorageKey(std::string_view key) const;

    std::string m_prefix;
};

}  // namespace Engine
