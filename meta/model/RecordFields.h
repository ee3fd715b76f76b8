#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "meta/model/SaveCodec.h"

namespace Zarvo::Meta::Core {

// The table of a record's stored members, in the order they are written. A record lists them once, in a
// public static function, and every save and load of that record goes through the table:
//
//   struct BonusTime {
//       float AddPercentes = 0.0f;
//       std::int64_t EndTime = 0;
//       static void DescribeFields(RecordFields<BonusTime>& fields) {
//           fields.Field("AddPercentes", &BonusTime::AddPercentes).Field("EndTime", &BonusTime::EndTime);
//       }
//   };
//
// Being a static member, DescribeFields reaches private fields that are stored as well. Members missing
// from a stored text keep the value the record already has; members the table does not list are ignored;
// members written as null are left out of the text.
template <class T>
class RecordFields {
public:
    // The table, built from T::DescribeFields the first time it is needed.
    static const RecordFields& Instance() {
        static const RecordFields table = [] {
            RecordFields fields;
            T::DescribeFields(fields);
            return fields;
        }();
        return table;
    }

    // A member written and read in place (observables are filled in place, so their subscribers stay).
    template <class C, class M>
        requires std::is_base_of_v<C, T>
    RecordFields& Field(std::string_view name, M C::*member) {
        Add(name, [member](const T& record, SaveOut& out) { SaveCodec<M>::Write(out, static_cast<const C&>(record).*member); },
            [member](const SaveIn& in, T& record) { SaveCodec<M>::Read(in, static_cast<C&>(record).*member); });
        return *this;
    }

    // A publicly readable value that is written but never assigned from the text (a computed flag such as
    // an item's IsEquipable). `getter` is a const member function of T or of a base, or a callable taking
    // const T&.
    template <class G>
        requires std::is_invocable_v<G&, const T&>
    RecordFields& ReadOnly(std::string_view name, G getter) {
        Add(name, Writer(std::move(getter)), nullptr);
        return *this;
    }

    // A value read through a getter and assigned through a setter (a member function taking the value, or
    // a callable taking (T&, value)), for state whose setter does more than store it.
    template <class G, class S>
        requires std::is_invocable_v<G&, const T&>
    RecordFields& Property(std::string_view name, G getter, S setter) {
        using M = std::remove_cvref_t<std::invoke_result_t<G&, const T&>>;
        static_assert(std::is_invocable_v<S&, T&, M>, "the setter must take (T&, value) or be a member function taking the value");
        Add(name, Writer(getter), [getter, setter](const SaveIn& in, T& record) {
            M value = std::invoke(getter, std::as_const(record));
            SaveCodec<M>::Read(in, value);
            std::invoke(setter, record, std::move(value));
        });
        return *this;
    }

    // The members of base class B (listed by B::DescribeFields), at this point of the table.
    template <class B>
        requires(std::is_base_of_v<B, T> && !std::is_same_v<B, T> && SaveRecord<B>)
    RecordFields& Base() {
        for (const auto& entry : RecordFields<B>::Instance().m_entries) {
            std::function<void(const SaveIn&, T&)> read;
            if (entry.read) read = [read = entry.read](const SaveIn& in, T& record) { read(in, static_cast<B&>(record)); };
            Add(entry.name, [write = entry.write](const T& record, SaveOut& out) { write(static_cast<const B&>(record), out); },
                std::move(read));
        }
        return *this;
    }

    // Writes the members into `out`, which is an object already (so a "$type" may come first).
    void WriteMembers(const T& record, SaveOut& out) const {
        for (const Entry& entry : m_entries) {
            SaveOut member = out.Member(entry.name);
            entry.write(record, member);
            out.DropIfNull(entry.name);
        }
    }

    // Reads the members `in` holds, in table order (so setters run in a known order whatever the text's
    // order); `in` must be an object.
    void ReadMembers(const SaveIn& in, T& record) const {
        in.ExpectObject();
        for (const Entry& entry : m_entries) {
            if (!entry.read) continue;
            if (const std::optional<SaveIn> member = in.Member(entry.name)) entry.read(*member, record);
        }
    }

    // Like ReadMembers, but a member whose stored value cannot be read does not fail the whole read: it
    // keeps the value `record` has (its default, for a fresh record) and is handed to `bad` with the
    // reason. Each member is read into `scratch` first (a record of defaults the caller throws away), so
    // one that fails halfway leaves nothing half-read in `record`. `in` must be an object.
    void ReadMembersKeepingGood(const SaveIn& in, T& record, T& scratch,
                                const std::function<void(const std::string&, const SaveFormatError&)>& bad) const {
        in.ExpectObject();
        for (const Entry& entry : m_entries) {
            if (!entry.read) continue;
            const std::optional<SaveIn> member = in.Member(entry.name);
            if (!member) continue;
            try {
                entry.read(*member, scratch);
            } catch (const SaveFormatError& error) {
                bad(entry.name, error);
                continue;
            }
            entry.read(*member, record);
        }
    }

private:
    template <class>
    friend class RecordFields;

    struct Entry {
        std::string name;
        std::function<void(const T&, SaveOut&)> write;
        std::function<void(const SaveIn&, T&)> read;  // empty: written only
    };

    template <class G>
    static std::function<void(const T&, SaveOut&)> Writer(G getter) {
        return [getter = std::move(getter)](const T& record, SaveOut& out) {
            decltype(auto) value = std::invoke(getter, record);
            SaveCodec<std::remove_cvref_t<decltype(value)>>::Write(out, value);
        };
    }

    void Add(std::string_view name, std::function<void(const T&, SaveOut&)> write,
             std::function<void(const SaveIn&, T&)> read) {
        m_entries.push_back(Entry{std::string(name), std::move(write), std::move(read)});
    }

    std::vector<Entry> m_entries;
};

// Records nested by value are objects of their members.
template <class T>
    requires SaveRecord<T>
struct SaveCodec<T> {
    static void Write(SaveOut& out, const T& value) {
        out.BeginObject();
        RecordFields<T>::Instance().WriteMembers(value, out);
    }
    static void Read(const SaveIn& in, T& target) {
        if (in.IsNull()) return;
        RecordFields<T>::Instance().ReadMembers(in, target);
    }
};

}  // namespace Zarvo::Meta::Core
