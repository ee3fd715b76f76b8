/*
 * Finds the asset database among the current Application's services and checks an address against
 * it before a load, so that each way of failing logs its own message and ends in null.
 */
#include "engine/runtime/Resources.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/runtime/Application.h"
#include "engine/scene/World.h"

namespace Engine {

AssetDatabase* Resources::TryDatabase() {
    Application* application = Application::TryCurrent();
    return application ? application->world().services().Find<AssetDatabase>() : nullptr;
}

AssetDatabase* Resources::FindDatabase(std::string_view address) {
    AssetDatabase* database = TryDatabase();
    if (!database) {
        Log::Error("Resources::Load(\"" + std::string(address) + "\"): no asset database is current");
        return nullptr;
    }
    // Only existence is tested here; Load passes the address on to LoadNow itself.
    if (!database->FindByAddress(address)) {
        Log::Error("Resources::Load(\"" + std::string(address) + "\"): no asset has that address in " +
                   AssetDatabase::DisplayPath("assets.json"));
        return nullptr;
    }
    return database;
}

}  // namespace Engine
