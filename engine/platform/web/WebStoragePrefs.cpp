#include "engine/platform/web/WebStoragePrefs.h"

#include <emscripten/emscripten.h>

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"

namespace Engine {

namespace {

// Each call answers a status and reports errors through the log instead of throwing into C++.
// clang-format off
EM_JS(int, oddjobs_storage_available, (), {
    try { return typeof window.localStorage !== 'undefined' && window.localStorage !== null ? 1 : 0; }
    catch (e) { return 0; }
});
// A malloc'ed UTF-8 copy of the stored text, or 0 when the key is absent.
EM_JS(char*, oddjobs_storage_get, (const char* key), {
    let text = null;
    try { text = window.localStorage.getItem(UTF8ToString(key)); } catch (e) { return 0; }
    if (text === null) return 0;
    const size = lengthBytesUTF8(text) + 1;
    const out = _malloc(size);
    stringToUTF8(text, out, size);
    return out;
});
EM_JS(int, oddjobs_storage_set, (const char* key, const char* value), {
    try { window.localStorage.setItem(UTF8ToString(key), UTF8ToString(value)); return 1; }
    catch (e) { console.warn('localStorage refused ' + UTF8ToString(key) + ': ' + e); return 0; }
});
EM_JS(int, oddjobs_storage_remove, (const char* key), {
    try { window.localStorage.removeItem(UTF8ToString(key)); return 1; } catch (e) { return 0; }
});
EM_JS(int, oddjobs_storage_remove_prefixed, (const char* prefix), {
    try {
        const p = UTF8ToString(prefix);
        const doomed = [];
        for (let i = 0; i < window.localStorage.length; ++i) {
            const k = window.localStorage.key(i);
            if (k !== null && k.startsWith(p)) doomed.push(k);
        }
        for (const k of doomed) window.localStorage.removeItem(k);
        return 1;
    } catch (e) { return 0; }
});
// clang-format on

std::optional<std::string> ReadText(const std::string& key) {
    char* text = oddjobs_storage_get(key.c_str());
    if (!text) return std::nullopt;
    std::string copy(text);
    std::free(text);
    return copy;
}

std::string Encode(const PrefValue& value) {
    if (const auto* s = std::get_if<std::string>(&value)) return "s" + *s;
    if (const auto* i = std::get_if<int>(&value)) return "i" + std::to_string(*i);
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::get<float>(value));
    return "f" + std::string(buffer, result.ptr);
}

std::optional<PrefValue> Decode(const std::string& text) {
    if (text.empty()) return std::nullopt;
    const char* begin = text.data() + 1;
    const char* end = text.data() + text.size();
    switch (text.front()) {
        case 's': return PrefValue(text.substr(1));
        case 'i': {
            int value = 0;
            const auto [stop, ec] = std::from_chars(begin, end, value);
            if (ec != std::errc() || stop != end) return std::nullopt;
            return PrefValue(value);
        }
        case 'f': {
            // strtof reads what to_chars wrote, infinities and NaN included.
            char* stop = nullptr;
            const std::string digits(begin, end);
            const float value = std::strtof(digits.c_str(), &stop);
            if (digits.empty() || stop != digits.c_str() + digits.size()) return std::nullopt;
            return PrefValue(value);
        }
        default: return std::nullopt;
    }
}

}  // namespace

std::unique_ptr<WebStoragePrefs> WebStoragePrefs::Open(std::string prefix) {
    if (!oddjobs_storage_available()) {
        Log::Warning("This browser gives the page no localStorage: progress will not be saved");
        return nullptr;
    }
    return std::unique_ptr<WebStoragePrefs>(new WebStoragePrefs(std::move(prefix)));
}

std::string WebStoragePrefs::StorageKey(std::string_view key) const { return m_prefix + std::string(key); }

std::optional<PrefValue> WebStoragePrefs::Load(std::string_view key) const {
    const auto text = ReadText(StorageKey(key));
    if (!text) return std::nullopt;
    auto value = Decode(*text);
    if (!value) Log::Warning("Stored preference '" + std::string(key) + "' cannot be read; it reads as its default");
    return value;
}

bool WebStoragePrefs::Contains(std::string_view key) const { return ReadText(StorageKey(key)).has_value(); }

bool WebStoragePrefs::Store(std::string_view key, const PrefValue& value) {
    const std::string storageKey = StorageKey(key);
    if (oddjobs_storage_set(storageKey.c_str(), Encode(value).c_str())) return true;
    Log::Error("Preference '" + std::string(key) + "' was not saved: the browser refused the write (storage full or off)");
    return false;
}

bool WebStoragePrefs::Erase(std::string_view key) {
    const std::string storageKey = StorageKey(key);
    if (oddjobs_storage_remove(storageKey.c_str())) return true;
    Log::Error("Preference '" + std::string(key) + "' could not be deleted: the browser refused");
    return false;
}

bool WebStoragePrefs::EraseAll() {
    if (oddjobs_storage_remove_prefixed(m_prefix.c_str())) return true;
    Log::Error("The stored preferences could not be deleted: the browser refused");
    return false;
}

}  // namespace Engine
