#pragma once

#include <memory>
#include <string>

namespace Engine {
class Application;
class AssetDatabase;
class ContentErrors;
class DebugOptions;
class IPrefs;
class ProjectContext;
class SceneContextRegistry;
class SceneManager;
}  // namespace Engine

namespace Game {

class DebugToolsRegistration;
class RemoteConfigValues;

// What the running game is built from: the content index, the saved preferences, the project-wide
// container (which can instantiate prefabs with injection), the scene manager with a context for
// every loaded scene. Start() opens them and loads the boot scene (build index 0).
class GameServices {
public:
    GameServices(Engine::Application& app, std::string contentDir, std::string dataDir);
    ~GameServices();
    GameServices(const GameServices&) = delete;
    GameServices& operator=(const GameServices&) = delete;

    // False (with every problem in `errors`) when the content cannot be opened or the boot scene
    // does not load.
    bool Start(Engine::ContentErrors& errors);
    // Before Start: the debug options registry the project container hands to debug tools.
    void UseDebugOptions(Engine::DebugOptions& options) { m_debugOptions = &options; }

    // Remote configuration values to bind in the project container at Start, where the remotely
    // tunable configuration assets pick them up as they are injected.
    void UseRemoteConfig(std::shared_ptr<RemoteConfigValues> values);

    Engine::AssetDatabase& assets() { return *m_assets; }
    Engine::IPrefs& prefs() { return *m_prefs; }
    Engine::ProjectContext& project() { return *m_project; }
    Engine::SceneManager& scenes() { return *m_scenes; }

private:
    Engine::Application& m_app;
    std::string m_contentDir;
    std::string m_dataDir;
    Engine::DebugOptions* m_debugOptions = nullptr;
    std::unique_ptr<Engine::AssetDatabase> m_assets;
    std::unique_ptr<Engine::IPrefs> m_prefs;
    std::unique_ptr<Engine::ProjectContext> m_project;
    std::unique_ptr<Engine::SceneManager> m_scenes;
    std::unique_ptr<Engine::SceneContextRegistry> m_sceneContexts;
    std::shared_ptr<RemoteConfigValues> m_remoteConfig;
    std::unique_ptr<DebugToolsRegistration> m_debugTools;
};

}  // namespace Game
