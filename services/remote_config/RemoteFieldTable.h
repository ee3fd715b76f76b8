#pragma once

#include <any>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/reflect/TypeRegistry.h"
#include "services/remote_config/RemoteConfig.h"
#include "services/remote_config/RemoteField.h"
#include "services/remote_config/RemoteJSONField.h"
#include "services/remote_config/RemoteJson.h"

// Full JSON header (through RemoteJson.h): include this only from the .cpp that lists a class's fields.

namespace Game {

namespace Detail {

template <class T>
bool AssignConverted(T& target, const std::any& value) {
    if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        if (const auto* v = std::any_cast<std::int32_t>(&value)) {
            target = static_cast<T>(*v);
            return true;
        }
        if (const auto* v = std::any_cast<std::int64_t>(&value)) {
            target = static_cast<T>(*v);
            return true;
        }
        if (const auto* v = std::any_cast<bool>(&value)) {
            target = static_cast<T>(*v);
            return true;
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (const auto* v = std::any_cast<float>(&value)) {
            target = static_cast<T>(*v);
            return true;
        }
        if (const auto* v = std::any_cast<double>(&value)) {
            target = static_cast<T>(*v);
            return true;
        }
    }
    return false;
}

}  // namespace Detail

// The remotely tunable fields of one configuration class, in field order: for each, the field's
// name, its tag (remote key and parser) and how a parsed value is stored into it and read back as JSON.
// C++ has no attributes to find them by, so the class lists them once:
//
//   const RemoteFieldTable& LevelMultipliersConfig::RemoteFields() const {
//       static const RemoteFieldTable table =
//           RemoteFieldTable()
//               .JsonField("m_levelMultipliersItems", &LevelMultipliersConfig::m_levelMultipliersItems,
//                          "levels_config_list")
//               .Field("m_showMultiplierEachLevel", &LevelMultipliersConfig::m_showMultiplierEachLevel,
//                      RemoteIntField("show_multiplier_each_level"));
//       return table;
//   }
//
// A parsed value is stored as it is when the field has the tag's value type; integer kinds (int, bool,
// enum) and floating kinds convert among themselves (an integer tag on a bool field stores value != 0).
class RemoteFieldTable {
public:
    struct Entry {
        std::string field;
        std::shared_ptr<const RemoteField> tag;
        // Stores a value the tag parsed; throws std::logic_error when the value's type does not fit.
        std::function<void(RemoteConfig& asset, std::any& value)> assign;
        // The field's current value as compact JSON text.
        std::function<std::string(const RemoteConfig& asset)> currentJson;
    };

    template <class C, class M, class Tag>
        requires(std::derived_from<C, RemoteConfig> && std::derived_from<Tag, RemoteField>)
    RemoteFieldTable& Field(std::string field, M C::*member, Tag tag) {
        return Field<C, M>(
            std::move(field), [member](const C& asset) -> const M& { return asset.*member; },
            [member](C& asset, M value) { asset.*member = std::move(value); }, std::move(tag));
    }

    // A field stored through a setter, for values the class checks before taking them. `getter` takes
    // const C& and gives the field's value; `setter` takes (C&, M).
    template <class C, class M, class Getter, class Setter, class Tag>
        requires(std::derived_from<C, RemoteConfig> && std::derived_from<Tag, RemoteField> &&
                 std::is_invocable_v<const Getter&, const C&> && std::is_invocable_v<const Setter&, C&, M>)
    RemoteFieldTable& Field(std::string field, Getter getter, Setter setter, Tag tag) {
        Entry entry;
        entry.field = field;
        entry.tag = std::make_shared<const Tag>(std::move(tag));
        entry.assign = [setter, field, key = entry.tag->Name()](RemoteConfig& asset, std::any& value) {
            C& self = dynamic_cast<C&>(asset);
            if (M* same = std::any_cast<M>(&value)) {
                setter(self, std::move(*same));
                return;
            }
            M converted{};
            if (!Detail::AssignConverted(converted, value)) {
                throw std::logic_error("remote field '" + key + "' (" + field + "): a " +
                                       Engine::TypeRegistry::DisplayName(value.type()) +
                                       " value does not fit the field's type " +
                                       Engine::TypeRegistry::DisplayName(typeid(M)));
            }
            setter(self, std::move(converted));
        };
        entry.currentJson = [getter](const RemoteConfig& asset) {
            return RemoteJson::Write<M>(getter(dynamic_cast<const C&>(asset))).dump();
        };
        m_entries.push_back(std::move(entry));
        return *this;
    }

    // A RemoteJSONField reading into the field's own type.
    template <class C, class M>
        requires std::derived_from<C, RemoteConfig>
    RemoteFieldTable& JsonField(std::string field, M C::*member, std::string key) {
        return Field(std::move(field), member, RemoteJSONField(std::move(key), RemoteJsonTypeOf<M>()));
    }
    template <class C, class M, class Getter, class Setter>
        requires std::derived_from<C, RemoteConfig>
    RemoteFieldTable& JsonField(std::string field, Getter getter, Setter setter, std::string key) {
        return Field<C, M>(std::move(field), std::move(getter), std::move(setter),
                           RemoteJSONField(std::move(key), RemoteJsonTypeOf<M>()));
    }

    // The tagged fields of a base class, at this point of the list.
    RemoteFieldTable& Base(const RemoteFieldTable& base) {
        m_entries.insert(m_entries.end(), base.m_entries.begin(), base.m_entries.end());
        return *this;
    }

    const std::vector<Entry>& Entries() const { return m_entries; }

private:
    std::vector<Entry> m_entries;
};

}  // namespace Game
