#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/scene/Component.h"
#include "meta/modules/ILoadingWaiter.h"

namespace Engine {
class Camera;
class DiContainer;
class SceneManager;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Zarvo::CoreProxy {
class IAnalyticsProxy;
}

namespace Zarvo::Meta::Core {
class ICommand;
class LocalizationManager;
class MacroCommandsFactory;
class ModulesController;
class Waiting;
}  // namespace Zarvo::Meta::Core

namespace Game {

class LoadingScreenController;
class SplashScreenController;

// The boot object of the first scene: splash, then the loading screen while the resource waiters run,
// the modules load and every loading waiter releases the screen; then "game_complete_load", the main
// module, and the loading screen goes. It stays alive across scene loads and offers two scene switches.
//
// Milestones on the bar: 45 % once the loading screen is up (resource waiters), 75 % (module loading),
// 99 % (boot scene unloaded, loading waiters), 100 % (complete).
//
// A start-up that takes longer than m_timeout seconds (unscaled time, counted from the loading screen
// opening) logs the step still running and shows a message with a Retry button on the loading screen.
// Retry starts the sequence again from the loading screen; modules that registered meanwhile are not
// loaded a second time. A late finish of the original attempt simply completes the boot.
class LoadingController : public Engine::Component, public Engine::IInjectable {
public:
    using ILoadingWaiter = Zarvo::Meta::Core::ILoadingWaiter;

    static constexpr const char* kCompleteLoadEvent = "game_complete_load";
    static constexpr float kResourceWaitProgress = 0.45f;
    static constexpr float kModuleLoadingProgress = 0.75f;
    static constexpr float kLoadingWaitersProgress = 0.99f;
    static constexpr float kCompleteProgress = 1.0f;

    static void Reflect(Engine::TypeBuilder<LoadingController>& builder);
    LoadingController();
    ~LoadingController() override;

    // The one live boot object, or null.
    static LoadingController* Instance();

    void Inject(Engine::DiContainer& container) override;

    // Switches the active scene to `sceneName` behind the boot camera; returns at once.
    void ChangeActiveScene(const std::string& sceneName);
    // Unloads the active scene, then loads `sceneName` additively and makes it active; returns at once.
    void ChangeLevelScene(const std::string& sceneName);

    // Starts the sequence again from the loading screen (what the Retry button does).
    void Retry();

    // The step now running ("splash", "resource waiter LoadAssetsCommand", "module loading", ...), empty
    // before the first and after the last.
    const std::string& CurrentStep() const { return m_step; }
    bool IsLoadingComplete() const { return m_complete; }
    bool IsTimedOut() const { return m_timedOut; }
    // Raised with the name of each step as it begins, and with "complete" at the end.
    Engine::Event<const std::string&>& StepStarted() { return m_stepStarted; }

    std::vector<std::shared_ptr<Zarvo::Meta::Core::Waiting>> m_waiters;
    Engine::Ref<Engine::Camera> m_camera;
    bool m_useCustomSplashScreen = true;
    Engine::Ref<SplashScreenController> m_splashScreenController;
    Engine::Ref<LoadingScreenController> m_loadingScreenController;
    float m_timeout = 30.0f;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Routine Load(bool withSplash);
    Engine::Routine SwitchActiveScene(std::string sceneName);
    Engine::Routine SwitchLevelScene(std::string sceneName);
    // The modules loader for a first attempt; on a retry, loads only the start-up modules that have not
    // registered yet.
    std::shared_ptr<Zarvo::Meta::Core::ICommand> ModulesLoader();
    void BeginStep(std::string step);
    void OnTimeout();
    void SetCameraActive(bool active);

    Engine::DiContainer* m_project = nullptr;
    std::shared_ptr<Zarvo::CoreProxy::IAnalyticsProxy> m_analytics;
    std::shared_ptr<Zarvo::Meta::Core::ModulesController> m_modulesController;
    std::shared_ptr<Zarvo::Meta::Core::LocalizationManager> m_localization;
    std::shared_ptr<Zarvo::Meta::Core::MacroCommandsFactory> m_macroCommandsFactory;
    Engine::SceneManager* m_scenes = nullptr;

    Engine::RoutineHandle m_loadRoutine;
    Engine::RoutineHandle m_switchRoutine;
    std::string m_step;
    Engine::Event<const std::string&> m_stepStarted;
    int m_attempt = 0;
    bool m_loading = false;
    bool m_complete = false;
    bool m_timedOut = false;
    double m_loadingTime = 0.0;
};

}  // namespace Game
