#include "app/GameServices.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/di/ContentInjection.h"
#include "engine/di/DiContainer.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SceneContextRegistry.h"
#include "engine/platform/Application.h"
#include "engine/prefs/SqlitePrefs.h"
#include "engine/reflect/ContentError.h"
#include "engine/scene/SceneManager.h"

namespace Game {

GameServices::GameServices(Engine::Application& app, std::string contentDir, std::string dataDir)
    : m_app(app), m_contentDir(std::move(contentDir)), m_dataDir(std::move(dataDir)) {}

GameServices::~GameServices() {
    // Scenes (and their contexts) go before the containers and the content they were built from.
    m_sceneContexts.reset();
    m_scenes.reset();
    if (m_project) m_project->Teardown();
    m_project.reset();
    if (Engine::AssetDatabase::TryCurrent() == m_assets.get()) Engine::AssetDatabase::SetCurrent(nullptr);
    m_assets.reset();
}

bool GameServices::Start(Engine::ContentErrors& errors) {
    m_assets = Engine::AssetDatabase::Open(m_contentDir, errors);
    if (!m_assets) return false;
    Engine::AssetDatabase::SetCurrent(m_assets.get());
    m_prefs = Engine::SqlitePrefs::Open(m_dataDir);

    m_project = std::make_unique<Engine::ProjectContext>();
    Engine::InstallContentFactory(m_project->container(), *m_assets);
    m_project->container().BindInstance<Engine::IPrefs>(*m_prefs);
    m_project->container().BindInstance<Engine::AssetDatabase>(*m_assets);
    // Scene loading is a project service: commands load module scenes through the context registry.
    m_scenes = std::make_unique<Engine::SceneManager>(m_app, *m_assets);
    m_sceneContexts = std::make_unique<Engine::SceneContextRegistry>(*m_scenes, m_project->container());
    m_project->container().BindInstance<Engine::SceneManager>(*m_scenes);
    m_project->container().BindInstance<Engine::SceneContextRegistry>(*m_sceneContexts);
    m_project->Install();

    if (!m_scenes->LoadBuildList(errors)) return false;
    if (!m_scenes->LoadScene(0, Engine::LoadSceneMode::Single)) {
        errors.Add("content/build.json", "/scenes/0", "the boot scene did not load (its errors are in the log above)");
        return false;
    }
    return true;
}

}  // namespace Game
