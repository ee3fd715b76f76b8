/*
 * Saves preference values as text in the browser's localStorage and reads them back. On the way
 * in, Encode puts a one-letter kind in front of the value and a JavaScript function stores the
 * bytes under the prefixed key. On the way out, ReadText copies the bytes into C++ memory and
 * Decode rebuilds the value from the letter. Nothing is cached, so each call goes to the browser
 * and sees what is stored at that moment. A failure comes back as a status, which the class
 * methods turn into a log line and a null or false result.
 */
#include "engine/platform/web/WebStoragePrefs.h"

#include <emscripten/emscripten.h>

#include <charconv>
#include <cstdlib>
#include <cstring>

#include "engine/core/Log.h"

namespace Engine {

namespace {

// Keys and values cross into JavaScript byte for byte: each byte becomes one character 0-255 of the
// stored string, so any bytes (NUL, text that is not UTF-8, a binary blob) come back exactly as
// written. Each call answers a status and reports errors through the log instead of throwing into C++.
// clang-format off
EM_JS(int, oddjobs_storage_available, (), {
    try { return typeof window.localStorage !== 'undefined' && window.localStorage !== null ? 1 : 0; }
    catch (e) { return 0; }
});
// A malloc'ed copy of the stored bytes (their count in *length), or 0 when the key is absent or holds
// characters this store never writes.
EM_JS(char*, oddjobs_storage_get, (const char* key, int keyLength, int* length), {
    let k = "";
    for (let i = 0; i < keyLength; i += 8192) k += String.fromCharCode.apply(null, HEAPU8.subarray(key + i, key + Math.min(keyLength, i + 8192)));
    let text = null;
    try { text = window.localStorage.getItem(k); } catch (e) { return 0; }
    if (text === null) return 0;
    const out = _malloc(text.length + 1);
    for (let i = 0; i < text.length; ++i) {
        // One UTF-16 unit of the stored string stands for one byte. A unit above 255 cannot have
        // come from the setter below, so the buffer is freed and the length set to -1, which tells
        // foreign text apart from an absent key, where the length keeps the caller's value.
        const c = text.charCodeAt(i);
        if (c > 255) { _free(out); HEAP32[length >> 2] = -1; return 0; }
        HEAPU8[out + i] = c;
    }
    HEAP32[length >> 2] = text.length;
    return out;
});
// Bytes are turned into characters in chunks of 8192 because apply passes each byte as its own
// argument, and engines limit how many a call may take. A value of 20000 bytes goes in three
// chunks: 8192, 8192 and 3616. setItem throws when the quota is full, which becomes the answer 0.
EM_JS(int, oddjobs_storage_set, (const char* key, int keyLength, const char* value, int valueLength), {
    const bytes = (p, n) => {
        let s = "";
        for (let i = 0; i < n; i += 8192) s += String.fromCharCode.apply(null, HEAPU8.subarray(p + i, p + Math.min(n, i + 8192)));
        return s;
    };
    try { window.localStorage.setItem(bytes(key, keyLength), bytes(value, valueLength)); return 1; }
    catch (e) { console.warn('localStorage refused a write: ' + e); return 0; }
});
// Removing an absent key does not throw, so it also answers 1.
EM_JS(int, oddjobs_storage_remove, (const char* key, int keyLength), {
    let k = "";
    for (let i = 0; i < keyLength; i += 8192) k += String.fromCharCode.apply(null, HEAPU8.subarray(key + i, key + Math.min(keyLength, i + 8192)));
    try { window.localStorage.removeItem(k); return 1; } catch (e) { return 0; }
});
EM_JS(int, oddjobs_storage_remove_prefixed, (const char* prefix, int prefixLength), {
    try {
        const p = String.fromCharCode.apply(null, HEAPU8.subarray(prefix, prefix + prefixLength));
        // Matching keys are collected first and removed afterwards: removing while counting
        // through key(i) would shift the later indices and skip entries. An empty prefix matches
        // every key.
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

int Size(const std::string& text) { return static_cast<int>(text.size()); }

// The stored bytes; nullopt for an absent key, and `foreign` set when the key holds text this store
// did not write.
std::optional<std::string> ReadText(const std::string& key, bool* foreign = nullptr) {
    // Must start at 0, since the getter leaves it alone for an absent key; a negative length then
    // can only mean foreign text.
    int length = 0;
    char* bytes = oddjobs_storage_get(key.data(), Size(key), &length);
    // Set before the null check, because foreign text also comes back as a null pointer.
    if (foreign) *foreign = length < 0;
    if (!bytes) return std::nullopt;
    // Built from the explicit length, since the bytes may contain NUL. The buffer came from malloc
    // on the JavaScript side, so it is released with free once copied.
    std::string copy(bytes, static_cast<std::size_t>(length));
    std::free(bytes);
    return copy;
}

// The string "abc" becomes "sabc", the int 42 becomes "i42" and the float 0.5 becomes "f0.5".
// to_chars without a precision writes the shortest digits that read back as the same float, so
// nothing is lost, and 32 characters are ample for that form.
std::string Encode(const PrefValue& value) {
    if (const auto* s = std::get_if<std::string>(&value)) return "s" + *s;
    if (const auto* i = std::get_if<int>(&value)) return "i" + std::to_string(*i);
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::get<float>(value));
    return "f" + std::string(buffer, result.ptr);
}

// The reverse of Encode: the first character picks the parser and the rest is the payload. Answers
// nullopt for empty text, an unknown letter or a payload that does not parse to its end. A string
// may have an empty payload; a number may not.
std::optional<PrefValue> Decode(const std::string& text) {
    if (text.empty()) return std::nullopt;
    const char* begin = text.data() + 1;
    const char* end = text.data() + text.size();
    switch (text.front()) {
        case 's': return PrefValue(text.substr(1));
        case 'i': {
            int value = 0;
            const auto [stop, ec] = std::from_chars(begin, end, value);
            // Both checks are needed: ec catches "i" with no digits and numbers too large for an
            // int, while stop != end catches trailing text such as "i42x".
            if (ec != std::errc() || stop != end) return std::nullopt;
            return PrefValue(value);
        }
        case 'f': {
            // strtof reads what to_chars wrote, infinities and NaN included.
            char* stop = nullptr;
            // strtof needs a terminated string and reports where it stopped. Comparing that with
            // the real end rejects trailing text, including anything after an embedded NUL.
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
    // The constructor is private, so make_unique could not call it.
    return std::unique_ptr<WebStoragePrefs>(new WebStoragePrefs(std::move(prefix)));
}

std::string WebStoragePrefs::StorageKey(std::string_view key) const { return m_prefix + std::string(key); }

// An absent key answers nullopt silently, as that is the normal first visit. Text that is there
// but foreign or undecodable also answers nullopt, with a warning in the log.
std::optional<PrefValue> WebStoragePrefs::Load(std::string_view key) const {
    bool foreign = false;
    const auto text = ReadText(StorageKey(key), &foreign);
    auto value = text ? Decode(*text) : std::nullopt;
    if (text || foreign) {
        if (!value) Log::Warning("Stored preference '" + std::string(key) + "' cannot be read; it reads as its default");
    }
    return value;
}

// Asks whether the key holds anything, not whether it can be decoded: for unreadable text this
// answers true while Load answers nullopt.
bool WebStoragePrefs::Contains(std::string_view key) const {
    bool foreign = false;
    return ReadText(StorageKey(key), &foreign).has_value() || foreign;
}

bool WebStoragePrefs::Store(std::string_view key, const PrefValue& value) {
    const std::string storageKey = StorageKey(key);
    const std::string text = Encode(value);
    if (oddjobs_storage_set(storageKey.data(), Size(storageKey), text.data(), Size(text))) return true;
    Log::Error("Preference '" + std::string(key) + "' was not saved: the browser refused the write (storage full or off)");
    return false;
}

bool WebStoragePrefs::Erase(std::string_view key) {
    const std::string storageKey = StorageKey(key);
    if (oddjobs_storage_remove(storageKey.data(), Size(storageKey))) return true;
    Log::Error("Preference '" + std::string(key) + "' could not be deleted: the browser refused");
    return false;
}

bool WebStoragePrefs::EraseAll() {
    if (oddjobs_storage_remove_prefixed(m_prefix.data(), Size(m_prefix))) return true;
    Log::Error("The stored preferences could not be deleted: the browser refused");
    return false;
}

}  // namespace Engine
