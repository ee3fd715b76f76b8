/*
 * Runs the start-up load as one coroutine: an optional splash, resource waiters, module loading,
 * unloading of the boot scene, the modules' own waiters, then the main module is shown and the
 * boot camera and loading screen are put away. Injection has to come before Start, because the
 * coroutine uses the injected services without null checks. The coroutine keeps the current step
 * and a loading flag, which the frame update relies on to report a load that passes the time
 * limit. A retry stops the coroutine and starts another without the splash. Two smaller coroutines
 * switch scenes on request, with the boot camera on meanwhile.
 */
#include "boot/LoadingController.h"

#include <cstdio>
#include <utility>

#include "ads/core_proxy/IAnalyticsProxy.h"
#include "game_flow/BootSettings.h"
#include "boot/LoadingScreenController.h"
#include "boot/SplashScreenController.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/runtime/Time.h"
#include "engine/di/DiContainer.h"
#include "engine/di/ProjectContext.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/prefab/SceneManager.h"
#include "engine/scene/World.h"
#include "meta/commands/AbstractCommand.h"
#include "meta/commands/CommandTypeName.h"
#include "meta/commands/MacroCommand.h"
#include "meta/commands/MacroCommandsFactory.h"
#include "meta/commands/Waiting.h"
#include "meta/localization/LocalizationManager.h"
#include "meta/modules/LoadModuleByConfigCommand.h"
#include "meta/modules/LoaderConfigs.h"
#include "meta/modules/LoadingModuleConfig.h"
#include "meta/modules/ModulesController.h"

namespace Game {

using namespace Zarvo::Meta::Core;

namespace {

Engine::Ref<LoadingController>& LiveInstance() {
    static Engine::Ref<LoadingController> instance;
    return instance;
}

// Completion seen from outside a command that may not be an AbstractCommand.
struct Completion {
    bool done = false;
};

// Call this before Execute: a command that completes inside Execute would otherwise raise its
// event with nobody listening, and the wait would never end. The handler shares ownership of the
// flag, so it stays valid even if the waiting coroutine is stopped first.
std::shared_ptr<Completion> Watch(ICommand& command) {
    auto completion = std::make_shared<Completion>();
    command.Completed().Add([completion](ICommand&, bool) { completion->done = true; });
    return completion;
}

// %g drops trailing zeros, so 30.0f gives "30" and 2.5f gives "2.5".
std::string Seconds(float seconds) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(seconds));
    return text;
}

}  // namespace

void LoadingController::Reflect(Engine::TypeBuilder<LoadingController>& builder) {
    builder.Field("m_waiters", &LoadingController::m_waiters)
        .Field("m_camera", &LoadingController::m_camera)
        .Field("m_useCustomSplashScreen", &LoadingController::m_useCustomSplashScreen)
        .Field("m_splashScreenController", &LoadingController::m_splashScreenController)
        .Field("m_loadingScreenController", &LoadingController::m_loadingScreenController)
        .Field("m_timeout", &LoadingController::m_timeout)
        .Method("Retry", &LoadingController::Retry);
}

LoadingController::LoadingController() = default;
LoadingController::~LoadingController() = default;

LoadingController* LoadingController::Instance() { return LiveInstance().Get(); }

void LoadingController::Inject(Engine::DiContainer& container) {
    // Waiters are project-wide services; the boot scene's own container may hold more than they should see.
    std::shared_ptr<Engine::ProjectContext> project = container.TryResolve<Engine::ProjectContext>();
    // Without a project context the waiters, the module factory and the loader configurations all
    // resolve from the given container instead.
    m_project = project ? &project->container() : &container;
    m_analytics = container.Resolve<Zarvo::CoreProxy::IAnalyticsProxy>();
    m_modulesController = container.Resolve<ModulesController>();
    m_macroCommandsFactory = container.Resolve<MacroCommandsFactory>();
    m_localization = container.TryResolve<LocalizationManager>();
    std::shared_ptr<Engine::SceneManager> scenes = container.TryResolve<Engine::SceneManager>();
    m_scenes = scenes.get();
    // Settings can only turn the splash off; when none are bound, or skipSplash is false, the
    // authored value stands.
    if (std::shared_ptr<BootSettings> settings = container.TryResolve<BootSettings>(); settings && settings->skipSplash) {
        m_useCustomSplashScreen = false;
    }
}

// The first controller to start becomes the live instance. A later one destroys its own object and
// returns before it touches localization or starts a second load.
void LoadingController::Start() {
    if (Instance() && Instance() != this) {
        Engine::Destroy(gameObject());
        return;
    }
    LiveInstance() = this;
    if (m_localization) {
        // The remembered language, else the device's when supported, else English; remembered for later
        // runs without overriding a choice the player made.
        m_localization->Start();
    }
    // The frame rate and vertical sync are the platform's, set from the command line, so the boot leaves
    // them alone.
    if (m_scenes && gameObject().transform().parent() == nullptr) m_scenes->DontDestroyOnLoad(gameObject());
    m_loadRoutine = StartRoutine(Load(true));
}

// A duplicate destroyed by Start also comes through here, and must not clear the registration of
// the controller that is still running.
void LoadingController::OnDestroy() {
    if (LiveInstance().Get() == this) LiveInstance().Reset();
}

// A time limit of zero or less turns the watch off. Unscaled time is counted, so a changed time
// scale does not stretch or freeze the limit.
void LoadingController::Update() {
    if (!m_loading || m_timedOut || m_timeout <= 0.0f) return;
    m_loadingTime += Engine::Time::unscaledDeltaTime();
    if (m_loadingTime >= m_timeout) OnTimeout();
}

// Raising the flag first keeps Update from reporting again on the next frame. The load itself is
// not stopped: it may still finish, and Load then hides the message.
void LoadingController::OnTimeout() {
    m_timedOut = true;
    Engine::Log::Error("Loading did not finish within " + Seconds(m_timeout) + " s: the step '" + m_step +
                       "' is still running");
    if (LoadingScreenController* screen = m_loadingScreenController.Get()) {
        screen->ShowTimeout("Loading is taking longer than it should.", [this] { Retry(); });
    }
}

// Does nothing once loading is complete. The old routine is stopped before the new one starts, so
// two loads never run side by side, and the raised attempt number makes ModulesLoader pick only
// the modules still absent.
void LoadingController::Retry() {
    if (m_complete) return;
    Engine::Log::Info("Loading restarted after '" + m_step + "' did not finish");
    StopRoutine(m_loadRoutine);
    ++m_attempt;
    m_loadRoutine = StartRoutine(Load(false));
}

void LoadingController::BeginStep(std::string step) {
    m_step = std::move(step);
    m_stepStarted.Invoke(m_step);
}

void LoadingController::SetCameraActive(bool active) {
    if (Engine::Camera* camera = m_camera.Get()) camera->gameObject().SetActive(active);
}

// The first attempt, or a retry with nothing registered yet, takes the controller's full start-up
// loader. Otherwise a sequence is built from the configurations whose names are not registered:
// with A, B and C configured and A registered, only B and C are loaded.
std::shared_ptr<ICommand> LoadingController::ModulesLoader() {
    if (m_attempt == 0 || m_modulesController->ModuleContainers().empty()) {
        return m_modulesController->GetModulesLoader(true);
    }
    // Loading a registered module's scenes or template again would make a second copy of it.
    std::shared_ptr<MacroCommand> sequence = m_macroCommandsFactory->Create(MacroCommandType::Sequence);
    auto factory = m_project->Resolve<LoadModuleByConfigCommand::Factory>();
    std::shared_ptr<LoaderConfigs> loaderConfigs = m_project->Resolve<LoaderConfigs>();
    for (const std::shared_ptr<LoadingModuleConfig>& config : loaderConfigs->Configs()) {
        if (!config || m_modulesController->TryGetModule(config->Name())) continue;
        sequence->Add(factory->Create(config, true));
    }
    return sequence;
}

Engine::Routine LoadingController::Load(bool withSplash) {
    // The flag stays down through the splash, so the time spent there does not count towards the
    // limit; it goes up once the loading screen is initialized.
    m_loading = false;
    m_timedOut = false;
    m_loadingTime = 0.0;
    SplashScreenController* splash = m_splashScreenController.Get();
    if (withSplash && m_useCustomSplashScreen && splash) {
        BeginStep("splash");
        splash->Initialize();
        while (splash->IsShow()) {
            co_await Engine::NextFrame{};
            // The splash may have been destroyed while the routine was suspended, so the pointer
            // is fetched again after each wait. The loading screen is fetched again below for the
            // same reason.
            splash = m_splashScreenController.Get();
            if (!splash) break;
        }
        if (splash) splash->DeInitialize();
    }
    LoadingScreenController* screen = m_loadingScreenController.Get();
    if (screen) screen->Initialize();
    m_loading = true;
    co_await Engine::NextFrame{};

    if ((screen = m_loadingScreenController.Get())) screen->ChangeProgress(kResourceWaitProgress);
    BeginStep("resource waiters");
    if (!m_waiters.empty()) {
        std::shared_ptr<MacroCommand> sequence = m_macroCommandsFactory->Create(MacroCommandType::Sequence);
        std::vector<std::shared_ptr<AbstractCommand>> commands;
        for (const std::shared_ptr<Waiting>& waiter : m_waiters) {
            if (!waiter) continue;
            // Injection comes before GetWaiter, so a waiter can use its services while it builds
            // its command.
            m_project->Inject(*waiter);
            if (std::shared_ptr<AbstractCommand> command = waiter->GetWaiter()) {
                // The list keeps its own copy for the progress check below; the next line moves
                // the pointer away, so the order matters.
                commands.push_back(command);
                sequence->Add(std::move(command));
            }
        }
        const std::shared_ptr<Completion> waited = Watch(*sequence);
        sequence->Execute();
        // Starts at an index no command has, so the first pass also announces its step. With three
        // commands it begins at 3; when the first is done and the second is not, running is 1 and
        // the second is named.
        std::size_t named = commands.size();
        while (!waited->done) {
            // Name the waiter the sequence is on, for the time-out line.
            std::size_t running = 0;
            while (running < commands.size() && commands[running]->IsCompleted()) ++running;
            // When every command is done but the sequence has not yet reported it, running equals
            // the size and there is nothing to name.
            if (running != named && running < commands.size()) {
                named = running;
                BeginStep("resource waiter " + CommandTypeName(*commands[running]));
            }
            co_await Engine::NextFrame{};
        }
    }

    if ((screen = m_loadingScreenController.Get())) screen->ChangeProgress(kModuleLoadingProgress);
    BeginStep("module loading");
    {
        // The local pointer holds the loader for as long as the routine waits on it.
        std::shared_ptr<ICommand> loader = ModulesLoader();
        const std::shared_ptr<Completion> loaded = Watch(*loader);
        loader->Execute();
        // The boot camera has no audio listener of its own in this engine, so there is nothing to mute.
        while (!loaded->done) co_await Engine::NextFrame{};
    }

    if (m_scenes && m_scenes->sceneCountInBuildSettings() > 0) {
        const Engine::AssetDatabase* assets = gameObject().world().services().Find<Engine::AssetDatabase>();
        // The build list holds guids, so its first entry is turned into an address through the
        // asset database and the scene is looked up by that. If any lookup fails, as on a retry
        // after the scene has gone, the unload is skipped.
        const Engine::AssetEntry* entry = assets ? assets->FindByGuid(m_scenes->buildList().front()) : nullptr;
        Engine::Scene* bootScene = entry ? m_scenes->GetSceneByName(entry->address) : nullptr;
        if (bootScene && bootScene->isLoaded() && !bootScene->IsUnloading()) {
            BeginStep("boot scene unload");
            const Engine::SceneOperation unload = m_scenes->UnloadSceneAsync(*bootScene);
            while (!unload.IsDone()) co_await Engine::NextFrame{};
        }
    }

    if ((screen = m_loadingScreenController.Get())) screen->ChangeProgress(kLoadingWaitersProgress);
    BeginStep("loading waiters");
    {
        // Taken once, in module order; a module that goes away meanwhile stops holding the screen.
        std::vector<std::pair<Engine::Ref<Module>, ILoadingWaiter*>> waiters;
        // Each waiter is paired with a reference to its module, since the bare interface pointer
        // cannot tell whether the object still exists. The module is tested before the waiter is
        // called, and a waiter that is not a Module is left out.
        for (ILoadingWaiter* waiter : m_modulesController->GetModulesRealisation<ILoadingWaiter>()) {
            if (auto* module = dynamic_cast<Module*>(waiter)) waiters.emplace_back(Engine::Ref<Module>(module), waiter);
        }
        for (auto& [module, waiter] : waiters) {
            if (!module) continue;
            BeginStep("loading waiter " + module->TypeName());
            while (module && waiter->NeedWaitLoadingScreen()) co_await Engine::NextFrame{};
        }
    }

    if ((screen = m_loadingScreenController.Get())) screen->ChangeProgress(kCompleteProgress);
    BeginStep("complete");
    // Stops the time-out count before the closing frames, so a load that got this far is no longer
    // reported as late.
    m_loading = false;
    if ((screen = m_loadingScreenController.Get())) screen->HideTimeout();
    m_analytics->CustomEvent(kCompleteLoadEvent, std::nullopt, Zarvo::CoreProxy::AnalyticsType::Default);
    co_await Engine::NextFrame{};

    if ((screen = m_loadingScreenController.Get())) screen->EndProgress();
    co_await Engine::NextFrame{};

    std::string shown = "no main module";
    // With no main module configured nothing is shown, yet loading still completes and the log
    // line says so.
    if (const std::shared_ptr<LoadingModuleConfig>& main = m_modulesController->MainModuleConfig()) {
        BeginStep("main module");
        m_modulesController->ShowModule(*main);
        shown = main->Name() + " shown";
    }

    SetCameraActive(false);
    if ((screen = m_loadingScreenController.Get())) screen->DeInitialize();
    // From here on Retry returns at once, even if a time-out button is pressed late.
    m_complete = true;
    m_step.clear();
    Engine::Log::Info("Loading complete: " + shown + " at frame " + std::to_string(Engine::Time::frameCount()));
}

void LoadingController::ChangeActiveScene(const std::string& sceneName) {
    m_switchRoutine = StartRoutine(SwitchActiveScene(sceneName));
}

void LoadingController::ChangeLevelScene(const std::string& sceneName) {
    m_switchRoutine = StartRoutine(SwitchLevelScene(sceneName));
}

// The name is taken by value because the routine outlives the call that started it. The new scene
// is loaded before the old one is unloaded, and if both are the same scene nothing is unloaded.
Engine::Routine LoadingController::SwitchActiveScene(std::string sceneName) {
    if (!m_scenes) co_return;
    SetCameraActive(true);
    Engine::Scene* previous = m_scenes->GetActiveScene();
    Engine::Scene* next = m_scenes->LoadScene(sceneName, Engine::LoadSceneMode::Additive);
    if (previous && previous != next) {
        const Engine::SceneOperation unload = m_scenes->UnloadSceneAsync(*previous);
        while (!unload.IsDone()) co_await Engine::NextFrame{};
    }
    if (next) m_scenes->SetActiveScene(*next);
    SetCameraActive(false);
}

// Works in the opposite order to SwitchActiveScene: the active scene is fully unloaded before the
// next begins to load, so the two levels are not held together.
Engine::Routine LoadingController::SwitchLevelScene(std::string sceneName) {
    if (!m_scenes) co_return;
    SetCameraActive(true);
    Engine::Scene* active = m_scenes->GetActiveScene();
    if (!active) co_return;
    const Engine::SceneOperation unload = m_scenes->UnloadSceneAsync(*active);
    // No unload started: the boot camera stays up over whatever is left.
    if (unload.IsDone() && !unload.Succeeded()) co_return;
    while (!unload.IsDone()) co_await Engine::NextFrame{};
    const Engine::SceneOperation load = m_scenes->LoadSceneAsync(sceneName, Engine::LoadSceneMode::Additive);
    while (!load.IsDone()) co_await Engine::NextFrame{};
    // A load that yields no scene leaves the active scene unset by this routine.
    if (Engine::Scene* next = load.scene()) m_scenes->SetActiveScene(*next);
    SetCameraActive(false);
}

}  // namespace Game

ENGINE_COMPONENT(Game::LoadingController)
