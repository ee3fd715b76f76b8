#pragma once

#include <memory>

#include "engine/core/Subscription.h"

namespace Engine {

class Application;
class AssetDatabase;

// Serves an asset database to an Application for as long as it lives: the database counts the
// application's frames, steps at the end of each (finishing the loads asked for in earlier frames) and
// is what the application's world finds as its AssetDatabase. The application must outlive it; a database
// that goes first simply stops being served.
class AssetServing {
public:
    AssetServing(Application& application, AssetDatabase& database);
    ~AssetServing();
    AssetServing(const AssetServing&) = delete;
    AssetServing& operator=(const AssetServing&) = delete;

private:
    Application& m_application;
    AssetDatabase& m_database;
    std::weak_ptr<const void> m_databaseAlive;
    Subscription m_frameFinished;
};

}  // namespace Engine
