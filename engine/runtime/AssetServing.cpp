/*
 * Links a database to an application in the constructor and undoes the links in the destructor,
 * asking a weak token whether the database still exists before using it.
 */
#include "engine/runtime/AssetServing.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/runtime/Application.h"
#include "engine/scene/World.h"

namespace Engine {

AssetServing::AssetServing(Application& application, AssetDatabase& database)
    : m_application(application), m_database(database), m_databaseAlive(database.lifetimeToken()) {
    m_database.FollowClock(&application.clock());
    m_application.world().services().Add(m_database);
    // The token is copied into the callback, which therefore never reads this object's members.
    m_frameFinished = application.hooks().frameFinished.Subscribe([&database, alive = m_databaseAlive] {
        if (!alive.expired()) database.Step();
    });
}

AssetServing::~AssetServing() {
    m_frameFinished.Dispose();
    m_application.world().services().Remove(m_database);  // compares the address only
    if (!m_databaseAlive.expired()) m_database.FollowClock(nullptr);
}

}  // namespace Engine
