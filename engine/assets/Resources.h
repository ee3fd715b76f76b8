#pragma once

#include <memory>
#include <string_view>

#include "engine/assets/AssetDatabase.h"

namespace Engine {

// Synchronous loads by address from the current AssetDatabase, for code that cannot wait a frame.
// Each successful load takes a reference (AssetDatabase::Release gives it back).
class Resources {
public:
    // Null, with an error logged, when no database is current or no asset has that address. Asking for
    // a type the asset does not load as throws AssetTypeError.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view address) {
        AssetDatabase* database = FindDatabase(address);
        if (!database) return nullptr;
        return database->LoadNow<T>(address);
    }

private:
    // The current database when `address` is one of its addresses; logs and gives null otherwise.
    static AssetDatabase* FindDatabase(std::string_view address);
};

}  // namespace Engine
