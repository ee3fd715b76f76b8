#pragma once

#include <memory>

#include "engine/core/Subscription.h"

namespace Engine {
class DiContainer;
class SceneManager;
}  // namespace Engine

namespace Game {

class DebugTools;

// Adds the always-present debug tools to the debug options once the first scene has loaded: creates
// them, injects them from the project container and registers them with the container's DebugOptions
// (a run without one, such as a check of the content, gets none). Owns them from then on.
class DebugToolsRegistration {
public:
    DebugToolsRegistration(Engine::SceneManager& scenes, Engine::DiContainer& project);
    ~DebugToolsRegistration();
    DebugToolsRegistration(const DebugToolsRegistration&) = delete;
    DebugToolsRegistration& operator=(const DebugToolsRegistration&) = delete;

    // Null until the first scene has loaded, and in runs without debug options.
    DebugTools* Tools() const { return m_tools.get(); }

private:
    void Register();

    Engine::DiContainer& m_project;
    Engine::Subscription m_sceneLoaded;
    std::unique_ptr<DebugTools> m_tools;
};

}  // namespace Game
