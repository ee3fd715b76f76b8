#pragma once

#include <memory>
#include <string_view>

#include "engine/assets/AssetDatabase.h"

namespace Engine {

// Synchronous loads by address from the asset database that serves the running Application's world, for
// game code that has no object to find it through and cannot wait a frame. Each successful load takes a
// reference (AssetDatabase::Release gives it back). Code that has a world, a container or a database at
// hand uses that instead.
class Resources {
public:
    // Null, with an error logged, when no database serves the application or no asset has that address.
    // Asking for a type the asset does not load as throws AssetTypeError.
    template <class T>
    static std::shared_ptr<T> Load(std::string_view address) {
        AssetDatabase* database = FindDatabase(address);
        if (!database) return nullptr;
        return database->LoadNow<T>(address);
    }

    // The database serving the running Application's world; null when there is none.
    static AssetDatabase* TryDatabase();

private:
    // The database when `address` is one of its addresses; logs and gives null otherwise.
    static AssetDatabase* FindDatabase(std::string_view address);
};

}  // namespace Engine
