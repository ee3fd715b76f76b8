/*
 * Implements the store hooks over an ordered map whose transparent comparator lets a string_view
 * be looked up without building a string.
 */
#include "engine/prefs/MemoryPrefs.h"

namespace Engine {

std::optional<PrefValue> MemoryPrefs::Load(std::string_view key) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return std::nullopt;
    return it->second;
}

bool MemoryPrefs::Contains(std::string_view key) const { return m_values.find(key) != m_values.end(); }

bool MemoryPrefs::Store(std::string_view key, const PrefValue& value) {
    auto it = m_values.find(key);
    if (it == m_values.end()) {
        m_values.emplace(std::string(key), value);
    } else {
        // Assigning the variant replaces kind and value together, so an int key can become a
        // string key.
        it->second = value;
    }
    return true;
}

bool MemoryPrefs::Erase(std::string_view key) {
    auto it = m_values.find(key);
    if (it != m_values.end()) m_values.erase(it);
    // An absent key also counts as success.
    return true;
}

bool MemoryPrefs::EraseAll() {
    m_values.clear();
    return true;
}

}  // namespace Engine
