/*
 * Implements the typed getters over the Load hook, answering the caller's default unless the
 * stored variant holds exactly the requested kind.
 */
#include "engine/prefs/IPrefs.h"

#include <utility>

namespace Engine {

namespace {

template <typename T>
std::optional<T> As(const std::optional<PrefValue>& value) {
    if (!value) return std::nullopt;
    // No conversion takes place: a stored int 3 read as float gives nothing.
    if (const T* held = std::get_if<T>(&*value)) return *held;
    return std::nullopt;
}

}  // namespace

std::string IPrefs::GetString(std::string_view key, std::string_view defaultValue) const {
    std::optional<PrefValue> value = Load(key);
    if (value) {
        // Moves the text out of the local copy, sparing large strings a second copy.
        if (std::string* held = std::get_if<std::string>(&*value)) return std::move(*held);
    }
    return std::string(defaultValue);
}

int IPrefs::GetInt(std::string_view key, int defaultValue) const { return As<int>(Load(key)).value_or(defaultValue); }

float IPrefs::GetFloat(std::string_view key, float defaultValue) const {
    return As<float>(Load(key)).value_or(defaultValue);
}

}  // namespace Engine
