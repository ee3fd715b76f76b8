#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

// One stored value. The alternative held is the key's kind: a key written with SetInt is an int key
// until it is written again with another setter.
using PrefValue = std::variant<std::string, int, float>;

// Key-value preferences that outlive the process (player progress, settings, flags such as "no_ads").
// Keys are arbitrary UTF-8 strings; string values may be large (whole JSON documents).
//
// Reading a key as a kind other than the one it was written with answers the default, exactly as when
// the key is missing, so a renamed or retyped setting falls back to its default instead of being
// reinterpreted.
//
// Writers answer whether the change is stored. A write that fails leaves the previous value readable;
// the store logs the failure with the key's name. A store that could not be opened where it was meant
// to live keeps its writes in memory for the rest of the run but answers false to each: nothing was
// saved.
//
// The public calls are fixed here and forward to the store's hooks, so default arguments and the kind
// rule behave the same whichever store sits behind the interface.
class IPrefs {
public:
    virtual ~IPrefs() = default;

    bool HasKey(std::string_view key) const { return Contains(key); }

    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    bool SetString(std::string_view key, std::string_view value) { return Store(key, PrefValue(std::string(value))); }

    int GetInt(std::string_view key, int defaultValue = 0) const;
    bool SetInt(std::string_view key, int value) { return Store(key, PrefValue(value)); }

    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    bool SetFloat(std::string_view key, float value) { return Store(key, PrefValue(value)); }

    // Removing a key that is not there is a success: afterwards the key is absent either way.
    bool DeleteKey(std::string_view key) { return Erase(key); }
    bool DeleteAll() { return EraseAll(); }

    // Every write is stored by the time its setter returns; this is only the hook callers expect to
    // find before suspending or quitting.
    void Save() { Flush(); }

protected:
    // The stored value, or nothing when the key is absent or cannot be read.
    virtual std::optional<PrefValue> Load(std::string_view key) const = 0;
    virtual bool Contains(std::string_view key) const = 0;
    virtual bool Store(std::string_view key, const PrefValue& value) = 0;
    virtual bool Erase(std::string_view key) = 0;
    virtual bool EraseAll() = 0;
    virtual void Flush() {}
};

}  // namespace Engine
