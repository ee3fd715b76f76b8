#pragma once

#include <string>

#include "meta/model/PersistentObject.h"

namespace Zarvo::Meta::Core {

// Anything whose record can be stored: the data models, and holders that keep a record of their own.
class IPersistence {
public:
    virtual ~IPersistence() = default;

    // True after a load that had to store the record first (the first launch), false after an ordinary
    // load.
    virtual bool JustCreate() const = 0;
    virtual void SetJustCreate(bool justCreate) = 0;

    // The record to write. Assigning replaces the holder's record with the one given (a freshly read one).
    virtual PersistentObject Persistence() const = 0;
    virtual void SetPersistence(PersistentObject record) = 0;

    // The holder's full type name as saved data knows it: namespace, a dot, the class name
    // ("Zarvo.Meta.Core.Model.User.User").
    virtual std::string FullTypeName() const = 0;
    // How the holder is named in log lines; its full type name unless it says otherwise.
    virtual std::string ToString() const { return FullTypeName(); }
};

// The key a holder's record is stored under: the holder's full type name (for a data model, its own class,
// not its record's).
std::string GetDefaultSaveKey(const IPersistence& persistence);

}  // namespace Zarvo::Meta::Core
