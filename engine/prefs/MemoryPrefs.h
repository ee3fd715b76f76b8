#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/IPrefs.h"

namespace Engine {

// Preferences held in memory for the life of the object: for tests and tools that must not touch the
// player's data folder. Every write succeeds.
class MemoryPrefs : public IPrefs {
public:
    MemoryPrefs() = default;

    std::size_t size() const { return m_values.size(); }

protected:
    std::optional<PrefValue> Load(std::string_view key) const override;
    bool Contains(std::string_view key) const override;
    bool Store(std::string_view key, const PrefValue& value) override;
    bool Erase(std::string_view key) override;
    bool EraseAll() override;

private:
    std::map<std::string, PrefValue, std::less<>> m_values;
};

}  // namespace Engine
