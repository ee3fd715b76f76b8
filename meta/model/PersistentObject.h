#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>

#include "engine/di/TypeName.h"
#include "meta/model/RecordFields.h"

namespace Zarvo::Meta::Core {

// What the storage needs of a record class it only knows at run time: a fresh default object, and its
// member table to write and read.
struct RecordType {
    std::type_index type;
    std::string name;  // readable C++ name, for messages
    std::shared_ptr<void> (*create)();
    void (*write)(const void* record, SaveOut& out);
    void (*read)(const SaveIn& in, void* record);
    // Reads the members that can be read and hands each one that cannot to `bad` (RecordFields::
    // ReadMembersKeepingGood).
    void (*readKeepingGood)(const SaveIn& in, void* record,
                            const std::function<void(const std::string&, const SaveFormatError&)>& bad);
};

template <class T>
    requires(SaveRecord<T> && std::is_default_constructible_v<T>)
const RecordType& RecordTypeOf() {
    static const RecordType type{
        typeid(T), Engine::DiTypeName(typeid(T)), [] { return std::static_pointer_cast<void>(std::make_shared<T>()); },
        [](const void* record, SaveOut& out) {
            out.BeginObject();
            RecordFields<T>::Instance().WriteMembers(*static_cast<const T*>(record), out);
        },
        [](const SaveIn& in, void* record) { RecordFields<T>::Instance().ReadMembers(in, *static_cast<T*>(record)); },
        [](const SaveIn& in, void* record,
           const std::function<void(const std::string&, const SaveFormatError&)>& bad) {
            T scratch;
            RecordFields<T>::Instance().ReadMembersKeepingGood(in, *static_cast<T*>(record), scratch, bad);
        }};
    return type;
}

// Handing a holder a record of another class than the one it keeps.
class RecordTypeError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A holder's record seen without its class: a shared object and the description of its class. Null when
// the holder has no record.
class PersistentObject {
public:
    PersistentObject() = default;

    template <class T>
    static PersistentObject Of(std::shared_ptr<T> record) {
        PersistentObject object;
        object.m_type = &RecordTypeOf<T>();
        object.m_object = std::static_pointer_cast<void>(std::move(record));
        return object;
    }

    // A record already held as an untyped pointer, which must point at an object of `type`.
    static PersistentObject OfErased(std::shared_ptr<void> record, const RecordType& type) {
        PersistentObject object;
        object.m_type = &type;
        object.m_object = std::move(record);
        return object;
    }

    bool IsNull() const { return !m_object; }
    // The record's class; null only for a default-constructed (untyped) null.
    const RecordType* type() const { return m_type; }
    const std::shared_ptr<void>& object() const { return m_object; }

    // The record as a T: null for a null object, RecordTypeError when it is of another class.
    template <class T>
    std::shared_ptr<T> As() const {
        if (!m_object) return nullptr;
        if (m_type->type != std::type_index(typeid(T))) {
            throw RecordTypeError("a " + m_type->name + " record cannot be used as a " + Engine::DiTypeName(typeid(T)));
        }
        return std::static_pointer_cast<T>(m_object);
    }

private:
    std::shared_ptr<void> m_object;
    const RecordType* m_type = nullptr;
};

}  // namespace Zarvo::Meta::Core
