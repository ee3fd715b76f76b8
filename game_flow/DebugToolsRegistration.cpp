#include "game_flow/DebugToolsRegistration.h"

#include "engine/debug/DebugOptions.h"
#include "engine/di/DiContainer.h"
#include "engine/prefab/SceneManager.h"
#include "game_flow/DebugTools.h"

namespace Game {

DebugToolsRegistration::DebugToolsRegistration(Engine::SceneManager& scenes, Engine::DiContainer& project)
    : m_project(project) {
    m_sceneLoaded = scenes.sceneLoaded.Subscribe([this](Engine::Scene&, Engine::LoadSceneMode) {
        // The first load only; the event's list is copied on write, so letting go here is safe.
        m_sceneLoaded.Dispose();
        Register();
    });
}

DebugToolsRegistration::~DebugToolsRegistration() = default;

void DebugToolsRegistration::Register() {
    std::shared_ptr<Engine::DebugOptions> options = m_project.TryResolve<Engine::DebugOptions>();
    if (!options) return;
    auto tools = std::make_unique<DebugTools>();
    m_project.Inject(*tools);
    tools->AddTo(*options);
    m_tools = std::move(tools);
}

}  // namespace Game
