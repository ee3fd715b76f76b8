#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game_flow/BootSettings.h"
#include "engine/core/Subscription.h"
#include "services/geo/NetworkSettings.h"

namespace Engine {
class Application;
class AssetDatabase;
class AssetServing;
class ContentErrors;
class DebugOptions;
class IHttpClient;
class IPrefs;
class Installer;
class ProjectContext;
class SceneContextRegistry;
class SceneManager;
}  // namespace Engine

namespace Game {

class DebugToolsRegistration;
class RemoteConfigValues;

// What the running game is built from: the content index, the saved preferences, the project-wide
// container (which can instantiate prefabs with injection), the scene manager with a context for
// every loaded scene. Start() opens them, lets the loader configuration fill the project container and
// loads the boot scene (build index 0), whose boot object then starts the game.
class GameServices {
public:
    GameServices(Engine::Application& app, std::string contentDir, std::string dataDir, BootSettings boot = {});
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    // Installed after the loader configuration's installers (the way an ads proxy installer replaces the
    // inert proxy); before Start.
    void AddInstaller(std::shared_ptr<Engine::Installer> installer) { m_extraInstallers.push_back(std::move(installer)); }

    // False (with every problem in `errors`) when the content cannot be opened or the boot scene
    // does not load.
    bool Start(Engine::ContentErrors& errors);
    // Before Start: the debug options registry the project container hands to debug tools.
    void UseDebugOptions(Engine::DebugOptions& options) { m_debugOptions = &options; }

    // Before Start: the HTTP client the project's services (the geo-IP lookup) talk through, and what
    // the command line changed of the network settings.
    void UseHttpClient(Engine::IHttpClient& client) { m_http = &client; }
    void UseNetworkOverrides(Zarvo::Meta::Geo::NetworkOverrides overrides) { m_network = std::move(overrides); }

    // Remote configuration values to bind in the project container at Start, where the remotely
    // tunable configuration assets pick them up as they are injected.
    void UseRemoteConfig(std::shared_ptr<RemoteConfigValues> values);

    // The project-wide services every scene relies on, and the loader configuration's hook that fills
    // the rest when `project` installs. The content check builds its project this way too.
    static void BindProjectServices(Engine::ProjectContext& project, Engine::AssetDatabase& assets,
                                    Engine::IPrefs& prefs, Engine::SceneManager& scenes,
                                    Engine::SceneContextRegistry& sceneContexts, const BootSettings& boot);

    Engine::AssetDatabase& assets() { return *m_assets; }
    Engine::IPrefs& prefs() { return *m_prefs; }
    Engine::ProjectContext& project() { return *m_project; }
    Engine::SceneManager& scenes() { return *m_scenes; }

private:
    // Unloads every scene loaded through these services (the keep-alive one too) at once.
    void CloseScenes();

    Engine::Application& m_app;
    std::string m_contentDir;
    std::string m_dataDir;
    BootSettings m_boot;
    std::vector<std::shared_ptr<Engine::Installer>> m_extraInstallers;
    Engine::DebugOptions* m_debugOptions = nullptr;
    Engine::IHttpClient* m_http = nullptr;
    Zarvo::Meta::Geo::NetworkOverrides m_network;
    std::unique_ptr<Engine::AssetDatabase> m_assets;
    std::unique_ptr<Engine::AssetServing> m_assetServing;  // the database serves the application's frames and world
    std::unique_ptr<Engine::IPrefs> m_prefs;
    std::unique_ptr<Engine::ProjectContext> m_project;
    std::unique_ptr<Engine::SceneManager> m_scenes;
    Engine::Subscription m_scenesFrame;  // pumps its operations at the end of every frame
    std::unique_ptr<Engine::SceneContextRegistry> m_sceneContexts;
    std::shared_ptr<RemoteConfigValues> m_remoteConfig;
    std::unique_ptr<DebugToolsRegistration> m_debugTools;
};

}  // namespace Game
