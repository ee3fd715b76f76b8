#pragma once

#include <concepts>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/core/Observable.h"
#include "engine/di/TypeName.h"
#include "meta/model/SaveFormatError.h"
#include "meta/model/SaveIn.h"
#include "meta/model/SaveOut.h"
#include "meta/model/SaveTypeRegistry.h"
#include "meta/model/UtcDateTime.h"

namespace Zarvo::Meta::Core {

template <class T>
class RecordFields;

// A class with a save form: it lists its stored members in a static DescribeFields (see RecordFields).
template <class T>
concept SaveRecord = requires(RecordFields<T>& fields) { T::DescribeFields(fields); };

namespace Detail {
template <class T>
inline constexpr bool kNoSaveForm = false;
}

// How one C++ type is written to and read from the save format. Write describes the value; Read fills
// `target` from the text, where what the text leaves out keeps the value `target` already has (so absent
// members keep their constructor defaults).
template <class T>
struct SaveCodec {
    static_assert(Detail::kNoSaveForm<T>,
                  "this type has no save form: give it a static DescribeFields(RecordFields<T>&) or a SaveCodec");
};

template <>
struct SaveCodec<bool> {
    static void Write(SaveOut& out, bool value) { out.Bool(value); }
    static void Read(const SaveIn& in, bool& target) { target = in.ReadBool(); }
};

template <>
struct SaveCodec<std::int32_t> {
    static void Write(SaveOut& out, std::int32_t value) { out.Int(value); }
    static void Read(const SaveIn& in, std::int32_t& target) { target = in.ReadInt32(); }
};

template <>
struct SaveCodec<std::int64_t> {
    static void Write(SaveOut& out, std::int64_t value) { out.Int(value); }
    static void Read(const SaveIn& in, std::int64_t& target) { target = in.ReadInt64(); }
};

template <>
struct SaveCodec<float> {
    static void Write(SaveOut& out, float value) { out.Float(value); }
    static void Read(const SaveIn& in, float& target) { target = in.ReadFloat(); }
};

template <>
struct SaveCodec<double> {
    static void Write(SaveOut& out, double value) { out.Double(value); }
    static void Read(const SaveIn& in, double& target) { target = in.ReadDouble(); }
};

template <>
struct SaveCodec<std::string> {
    static void Write(SaveOut& out, const std::string& value) { out.String(value); }
    static void Read(const SaveIn& in, std::string& target) { target = in.ReadString(); }
};

// Instants as ISO 8601 text ending in "Z".
template <>
struct SaveCodec<UtcDateTime> {
    static void Write(SaveOut& out, UtcDateTime value) { out.String(UtcDateTimeText::Format(value)); }
    static void Read(const SaveIn& in, UtcDateTime& target) {
        const std::string text = in.ReadString();
        const std::optional<UtcDateTime> parsed = UtcDateTimeText::Parse(text);
        if (!parsed) in.Fail("expected an ISO 8601 date and time, found \"" + text + "\"");
        target = *parsed;
    }
};

// Enums by number.
template <class E>
    requires std::is_enum_v<E>
struct SaveCodec<E> {
    static void Write(SaveOut& out, E value) { out.Int(static_cast<std::int64_t>(value)); }
    static void Read(const SaveIn& in, E& target) {
        const std::int64_t value = in.ReadInt64();
        using U = std::underlying_type_t<E>;
        if (static_cast<std::int64_t>(static_cast<U>(value)) != value) in.Fail("enum value out of range");
        target = static_cast<E>(static_cast<U>(value));
    }
};

// Absent values are null, so as members they are left out of the text.
template <class T>
struct SaveCodec<std::optional<T>> {
    static void Write(SaveOut& out, const std::optional<T>& value) {
        if (value) {
            SaveCodec<T>::Write(out, *value);
        } else {
            out.Null();
        }
    }
    static void Read(const SaveIn& in, std::optional<T>& target) {
        if (in.IsNull()) {
            target.reset();
            return;
        }
        if (!target) target.emplace();
        SaveCodec<T>::Read(in, *target);
    }
};

// A stored list replaces the whole list: defaults a constructor put in it are not kept beside the
// stored elements.
template <class T>
struct SaveCodec<std::vector<T>> {
    static void Write(SaveOut& out, const std::vector<T>& value) {
        out.BeginArray();
        for (const T& element : value) {
            SaveOut slot = out.Append();
            SaveCodec<T>::Write(slot, element);
        }
    }
    static void Read(const SaveIn& in, std::vector<T>& target) {
        if (in.IsNull()) {
            target.clear();
            return;
        }
        const std::size_t count = in.Size();
        std::vector<T> elements;
        elements.reserve(count);
        for (std::size_t i = 0; i < count; ++i) SaveCodec<T>::Read(in.Element(i), elements.emplace_back());
        target = std::move(elements);
    }
};

// An observable value is an object whose "Value" holds the value, beside a "HasValue" flag that readers
// ignore. Reading fills the observable in place (subscribers hear the stored value) instead of replacing
// it, so subscriptions made on the record survive.
template <class T>
struct SaveCodec<Engine::Observable<T>> {
    static void Write(SaveOut& out, const Engine::Observable<T>& value) {
        out.BeginObject();
        SaveOut inner = out.Member("Value");
        SaveCodec<T>::Write(inner, value.Value());
        out.Member("HasValue").Bool(true);
    }
    static void Read(const SaveIn& in, Engine::Observable<T>& target) {
        if (in.IsNull()) return;
        const std::optional<SaveIn> inner = in.Member("Value");
        if (!inner) return;
        T value = target.Value();
        SaveCodec<T>::Read(*inner, value);
        target.SetValue(std::move(value));
    }
};

// Shared objects: null is null; an object of a class other than the declared one carries "$type" as its
// first member, and reading constructs the class its tag names (SaveTypeRegistry). An unknown tag fails
// the read, as does an object of an abstract declared class without one.
template <class T>
struct SaveCodec<std::shared_ptr<T>> {
    static void Write(SaveOut& out, const std::shared_ptr<T>& value) {
        if (!value) {
            out.Null();
            return;
        }
        if constexpr (std::is_polymorphic_v<T>) {
            const std::type_index actual(typeid(*value));
            if (actual != std::type_index(typeid(T))) {
                const SaveTypeEntry* entry = SaveTypeRegistry::FindByType(typeid(T), actual);
                if (!entry) {
                    throw SaveFormatError(Engine::DiTypeName(typeid(*value)) + " has no save type tag as a " +
                                              Engine::DiTypeName(typeid(T)),
                                          DescribeSavePath(out.path()));
                }
                out.BeginObject();
                out.Member("$type").String(entry->tag);
                entry->writeMembers(static_cast<const void*>(value.get()), out);
                return;
            }
        }
        if constexpr (std::is_abstract_v<T>) {
            // Unreachable: an object's dynamic class is never abstract.
            out.Null();
        } else {
            SaveCodec<T>::Write(out, *value);
        }
    }

    static void Read(const SaveIn& in, std::shared_ptr<T>& target) {
        if (in.IsNull()) {
            target.reset();
            return;
        }
        if (in.IsObject()) {
            if (const std::optional<std::string> tag = in.TypeTag()) {
                target = ReadTagged(in, *tag);
                return;
            }
        }
        if constexpr (std::is_abstract_v<T> || !std::default_initializable<T>) {
            in.Fail("cannot create " + Engine::DiTypeName(typeid(T)) + " without a \"$type\" naming its class");
        } else {
            auto made = std::make_shared<T>();
            SaveCodec<T>::Read(in, *made);
            target = std::move(made);
        }
    }

private:
    static std::shared_ptr<T> ReadTagged(const SaveIn& in, const std::string& tag) {
        const SaveTypeEntry* entry = SaveTypeRegistry::FindByTag(typeid(T), tag);
        if (!entry) {
            const SaveIn at = *in.Member("$type");
            if (SaveTypeRegistry::IsKnownTag(tag)) {
                at.Fail("type '" + tag + "' cannot stand for " + Engine::DiTypeName(typeid(T)));
            }
            at.Fail("unknown type '" + tag + "'");
        }
        return std::static_pointer_cast<T>(entry->read(in));
    }
};

}  // namespace Zarvo::Meta::Core
