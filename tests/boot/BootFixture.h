#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "boot/LoadingController.h"
#include "boot/LoadingScreenController.h"
#include "engine/core/LogCapture.h"
#include "engine/runtime/Time.h"
#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "meta/commands/AbstractCommand.h"
#include "meta/commands/Waiting.h"
#include "meta/modules/ILoadingWaiter.h"
#include "meta/modules/Module.h"
#include "tests/boot/BootTestParts.h"
#include "tests/meta/modules/ModuleTestParts.h"

namespace Tests::Boot {

// Modules that hold the loading screen until `hold` is cleared, noting every question.
class Holder : public Core::Module, public Core::ILoadingWaiter {
public:
    bool NeedWaitLoadingScreen() override {
        Modules::Journal().push_back(TypeName() + " asked at frame " + std::to_string(Engine::Time::frameCount()));
        return hold;
    }
    bool hold = true;
};
class FirstHolder : public Holder {};
class SecondHolder : public Holder {};

// A shown-or-not module to end the boot on.
class TitleModule : public Core::Module {};

// A boot object built in code: controller, camera, loading screen with bar, label, icon and the
// time-out message; no splash unless a test adds one. Module loads are scripted (Modules::ScriptedLoads).
class BootFixture : public Modules::ModuleFixture {
protected:
    BootFixture() {
        BootJournal().clear();
        analytics = std::make_shared<RecordingAnalytics>();
        project.BindInstance<Proxy::IAnalyticsProxy>(analytics);
        BuildBoot();
    }

    void BuildBoot() {
        Engine::GameObject& root = Create("Boot");
        boot = &root.AddComponent<Game::LoadingController>();
        boot->m_useCustomSplashScreen = false;
        Engine::GameObject& cameraObject = Create("BootCamera", &root);
        boot->m_camera = &cameraObject.AddComponent<Engine::Camera>();

        Engine::GameObject& screenObject = Create("LoadingScreen", &root);
        screenObject.SetActive(false);
        screen = &screenObject.AddComponent<Game::LoadingScreenController>();
        Engine::GameObject& bar = Create("Bar", &screenObject);
        bar.AddComponent<Engine::RectTransform>();
        screen->m_progressBar = &bar.AddComponent<Engine::Slider>();
        Engine::GameObject& percent = Create("Percent", &screenObject);
        percent.AddComponent<Engine::RectTransform>();
        screen->m_percent = &percent.AddComponent<Engine::Text>();
        Engine::GameObject& timeout = Create("Timeout", &screenObject);
        timeout.SetActive(false);
        screen->m_timeoutPanel = &timeout;
        Engine::GameObject& message = Create("Message", &timeout);
        message.AddComponent<Engine::RectTransform>();
        screen->m_timeoutText = &message.AddComponent<Engine::Text>();
        Engine::GameObject& retry = Create("Retry", &timeout);
        retry.AddComponent<Engine::RectTransform>();
        screen->m_retryButton = &retry.AddComponent<Engine::Button>();
        screen->m_androidIcon = "2460084e8d6b4e9c9b8ae2d331b025db";
        boot->m_loadingScreenController = screen;

        boot->StepStarted().Add([this](const std::string& step) {
            steps.push_back(step);
            BootJournal().push_back("step " + step);
            milestones.push_back(screen->OldValue());
            displayed.push_back(screen->PercentValue());
            stepFrames.push_back(Engine::Time::frameCount());
        });
    }

    // Configures a module the start-up loader loads; how its load goes is scripted (Modules::ScriptedLoads).
    void AddStartModule(const std::string& name, Core::LoadingModuleConfig::Mode mode) {
        loaderConfigs->m_configs.push_back(Modules::MakeConfig(name, mode));
    }

    // Injects the boot object the way a scene context would and runs frames until the boot completes.
    void StartBoot() { project.Inject(*boot); }
    bool FramesUntilComplete(int limit = 600) {
        for (int i = 0; i < limit && !boot->IsLoadingComplete(); ++i) Frames(1);
        return boot->IsLoadingComplete();
    }

    // Every captured line, for failure messages.
    std::string LogText() const {
        std::string text;
        for (const Engine::LogEntry& entry : log.entries()) text += entry.text + "\n";
        return text;
    }

    Engine::LogCapture log;
    std::shared_ptr<RecordingAnalytics> analytics;
    Game::LoadingController* boot = nullptr;
    Game::LoadingScreenController* screen = nullptr;
    std::vector<std::string> steps;
    std::vector<float> milestones;  // the screen's milestone as each step began
    std::vector<float> displayed;   // and the value it displayed
    std::vector<std::uint64_t> stepFrames;
};

}  // namespace Tests::Boot
