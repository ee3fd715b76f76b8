#include "app/GameServices.h"

#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "boot/LoaderConfigsRegistration.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/debug/DebugOptions.h"
#include "engine/di/ContentInjection.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Installer.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SceneContextRegistry.h"
#include "engine/net/IHttpClient.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/FrameWiring.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/WebStoragePrefs.h"
#include "engine/prefs/MemoryPrefs.h"
#else
#include "engine/prefs/SqlitePrefs.h"
#endif
#include "engine/runtime/AssetServing.h"
#include "engine/runtime/EngineAssets.h"
#include "engine/reflect/ContentError.h"
#include "engine/scene/Scene.h"
#include "engine/prefab/SceneManager.h"
#include "engine/scene/World.h"
#include "game_flow/DebugControlsSettings.h"
#include "game_flow/DebugToolsRegistration.h"
#include "meta/localization/LocalizationManager.h"
#include "services/geo/IpApiService.h"
#include "services/remote_config/RemoteConfigValues.h"

namespace Game {

GameServices::GameServices(Engine::Application& app, std::string contentDir, std::string dataDir, BootSettings boot)
    : m_app(app), m_contentDir(std::move(contentDir)), m_dataDir(std::move(dataDir)), m_boot(boot) {}

GameServices::~GameServices() {
    // Scenes (and their contexts) go before the containers and the content they were built from.
    m_debugTools.reset();
    CloseScenes();
    m_sceneContexts.reset();
    m_scenesFrame.Dispose();
    m_scenes.reset();
    if (m_project) m_project->Teardown();
    m_project.reset();
    m_assetServing.reset();
    m_assets.reset();
    // The geo-IP service is process-wide; the client it was given may go with the engine after this.
    if (m_http) Zarvo::Meta::Geo::IpApiService::Configure(nullptr, Zarvo::Meta::Geo::NetworkSettings{});
}

void GameServices::CloseScenes() {
    // There is no scene manager if Start was never called or the content did not open.
    if (!m_scenes) return;
    // The world outlives these services, but the scenes they loaded hold panels, levels and contexts that
    // release into the assets and containers going next: they go first, now rather than at the next
    // frame's end.
    std::vector<Engine::Scene*> loaded;
    // The scenes are collected before any is unloaded, so the index loop never runs over a list
    // that is changing.
    for (int i = 0; i < m_scenes->sceneCount(); ++i) loaded.push_back(m_scenes->GetSceneAt(i));
    if (Engine::Scene* keepAlive = m_scenes->keepAliveScene()) loaded.push_back(keepAlive);
    if (loaded.empty()) return;
    for (Engine::Scene* scene : loaded) m_app.world().UnloadScene(*scene);
    m_app.world().FinishFrame();
}

void GameServices::BindProjectServices(Engine::ProjectContext& project, Engine::AssetDatabase& assets,
                                       Engine::IPrefs& prefs, Engine::SceneManager& scenes,
                                       Engine::SceneContextRegistry& sceneContexts, const BootSettings& boot) {
    Engine::DiContainer& container = project.container();
    Engine::InstallContentFactory(container, assets, &scenes.world());
    container.BindInstance<Engine::IPrefs>(prefs);
    container.BindInstance<Engine::AssetDatabase>(assets);
    container.BindInstance<Engine::SceneManager>(scenes);
    container.BindInstance<Engine::SceneContextRegistry>(sceneContexts);
    container.BindInstance(std::make_shared<BootSettings>(boot));
    container.BindInstance(std::make_shared<DebugControlsSettings>(DebugControlsSettings{boot.showDebugControls}));
    // The game's languages: sources from the content, the choice kept in the preferences. The boot picks
    // the start language.
    container.Bind<Zarvo::Meta::Core::LocalizationManager>().AsSingle();
    // Template installers (the audio service's, say) serve the whole run: their copies are kept alive.
    project.SetTemplateScene(&scenes.EnsureKeepAliveScene());
    LoaderConfigsRegistration::ProjectContextRegistration(project);
}

// A null pointer is accepted and simply leaves the values unbound at Start.
void GameServices::UseRemoteConfig(std::shared_ptr<RemoteConfigValues> values) { m_remoteConfig = std::move(values); }

bool GameServices::Start(Engine::ContentErrors& errors) {
    m_assets = Engine::OpenEngineAssets(m_contentDir, errors);
    if (!m_assets) return false;
    m_assetServing = std::make_unique<Engine::AssetServing>(m_app, *m_assets);
#ifdef __EMSCRIPTEN__
    // The page's storage; without any, the run keeps its progress in memory (the log says so).
    m_prefs = Engine::WebStoragePrefs::Open();
    if (!m_prefs) m_prefs = std::make_unique<Engine::MemoryPrefs>();
#else
    m_prefs = Engine::SqlitePrefs::Open(m_dataDir);
#endif

    m_project = std::make_unique<Engine::ProjectContext>();
    // Scene loading is a project service: commands load module scenes through the context registry.
    m_scenes = std::make_unique<Engine::SceneManager>(m_app.world(), *m_assets);
    m_scenesFrame = Engine::WireToFrame(m_app, *m_scenes);
    m_sceneContexts = std::make_unique<Engine::SceneContextRegistry>(*m_scenes, m_project->container());
    BindProjectServices(*m_project, *m_assets, *m_prefs, *m_scenes, *m_sceneContexts, m_boot);
    if (m_debugOptions) m_project->container().BindInstance<Engine::DebugOptions>(*m_debugOptions);
    if (m_http) m_project->container().BindInstance<Engine::IHttpClient>(*m_http);
    m_project->container().BindInstance(std::make_shared<Zarvo::Meta::Geo::NetworkOverrides>(m_network));
    if (m_remoteConfig) m_project->container().BindInstance<RemoteConfigValues>(m_remoteConfig);
    for (const std::shared_ptr<Engine::Installer>& installer : m_extraInstallers) m_project->AddInstaller(installer);
    try {
        m_project->Install();
    } catch (const std::exception& e) {
        errors.Add("content/assets.json", "", std::string("the project container cannot be filled: ") + e.what());
        return false;
    }

    m_debugTools = std::make_unique<DebugToolsRegistration>(*m_scenes, m_project->container());

    if (!m_scenes->LoadBuildList(errors)) return false;
    if (!m_scenes->LoadScene(0, Engine::LoadSceneMode::Single)) {
        errors.Add("content/build.json", "/scenes/0", "the boot scene did not load (its errors are in the log above)");
        return false;
    }
    return true;
}

}  // namespace Game
