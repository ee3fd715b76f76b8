/*
 * Boots the shipped game from its real boot scene and checks the order of the loading steps, the
 * progress shown at each, and the state the boot ends in. StartGame builds the services, finds the
 * loading controller in the scene and subscribes to its step event; the tests then run frames and
 * compare what the listener recorded. They cover a plain boot, a second boot over the same data,
 * the splash, and a timeout followed by a retry. StartGame must come first, since it sets the
 * pointers that the other helpers use.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameServices.h"
#include "boot/LoadingController.h"
#include "boot/LoadingScreenController.h"
#include "boot/SplashScreenController.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/LogCapture.h"
#include "engine/runtime/Time.h"
#include "engine/di/DiContainer.h"
#include "engine/di/ProjectContext.h"
#include "engine/input/InputEvent.h"
#include "engine/runtime/EngineSystems.h"
#include "engine/reflect/ContentError.h"
#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/prefab/SceneManager.h"
#include "game_flow/GameCoreModule.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/prefs/IPrefs.h"
#include "meta/localization/LocalizationManager.h"
#include "meta/modules/ModulesController.h"
#include "support/ShippedGameFixture.h"
#include "tests/boot/BootTestParts.h"
#include "tests/engine/prefs/PrefsTestSupport.h"

namespace Tests::BootScenario {
namespace {

using Boot::RecordingAnalytics;
using Strings = std::vector<std::string>;

constexpr const char* kPreloadedTexture = "018a294ed09b4ab9ac6a200f1a08b82a";  // Checker, labelled "Preload"

// The game as the executable starts it: the repository's content, a data folder, the real boot scene, and
// an analytics recorder installed after the loader configuration the way an ads proxy would be.
class BootScenarioTest : public ShippedGameFixture {
protected:
    // Starts the game; the boot object has not started yet when this returns. Not the fixture's start:
    // the splash may play here, and no debug options registry is handed to the project.
    void StartGame(bool skipSplash) {
        Game::BootSettings settings;
        settings.skipSplash = skipSplash;
        services = std::make_unique<Game::GameServices>(*app, ODDJOBS_CONTENT_DIR, data.path().string(), settings);
        // The installer is added before Start, which builds the project, so that the recorder is
        // in place when the game sends its first event.
        services->AddInstaller(std::make_shared<Boot::RecordingAnalyticsInstaller>(analytics));
        Engine::ContentErrors errors;
        ASSERT_TRUE(services->Start(errors)) << errors.ToString();
        Engine::Scene* bootScene = services->scenes().GetActiveScene();
        ASSERT_NE(bootScene, nullptr);
        Engine::GameObject* bootObject = bootScene->Find("Boot");
        ASSERT_NE(bootObject, nullptr);
        boot = bootObject->GetComponent<Game::LoadingController>();
        ASSERT_NE(boot, nullptr);
        screen = boot->m_loadingScreenController.Get();
        ASSERT_NE(screen, nullptr);
        // Subscribing before any frame has run catches the first step too. The three lists grow
        // together, so within one boot the same index means the same step in each.
        boot->StepStarted().Add([this](const std::string& step) {
            steps.push_back(step);
            milestones.push_back(screen->OldValue());
            stepFrames.push_back(Engine::Time::frameCount());
            // Sampled at the moment module loading is announced; checking after the boot could not
            // tell whether the texture came before or after the modules.
            if (step == "module loading") preloadedBeforeModules = services->assets().IsResident(kPreloadedTexture);
        });
    }

    // Runs only as many frames as needed, and at most 1200, which is 20 seconds at 60 a second.
    // The result is false if the boot is still going by then.
    bool FramesUntilComplete(int limit = 1200) {
        for (int i = 0; i < limit && !boot->IsLoadingComplete(); ++i) app->Frame();
        return boot->IsLoadingComplete();
    }

    Zarvo::Meta::Core::ModulesController& modules() {
        return *services->project().container().Resolve<Zarvo::Meta::Core::ModulesController>();
    }

    // The boot ends on the game-core module, whose flow has left its loading state (that is what released
    // the loading screen) and may have started the first level already.
    void ExpectBootedToTheGame() {
        // The cast gives null both when there is no such module and when it is of another type, so
        // the next check covers both.
        auto* game = dynamic_cast<Zarvo::Meta::GameCore::GameCoreModule*>(modules().TryGetModule("GameCoreModule"));
        ASSERT_NE(game, nullptr) << modules().ModuleContainers().size() << " modules; log:\n" << LogText();
        EXPECT_TRUE(game->IsShowed().Value());
        EXPECT_EQ(modules().GetActiveModule(), game);
        EXPECT_FALSE(game->NeedWaitLoadingScreen());
        // Other events may be recorded as well, so the load event is filtered out by name and must
        // have been sent exactly once.
        std::vector<RecordingAnalytics::Sent> loads;
        for (const RecordingAnalytics::Sent& sent : analytics->sent) {
            if (sent.name == "game_complete_load") loads.push_back(sent);
        }
        ASSERT_EQ(loads.size(), 1u);
        EXPECT_EQ(loads[0].type, Zarvo::CoreProxy::AnalyticsType::Default);
        EXPECT_FALSE(loads[0].hadParameters);
        EXPECT_EQ(services->scenes().GetSceneByName("Boot"), nullptr) << "the boot scene is unloaded";
        // Because the boot object moves to the kept-alive scene instead of going with the boot
        // scene, the boot and screen pointers can still be used here.
        EXPECT_EQ(&boot->scene(), services->scenes().keepAliveScene()) << "the boot object lives on";
        EXPECT_FALSE(screen->gameObject().activeSelf());
        EXPECT_FALSE(boot->m_camera->gameObject().activeSelf());
    }

    // The fixture shares the recorder with the installer, so a test can read the sent events after
    // the boot.
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    // This pointer and the next do not own what they point to: the objects belong to the scene,
    // and StartGame sets both anew for each boot.
    Game::LoadingController* boot = nullptr;
    Game::LoadingScreenController* screen = nullptr;
    Strings steps;
    std::vector<float> milestones;
    std::vector<std::uint64_t> stepFrames;
    bool preloadedBeforeModules = false;
};

TEST_F(BootScenarioTest, HeadlessWithoutSplashBootsThroughEveryMilestoneToTheGame) {
    StartGame(true);
    ASSERT_TRUE(FramesUntilComplete());

    EXPECT_EQ(steps, (Strings{"resource waiters", "resource waiter LoadAssetsCommand", "module loading",
                              "boot scene unload", "loading waiters", "loading waiter GameCoreModule", "complete",
                              "main module"}));
    // Read against the steps above: 0.45 at both resource waiter steps, 0.75 at module loading and
    // the boot scene unload, 0.99 at both loading waiter steps, 1.0 at the last two.
    EXPECT_EQ(milestones, (std::vector<float>{0.45f, 0.45f, 0.75f, 0.75f, 0.99f, 0.99f, 1.0f, 1.0f}));
    EXPECT_TRUE(preloadedBeforeModules) << "the preload waiter finished before the modules loaded";
    ExpectBootedToTheGame();
    // The start language was picked and remembered for the next run.
    auto localization = services->project().container().Resolve<Zarvo::Meta::Core::LocalizationManager>();
    EXPECT_FALSE(localization->Languages().empty());
    EXPECT_EQ(services->prefs().GetString(Zarvo::Meta::Core::LocalizationManager::LanguagePrefsKey, ""),
              localization->CurrentLanguage());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(Engine::LogLevel::Warning), 0u);
}

TEST_F(BootScenarioTest, ASecondRunOverTheSameDataFolderBootsTheSameWay) {
    StartGame(true);
    ASSERT_TRUE(FramesUntilComplete());
    const Strings firstSteps = steps;
    EXPECT_FALSE(std::filesystem::is_empty(data.path())) << "the first run saved its data";
    RestartEngine();
    // A fresh recorder is needed because the final check wants exactly one load event, and the
    // first boot has already sent one. Only the steps are cleared; milestones and step frames keep
    // the first boot's entries, so their indexes no longer match the steps after this.
    analytics = std::make_shared<RecordingAnalytics>();
    steps.clear();
    StartGame(true);
    ASSERT_TRUE(FramesUntilComplete());
    EXPECT_EQ(steps, firstSteps);
    ExpectBootedToTheGame();
}

TEST_F(BootScenarioTest, TheSplashPlaysItsLogoForItsScreenTimeAndReturnsToDefault) {
    StartGame(false);
    Game::SplashScreenController* splash = boot->m_splashScreenController.Get();
    ASSERT_NE(splash, nullptr);
    app->Frame();
    ASSERT_EQ(steps, Strings{"splash"});
    EXPECT_TRUE(splash->gameObject().activeSelf());
    EXPECT_FALSE(screen->gameObject().activeSelf()) << "the loading screen waits for the splash";
    app->Frame();
    EXPECT_EQ(splash->m_animator->GetCurrentStateName(), "Show");
    ASSERT_TRUE(FramesUntilComplete());

    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ(steps[1], "resource waiters");
    // The splash lasts from its own step to the next one, counted in frames: steps at frames 1 and
    // 121 would make 2.0 s. The tolerance of 0.1 s is six frames.
    const double splashSeconds = static_cast<double>(stepFrames[1] - stepFrames[0]) / 60.0;
    EXPECT_NEAR(splashSeconds, splash->m_screenTime, 0.1);
    EXPECT_EQ(splash->m_animator->GetCurrentStateName(), "default");
    EXPECT_FALSE(splash->gameObject().activeSelf());
    ExpectBootedToTheGame();
}

TEST_F(BootScenarioTest, AStuckWaiterTimesOutAndTheRetryButtonRestartsTheBoot) {
    StartGame(true);
    auto stuck = std::make_shared<Boot::ManualWaiting>("Stuck");
    // The waiter and the short timeout are set before the first frame, so the boot meets both on
    // its first attempt.
    boot->m_waiters.push_back(stuck);
    boot->m_timeout = 1.0f;
    // One second is 60 frames at 60 a second, which leaves ten frames to spare.
    for (int i = 0; i < 70 && !boot->IsTimedOut(); ++i) app->Frame();
    ASSERT_TRUE(boot->IsTimedOut());
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                             "Loading did not finish within 1 s: the step 'resource waiter ManualCommand' is still running"));
    ASSERT_TRUE(screen->IsTimeoutShown());
    EXPECT_TRUE(analytics->sent.empty());

    // The player taps Retry; this time the waiter is ready at once.
    stuck->finishOnExecute = true;
    app->Frame();  // the message is laid out
    const auto corners = screen->m_retryButton->GetComponent<Engine::RectTransform>()->GetWorldCorners();
    // Corners 0 and 2 lie opposite each other, so their midpoint is the button's centre: (100,
    // 200) and (300, 260) give (200, 230).
    const Engine::Vector2 centre((corners[0].x + corners[2].x) / 2.0f, (corners[0].y + corners[2].y) / 2.0f);
    headless->Enqueue(Engine::InputEvent::PointerDown(centre));
    headless->Enqueue(Engine::InputEvent::PointerUp(centre));
    app->Frame();
    app->Frame();
    EXPECT_FALSE(screen->IsTimeoutShown());
    ASSERT_TRUE(FramesUntilComplete());
    // One command was made for the attempt that timed out and one for the retry, which shows that
    // the waiters ran again from the start.
    EXPECT_EQ(stuck->made.size(), 2u);
    ExpectBootedToTheGame();
}

}  // namespace
}  // namespace Tests::BootScenario
