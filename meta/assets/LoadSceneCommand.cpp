#include "meta/assets/LoadSceneCommand.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SceneContextRegistry.h"
#include "engine/prefab/SceneManager.h"

namespace Zarvo::Meta::Core {

LoadSceneCommand::LoadSceneCommand(SceneLoadingSettings sceneSettings) : m_sceneSettings(std::move(sceneSettings)) {}

LoadSceneCommand::~LoadSceneCommand() = default;

void LoadSceneCommand::Inject(Engine::DiContainer& container) {
    _sceneLoader = container.Resolve<Engine::SceneContextRegistry>();
}

std::function<void(Engine::DiContainer&)> LoadSceneCommand::ExtraBindingsFunc() const { return {}; }

// The command must be owned by a shared_ptr, since shared_from_this throws std::bad_weak_ptr
// otherwise.
void LoadSceneCommand::Execute() {
    if (!_sceneLoader) throw std::logic_error("LoadSceneCommand: no scene loader (the command was not injected)");
    // ExtraBindingsFunc is virtual, so a derived command changes the bindings without overriding
    // Execute.
    Engine::SceneOperation operation =
        _sceneLoader->LoadSceneAsync(m_sceneSettings.m_name, m_sceneSettings.m_mode, ExtraBindingsFunc());
    // The load holds the command until it ends, so an owner may let go of it once it has started.
    std::shared_ptr<AbstractCommand> self = shared_from_this();
    // self only keeps the command alive; the call goes through this, because AbstractCommand has
    // no OnSceneLoaded.
    operation.OnCompleted([self, this](const Engine::SceneOperation& done) { OnSceneLoaded(done); });
}

void LoadSceneCommand::OnSceneLoaded(const Engine::SceneOperation& operation) {
    if (operation.Succeeded()) {
        OnCompleted(true);
        return;
    }
    Engine::Log::Error("Scene '" + m_sceneSettings.m_name + "' failed to load: " + operation.error());
    OnCompleted(false);
}

}  // namespace Zarvo::Meta::Core
