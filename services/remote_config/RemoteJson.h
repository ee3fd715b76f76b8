#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/JsonText.h"
#include "engine/reflect/TypeRegistry.h"
#include "services/remote_config/RemoteJsonError.h"

// Full JSON header: include this only from .cpp files that describe remote fields or records.

namespace Game {

template <class T>
struct RemoteJsonCodec;

// A record with a remote JSON form declares, next to it (found by argument-dependent lookup):
//   void FromRemoteJson(const nlohmann::json& json, Record& record, const std::string& path);
//   nlohmann::json ToRemoteJson(const Record& record);
template <class T>
concept RemoteJsonRecord = requires(const nlohmann::json& json, T& record, const T& view, const std::string& path) {
    FromRemoteJson(json, record, path);
    { ToRemoteJson(view) } -> std::same_as<nlohmann::json>;
};

// Reading follows the forgiving conversions remote values are written with: numbers and booleans
// are read where text is wanted, numeric and boolean text where numbers and booleans are wanted;
// members the value leaves out keep what the target has, unknown members are ignored.
namespace RemoteJson {

std::string Describe(const nlohmann::json& json);
std::string MemberPath(const std::string& path, std::string_view member);
std::string ElementPath(const std::string& path, std::size_t index);

// Throws RemoteJsonError unless `json` is an object.
void ExpectObject(const nlohmann::json& json, const std::string& path);

// Reads member `key` of `object` into `target` when the object has it.
template <class T>
void ReadMember(const nlohmann::json& object, std::string_view key, T& target, const std::string& path) {
    const auto found = object.find(key);
    if (found != object.end()) RemoteJsonCodec<T>::Read(*found, target, MemberPath(path, key));
}

template <class T>
nlohmann::json Write(const T& value) {
    return RemoteJsonCodec<T>::Write(value);
}

// Parses `text` as JSON and reads it into a new T (its defaults, overwritten by what the text holds).
// Throws nlohmann::json::parse_error for text that is not JSON and RemoteJsonError for a wrong shape.
template <class T>
T Parse(std::string_view text) {
    T value{};
    RemoteJsonCodec<T>::Read(Engine::JsonText::Parse(text), value, {});
    return value;
}

bool ReadBool(const nlohmann::json& json, const std::string& path);
std::int64_t ReadInteger(const nlohmann::json& json, std::int64_t min, std::int64_t max, const std::string& path);
double ReadNumber(const nlohmann::json& json, const std::string& path);
std::string ReadString(const nlohmann::json& json, const std::string& path);
// Single-precision values written in their shortest form (0.1, not 0.10000000149011612).
nlohmann::json WriteFloat(float value);

}  // namespace RemoteJson

template <>
struct RemoteJsonCodec<bool> {
    static void Read(const nlohmann::json& json, bool& target, const std::string& path) {
        target = RemoteJson::ReadBool(json, path);
    }
    static nlohmann::json Write(bool value) { return value; }
};

template <class I>
    requires(std::integral<I> && !std::same_as<I, bool>)
struct RemoteJsonCodec<I> {
    static void Read(const nlohmann::json& json, I& target, const std::string& path) {
        constexpr auto kMax = std::numeric_limits<I>::max();
        const std::int64_t max = std::cmp_greater(kMax, std::numeric_limits<std::int64_t>::max())
                                     ? std::numeric_limits<std::int64_t>::max()
                                     : static_cast<std::int64_t>(kMax);
        target = static_cast<I>(
            RemoteJson::ReadInteger(json, static_cast<std::int64_t>(std::numeric_limits<I>::min()), max, path));
    }
    static nlohmann::json Write(I value) { return value; }
};

template <>
struct RemoteJsonCodec<float> {
    static void Read(const nlohmann::json& json, float& target, const std::string& path) {
        target = static_cast<float>(RemoteJson::ReadNumber(json, path));
    }
    static nlohmann::json Write(float value) { return RemoteJson::WriteFloat(value); }
};

template <>
struct RemoteJsonCodec<double> {
    static void Read(const nlohmann::json& json, double& target, const std::string& path) {
        target = RemoteJson::ReadNumber(json, path);
    }
    static nlohmann::json Write(double value) { return value; }
};

template <>
struct RemoteJsonCodec<std::string> {
    static void Read(const nlohmann::json& json, std::string& target, const std::string& path) {
        target = RemoteJson::ReadString(json, path);
    }
    static nlohmann::json Write(const std::string& value) { return value; }
};

// Enums are written as their number; read from a number or from a registered member name.
template <class E>
    requires std::is_enum_v<E>
struct RemoteJsonCodec<E> {
    static void Read(const nlohmann::json& json, E& target, const std::string& path) {
        using U = std::underlying_type_t<E>;
        if (json.is_string()) {
            const Engine::EnumInfo* info = Engine::TypeRegistry::FindEnum(typeid(E));
            const std::string& name = json.get_ref<const std::string&>();
            if (info) {
                if (const auto value = info->ValueOf(name)) {
                    target = static_cast<E>(*value);
                    return;
                }
            }
            throw RemoteJsonError(path, "expected a member of " + Engine::TypeRegistry::DisplayName(typeid(E)) +
                                            ", found " + RemoteJson::Describe(json));
        }
        target = static_cast<E>(RemoteJson::ReadInteger(json, static_cast<std::int64_t>(std::numeric_limits<U>::min()),
                                                        static_cast<std::int64_t>(std::numeric_limits<U>::max()), path));
    }
    static nlohmann::json Write(E value) { return static_cast<std::int64_t>(value); }
};

// Lists: an array; null reads as an empty list.
template <class T>
struct RemoteJsonCodec<std::vector<T>> {
    static void Read(const nlohmann::json& json, std::vector<T>& target, const std::string& path) {
        if (json.is_null()) {
            target.clear();
            return;
        }
        if (!json.is_array()) throw RemoteJsonError(path, "expected a list, found " + RemoteJson::Describe(json));
        std::vector<T> read(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            RemoteJsonCodec<T>::Read(json[i], read[i], RemoteJson::ElementPath(path, i));
        }
        target = std::move(read);
    }
    static nlohmann::json Write(const std::vector<T>& value) {
        nlohmann::json array = nlohmann::json::array();
        for (const T& element : value) array.push_back(RemoteJsonCodec<T>::Write(element));
        return array;
    }
};

template <class T>
    requires RemoteJsonRecord<T>
struct RemoteJsonCodec<T> {
    static void Read(const nlohmann::json& json, T& target, const std::string& path) {
        if (json.is_null()) return;
        RemoteJson::ExpectObject(json, path);
        FromRemoteJson(json, target, path);
    }
    static nlohmann::json Write(const T& value) { return ToRemoteJson(value); }
};

}  // namespace Game

#include "services/remote_config/RemoteJSONField.h"

namespace Game {

template <class T>
RemoteJsonType RemoteJsonTypeOf() {
    return RemoteJsonType{std::type_index(typeid(T)), [](const nlohmann::json& json) -> std::any {
                              T value{};
                              RemoteJsonCodec<T>::Read(json, value, {});
                              return value;
                          }};
}

}  // namespace Game
