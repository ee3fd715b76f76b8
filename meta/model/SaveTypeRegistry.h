#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "meta/model/SaveIn.h"
#include "meta/model/SaveOut.h"

namespace Zarvo::Meta::Core {

// A class that may stand where a record declares one of its bases (a list of items holding coins and
// crystals). Its tag is what the save format writes as "$type": the full type name, a comma, a space and
// the defining module ("Model.Item.Currency.CoinsCurrency, zarvo-meta").
struct SaveTypeEntry {
    std::string tag;
    std::type_index declared;
    std::type_index concrete;
    std::string declaredName;  // readable C++ names, for messages
    std::string concreteName;
    // Writes the members of the object (seen as `declared`) after its "$type".
    std::function<void(const void* declaredObject, SaveOut& out)> writeMembers;
    // A new concrete object read from `in`, as a std::shared_ptr<declared>.
    std::function<std::shared_ptr<void>(const SaveIn& in)> read;
};

// Every class that saved data may name by tag, per declared type it may stand for. Filled by
// SaveTypeRegistrar objects before main (the process's classes do not change while it runs); looked up
// when records are written and read. A tag that is not here makes a load fail, as a class the program does
// not have.
class SaveTypeRegistry {
public:
    // Registering the same class under the same tag and declared type again does nothing. A tag or class
    // registered twice for one declared type with different partners is a programming error, reported as
    // std::logic_error when the registry is next used (throwing before main would only terminate).
    static void Add(SaveTypeEntry entry);

    // The entry that writes `concrete` where `declared` is declared, or null.
    static const SaveTypeEntry* FindByType(std::type_index declared, std::type_index concrete);
    // The entry whose tag is `tag` for `declared`, or null.
    static const SaveTypeEntry* FindByTag(std::type_index declared, std::string_view tag);
    // Whether any declared type knows `tag` (tells "unknown class" from "wrong class here" in messages).
    static bool IsKnownTag(std::string_view tag);
};

}  // namespace Zarvo::Meta::Core
