/*
 * Finds the current database for Resources::Load and checks the address before any load starts, so
 * that a missing database and an unknown address are logged with different messages.
 */
#include "engine/assets/Resources.h"

#include <string>

#include "engine/core/Log.h"

namespace Engine {

AssetDatabase* Resources::FindDatabase(std::string_view address) {
    AssetDatabase* database = AssetDatabase::TryCurrent();
    if (!database) {
        Log::Error("Resources::Load(\"" + std::string(address) + "\"): no asset database is current");
        return nullptr;
    }
    if (!database->FindByAddress(address)) {
        Log::Error("Resources::Load(\"" + std::string(address) + "\"): no asset has that address in " +
                   AssetDatabase::DisplayPath("assets.json"));
        return nullptr;
    }
    return database;
}

}  // namespace Engine
