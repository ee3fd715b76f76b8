/*
 * Drives the boot controller frame by frame and checks its steps, progress display, time-out and
 * retry, and finally its scene switches. The base fixture builds the boot object and records each
 * step with the milestone and displayed value at that moment; the first fixture here adds scripted
 * module loads that finish at once or are held back. A test arranges modules, waiters and
 * time-out, then calls StartBoot, which injects the controller, and lets frames run. The second
 * fixture adds two small scenes and a scene manager, bound before the boot starts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "game_flow/BootSettings.h"
#include "boot/SplashScreenController.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/reflect/ContentError.h"
#include "engine/scene/Scene.h"
#include "engine/prefab/SceneManager.h"
#include "engine/runtime/FrameWiring.h"
#include "tests/boot/BootFixture.h"
#include "tests/engine/assets/TempContent.h"
#include "support/CurrentAssets.h"

namespace Tests::Boot {
namespace {

using Mode = Core::LoadingModuleConfig::Mode;
using Modules::Journal;
using Modules::ScriptedLoad;
using Modules::ScriptedLoads;
using Strings = std::vector<std::string>;

// An absent line yields lines.size(), which is past each real position, so an absent line on the
// left of EXPECT_LT fails the check.
std::size_t IndexOf(const Strings& lines, const std::string& line) {
    return static_cast<std::size_t>(std::find(lines.begin(), lines.end(), line) - lines.begin());
}

class LoadingControllerTest : public BootFixture {
protected:
    // The handler captures this and replaces whatever an earlier fixture left there. A module is
    // built before Finish(true), so it exists by the time its load reports success.
    LoadingControllerTest() {
        // Each configured module's load builds it at once and finishes.
        ScriptedLoads::OnExecute() = [this](ScriptedLoad& load) {
            Journal().push_back("load " + load.Config()->Name());
            const std::string& name = load.Config()->Name();
            if (name == "FirstHolder") first = &AddRunModule<FirstHolder>("First");
            if (name == "SecondHolder") second = &AddRunModule<SecondHolder>("Second");
            if (name == "TitleModule") title = &AddRunModule<TitleModule>("Title");
            // A held load is kept alive in held without Finish, so the module loading step stays
            // open. Setting releaseHeldLoad lets the next load of the same name finish; the one
            // already held remains unfinished.
            if (!holdLoadOf.empty() && name == holdLoadOf && !releaseHeldLoad) {
                held.push_back(load.shared_from_this());
                return;
            }
            load.Finish(true);
        };
    }

    void WithMainModule() {
        AddStartModule("TitleModule", Mode::All);
        loaderConfigs->SetMainModuleConfig(loaderConfigs->m_configs.back());
    }

    // Null until the scripted load for that name has run, so tests run frames before using them.
    FirstHolder* first = nullptr;
    SecondHolder* second = nullptr;
    TitleModule* title = nullptr;
    std::string holdLoadOf;
    bool releaseHeldLoad = false;
    std::vector<std::shared_ptr<Core::AbstractCommand>> held;
};

TEST_F(LoadingControllerTest, RunsEveryStepInOrderAndEndsOnTheMainModule) {
    WithMainModule();
    StartBoot();
    ASSERT_TRUE(FramesUntilComplete());

    EXPECT_EQ(steps, (Strings{"resource waiters", "module loading", "loading waiters", "complete", "main module"}));
    // OldValue as each of the five steps began: 45 % for the resource waiters, 75 % for module
    // loading, 99 % for the loading waiters, and 100 % for both complete and main module.
    EXPECT_EQ(milestones, (std::vector<float>{0.45f, 0.75f, 0.99f, 1.0f, 1.0f}));
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->IsShowed().Value());
    EXPECT_EQ(boot->CurrentStep(), "");
    EXPECT_FALSE(screen->gameObject().activeSelf());
    EXPECT_FALSE(boot->m_camera->gameObject().activeSelf());
    EXPECT_EQ(screen->m_percent->text(), "100%");
    EXPECT_FLOAT_EQ(screen->m_progressBar->value(), 1.0f);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0u) << LogText();
}

TEST_F(LoadingControllerTest, WithoutResourceWaitersTheBarJumpsTo45AndGlidesTowards75InOneFrame) {
    StartBoot();
    EXPECT_FALSE(screen->gameObject().activeSelf());
    // The boot starts with the first frame; with no splash the screen opens at once and waits one frame
    // before its first milestone.
    Frames(1);
    EXPECT_TRUE(screen->gameObject().activeSelf());
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(screen->m_percent->text(), "0%");
    Frames(1);
    ASSERT_GE(steps.size(), 2u);
    EXPECT_EQ(stepFrames[0], stepFrames[1]) << "resource waiters and module loading begin in the same frame";
    EXPECT_EQ(steps[1], "module loading");
    // The milestone is already 0.75 when module loading begins, while the display has just been
    // set to the one before it, 0.45.
    EXPECT_FLOAT_EQ(displayed[1], 0.45f);
    EXPECT_FLOAT_EQ(milestones[1], 0.75f);
    // The module loader finished at once too, so the boot went on; the display jumped to the milestone
    // before the last one each time.
    ASSERT_TRUE(FramesUntilComplete());
    EXPECT_EQ(analytics->sent.size(), 1u);
}

TEST_F(LoadingControllerTest, DisplayJumpsToThePreviousMilestoneAndApproachesTheNext) {
    // A loading waiter holds the boot at 99 %, so the display can be watched.
    AddStartModule("FirstHolder", Mode::All);
    StartBoot();
    Frames(3);
    ASSERT_EQ(boot->CurrentStep(), "loading waiter FirstHolder");
    EXPECT_FLOAT_EQ(screen->OldValue(), 0.99f);
    EXPECT_FLOAT_EQ(screen->Progress(), 0.99f);
    const float before = screen->PercentValue();
    // The last milestone set is 0.99, so the display cannot lag behind 0.75, the one before.
    EXPECT_GE(before, 0.75f);
    Frames(1);
    const float after = screen->PercentValue();
    // Each frame closes a share of the gap equal to deltaTime times m_speed. With a share of 0.1
    // and a display at 0.75, the next value is 0.75 + 0.24 * 0.1 = 0.774.
    const float expected = before + (0.99f - before) * (Engine::Time::deltaTime() * screen->m_speed);
    EXPECT_NEAR(after, expected, 1e-5f);
    // The cast cuts the fraction off, so 0.774 reads 77% and 0.999 still reads 99%.
    EXPECT_EQ(screen->m_percent->text(), std::to_string(static_cast<int>(after * 100.0f)) + "%");
    EXPECT_FLOAT_EQ(screen->m_progressBar->value(), after);
    first->hold = false;
    EXPECT_TRUE(FramesUntilComplete());
}

TEST_F(LoadingControllerTest, ResourceWaitersRunInListOrderInjectedFromTheProjectContainer) {
    auto a = std::make_shared<ManualWaiting>("A");
    auto none = std::make_shared<ManualWaiting>("None");
    // A waiter returning null adds nothing to the sequence, and the ones after it still get their
    // turn.
    none->none = true;
    auto b = std::make_shared<ManualWaiting>("B");
    boot->m_waiters = {a, none, b};
    StartBoot();
    Frames(2);
    EXPECT_EQ(boot->CurrentStep(), "resource waiter ManualCommand");
    ASSERT_EQ(a->made.size(), 1u);
    // B has already made its command while A's is running: the waiters are asked up front, and the
    // commands then execute one by one.
    ASSERT_EQ(b->made.size(), 1u);
    EXPECT_TRUE(a->injectedFromProject);
    EXPECT_EQ(a->made[0]->executions, 1);
    EXPECT_EQ(b->made[0]->executions, 0) << "a sequence: B waits for A";
    Frames(5);
    EXPECT_EQ(std::count(steps.begin(), steps.end(), "module loading"), 0) << "the boot waits for its waiters";
    a->made[0]->Finish(true);
    EXPECT_EQ(b->made[0]->executions, 1);
    b->made[0]->Finish(true);
    ASSERT_TRUE(FramesUntilComplete());

    const Strings& j = BootJournal();
    EXPECT_LT(IndexOf(j, "A injected"), IndexOf(j, "A asked"));
    EXPECT_LT(IndexOf(j, "A asked"), IndexOf(j, "None asked"));
    EXPECT_LT(IndexOf(j, "None asked"), IndexOf(j, "B asked"));
    EXPECT_LT(IndexOf(j, "B asked"), IndexOf(j, "step module loading"));
}

TEST_F(LoadingControllerTest, AFailedWaiterDoesNotStopTheBoot) {
    auto a = std::make_shared<ManualWaiting>("A");
    boot->m_waiters = {a};
    StartBoot();
    Frames(2);
    ASSERT_EQ(a->made.size(), 1u);
    a->made[0]->Finish(false);
    EXPECT_TRUE(FramesUntilComplete());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u) << LogText();  // the sequence's own failure line
}

TEST_F(LoadingControllerTest, LoadingWaitersAreAskedOneAfterAnotherOncePerFrame) {
    AddStartModule("FirstHolder", Mode::All);
    AddStartModule("SecondHolder", Mode::All);
    StartBoot();
    Frames(5);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const auto asked = [](const std::string& who) {
        // Journal lines end in a frame number, as in "FirstHolder asked at frame 3", so the match
        // covers the start of the line: rfind with position 0 can find a match there and nowhere
        // else.
        return std::count_if(Journal().begin(), Journal().end(),
                             [&](const std::string& line) { return line.rfind(who + " asked", 0) == 0; });
    };
    EXPECT_GE(asked("FirstHolder"), 2);
    EXPECT_EQ(asked("SecondHolder"), 0) << "the second is asked only after the first released the screen";
    const auto firstAsks = asked("FirstHolder");
    Frames(1);
    EXPECT_EQ(asked("FirstHolder"), firstAsks + 1) << "once per frame";

    first->hold = false;
    Frames(1);
    EXPECT_EQ(asked("SecondHolder"), 1);
    Frames(2);
    EXPECT_FALSE(boot->IsLoadingComplete());
    EXPECT_TRUE(analytics->sent.empty());
    second->hold = false;
    ASSERT_TRUE(FramesUntilComplete());
    EXPECT_EQ(steps[2], "loading waiters");
    EXPECT_EQ(steps[3], "loading waiter FirstHolder");
    EXPECT_EQ(steps[4], "loading waiter SecondHolder");
}

TEST_F(LoadingControllerTest, CompleteLoadIsSentOnceAt100PercentBeforeTheMainModuleShows) {
    WithMainModule();
    StartBoot();
    // Starts out true so that a run in which no event was noticed fails the check below.
    bool shownAtEvent = true;
    std::size_t seen = 0;
    for (int i = 0; i < 50 && !boot->IsLoadingComplete(); ++i) {
        Frames(1);
        if (analytics->sent.size() > seen) {
            seen = analytics->sent.size();
            shownAtEvent = title && title->IsShowed().Value();
        }
    }
    ASSERT_TRUE(boot->IsLoadingComplete());
    ASSERT_EQ(analytics->sent.size(), 1u);
    EXPECT_EQ(analytics->sent[0].name, "game_complete_load");
    EXPECT_FALSE(analytics->sent[0].hadParameters);
    EXPECT_EQ(analytics->sent[0].type, Proxy::AnalyticsType::Default);
    EXPECT_EQ(analytics->sent[0].step, "complete");
    EXPECT_FALSE(shownAtEvent);
    EXPECT_TRUE(title->IsShowed().Value());
}

TEST_F(LoadingControllerTest, ASecondBootObjectDestroysItselfAtStart) {
    StartBoot();
    Engine::GameObject& other = Create("Boot2");
    Engine::Ref<Game::LoadingController> second = &other.AddComponent<Game::LoadingController>();
    project.Inject(*second);
    // Tracked through Ref, since the object is expected to go away during the test and a plain
    // pointer could not tell. The local second above hides the fixture's member of that name.
    Engine::Ref<Engine::GameObject> secondObject = &other;
    Frames(2);
    EXPECT_EQ(Game::LoadingController::Instance(), boot);
    EXPECT_FALSE(secondObject) << "the second boot object is destroyed";
    ASSERT_TRUE(FramesUntilComplete());
    EXPECT_EQ(analytics->sent.size(), 1u);
}

TEST_F(LoadingControllerTest, NoSplashSkipsTheSplash) {
    for (const bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "--no-splash" : "splash");
        Engine::GameObject& splashObject = Create("Splash", &boot->gameObject());
        splashObject.SetActive(false);
        boot->m_splashScreenController = &splashObject.AddComponent<Game::SplashScreenController>();
        boot->m_useCustomSplashScreen = true;
        auto settings = std::make_shared<Game::BootSettings>();
        settings->skipSplash = skip;
        // The first round's settings are still bound in the second, so they are removed before the
        // new ones go in.
        project.Unbind<Game::BootSettings>();
        project.BindInstance(settings);
        // BuildBoot subscribes the new controller to the same steps vector, so the counts of one
        // round would leak into the next.
        steps.clear();
        StartBoot();
        ASSERT_TRUE(FramesUntilComplete());
        EXPECT_EQ(std::count(steps.begin(), steps.end(), "splash"), skip ? 0 : 1);
        // Rebuild for the second round.
        Engine::Destroy(boot->gameObject());
        // The old controller has to be gone before a new one starts: while it is still Instance(),
        // the new one would destroy itself.
        Frames(1);
        BuildBoot();
    }
}

// ---- A start-up that does not finish ----------------------------------------------------------------

TEST_F(LoadingControllerTest, ATimeOutNamesTheStepAndShowsRetryWhichRestartsTheBoot) {
    WithMainModule();
    auto waiter = std::make_shared<ManualWaiting>("Geo");
    boot->m_waiters = {waiter};
    // The two checks bracket the limit: 20 frames must stay under 0.5 s and 40 must pass it, so
    // they rely on a frame step of about 12.5 to 25 ms.
    boot->m_timeout = 0.5f;
    StartBoot();
    Frames(20);
    EXPECT_FALSE(screen->IsTimeoutShown());
    Frames(20);
    ASSERT_TRUE(boot->IsTimedOut());
    EXPECT_TRUE(screen->IsTimeoutShown());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 1u) << LogText();
    EXPECT_TRUE(log.Contains("Loading did not finish within 0.5 s: the step 'resource waiter ManualCommand' is "
                             "still running"))
        << LogText();

    // The next attempt's waiter finishes at once.
    waiter->finishOnExecute = true;
    // finishOnExecute is copied into a command when it is made, so the command of the second
    // attempt picks it up and the stuck one stays as it was.
    screen->m_retryButton->onClick().Invoke();
    EXPECT_FALSE(screen->IsTimeoutShown());
    EXPECT_FALSE(boot->IsTimedOut());
    ASSERT_TRUE(FramesUntilComplete());
    EXPECT_EQ(waiter->made.size(), 2u);
    EXPECT_TRUE(log.Contains("Loading restarted after 'resource waiter ManualCommand' did not finish")) << LogText();
    EXPECT_EQ(analytics->sent.size(), 1u);
    EXPECT_TRUE(title->IsShowed().Value());
    // The abandoned attempt's waiter finishing late changes nothing.
    waiter->made[0]->Finish(true);
    Frames(3);
    EXPECT_EQ(analytics->sent.size(), 1u);
}

TEST_F(LoadingControllerTest, RetryLoadsOnlyTheModulesThatHaveNotRegistered) {
    AddStartModule("FirstHolder", Mode::All);
    AddStartModule("Stuck", Mode::All);
    // No module class answers to this name, so the handler builds nothing for it; the load is held
    // until the time-out hits.
    holdLoadOf = "Stuck";
    boot->m_timeout = 0.25f;
    StartBoot();
    first = nullptr;
    Frames(30);
    ASSERT_TRUE(boot->IsTimedOut());
    EXPECT_TRUE(log.Contains("the step 'module loading' is still running")) << LogText();

    releaseHeldLoad = true;
    boot->Retry();
    Frames(2);
    const auto loads = [](const std::string& name) { return std::count(Journal().begin(), Journal().end(), "load " + name); };
    EXPECT_EQ(loads("FirstHolder"), 1) << "a registered module is not loaded twice";
    EXPECT_EQ(loads("Stuck"), 2);
    ASSERT_EQ(controller->ModuleContainers().size(), 1u);
    auto* holder = dynamic_cast<FirstHolder*>(controller->ModuleContainers()[0]->Module());
    ASSERT_NE(holder, nullptr);
    // Holders start with hold set, so without this the boot would stay in its loading waiter step.
    holder->hold = false;
    EXPECT_TRUE(FramesUntilComplete());
}

TEST_F(LoadingControllerTest, ATimeOutWhileALoadingWaiterHoldsNamesThatModule) {
    AddStartModule("FirstHolder", Mode::All);
    boot->m_timeout = 0.25f;
    StartBoot();
    Frames(30);
    // A time-out reports the stall but does not end the attempt: the controller goes on asking the
    // module, which is what lets it complete below.
    ASSERT_TRUE(boot->IsTimedOut());
    EXPECT_TRUE(log.Contains("the step 'loading waiter FirstHolder' is still running")) << LogText();
    // Finishing late without a retry completes the boot and takes the message away.
    first->hold = false;
    ASSERT_TRUE(FramesUntilComplete());
    EXPECT_FALSE(screen->IsTimeoutShown());
    EXPECT_EQ(analytics->sent.size(), 1u);
}

}  // namespace
}  // namespace Tests::Boot

// ---- Scene switches ---------------------------------------------------------------------------------

namespace Tests::Boot {
namespace {

constexpr const char* kSceneA = "0b0000000000000000000000000000b1";
constexpr const char* kSceneB = "0b0000000000000000000000000000b2";

class LoadingControllerSceneSwitchTest : public BootFixture {
protected:
    LoadingControllerSceneSwitchTest() {
        content.Write("A.scene.json", R"({"roots": [{"name": "InA"}]})");
        content.Write("B.scene.json", R"({"roots": [{"name": "InB"}]})");
        content.Write("assets.json", Index({AssetLine(kSceneA, "A.scene.json", "scene", "A"),
                                           AssetLine(kSceneB, "B.scene.json", "scene", "B")}));
        assets = Tests::OpenAssets(content);
        if (assets) Serve(*assets);
        scenes = std::make_unique<Engine::SceneManager>(app->world(), *assets);
        scenesFrame = Engine::WireToFrame(*app, *scenes);
        // StartBoot injects the controller from this container, so the manager has to be bound by
        // then.
        project.BindInstance<Engine::SceneManager>(*scenes);
    }
    void TearDown() override {
        // The base tears down while the scene manager is still there. The frame subscription is
        // dropped before the manager it drives is destroyed.
        BootFixture::TearDown();
        scenesFrame.Dispose();
        scenes.reset();
    }
    // The boot camera is up while a switch is under way and down once it is over, so tests read it
    // as the progress sign.
    bool CameraUp() const { return boot->m_camera->gameObject().activeSelf(); }
    std::string Active() const {
        Engine::Scene* active = scenes->GetActiveScene();
        return active ? active->name() : "none";
    }

    TempContent content;
    std::unique_ptr<Engine::AssetDatabase> assets;
    std::unique_ptr<Engine::SceneManager> scenes;
    Engine::Subscription scenesFrame;
};

TEST_F(LoadingControllerSceneSwitchTest, SwitchesScenesBehindTheBootCamera) {
    ASSERT_NE(scenes->LoadScene("A", Engine::LoadSceneMode::Additive), nullptr);
    ASSERT_TRUE(scenes->SetActiveScene(*scenes->GetSceneByName("A")));
    StartBoot();
    ASSERT_TRUE(FramesUntilComplete());
    EXPECT_EQ(&boot->scene(), scenes->keepAliveScene()) << "the boot object outlives the scenes it switches";
    ASSERT_FALSE(CameraUp());

    boot->ChangeActiveScene("B");
    EXPECT_TRUE(CameraUp());
    ASSERT_NE(scenes->GetSceneByName("B"), nullptr) << "the new scene loads at once";
    // Loading happens inside the call, but the hand-over takes frames. The loop ends as soon as
    // the camera drops, and the limit keeps a stuck switch from hanging the test.
    for (int i = 0; i < 5 && CameraUp(); ++i) Frames(1);
    EXPECT_FALSE(CameraUp());
    EXPECT_EQ(Active(), "B");
    EXPECT_EQ(scenes->GetSceneByName("A"), nullptr);

    boot->ChangeLevelScene("A");
    EXPECT_TRUE(CameraUp());
    for (int i = 0; i < 10 && CameraUp(); ++i) Frames(1);
    EXPECT_FALSE(CameraUp());
    EXPECT_EQ(Active(), "A");
    EXPECT_EQ(scenes->GetSceneByName("B"), nullptr);
}

}  // namespace
}  // namespace Tests::Boot
