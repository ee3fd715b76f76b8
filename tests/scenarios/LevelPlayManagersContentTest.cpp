/*
 * Builds the game scene's managers from the shipped content and checks them as a player would meet
 * them. The fixture opens the real assets, installs the content factory in a project container and
 * instantiates the loader prefab through a sub-container, from which the tests resolve the
 * managers by type. Touches then go in through the headless input queue, and frames must run
 * before their effects are read. One test builds a second loader by hand in its own sub-container,
 * to cover late injection and a badly ordered list.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/core/LogCapture.h"
#include "engine/runtime/Time.h"
#include "engine/di/ContentInjection.h"
#include "engine/di/DiContainer.h"
#include "engine/input/InputEvent.h"
#include "engine/runtime/EngineSystems.h"
#include "engine/camera/Camera.h"
#include "engine/runtime/EngineAssets.h"
#include "engine/prefab/PrefabAsset.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "level_play/CameraData.h"
#include "level_play/FxManager.h"
#include "level_play/ICameraManager.h"
#include "level_play/IInputManager.h"
#include "level_play/IUpdateManager.h"
#include "level_play/Loader.h"
#include "level_play/ThrowInputLogic.h"
#include "level_play/TutorialManager.h"
#include "support/EngineFixture.h"

namespace {

using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;
using Game::TutorialType;

// The game scene's manager loader as shipped, built through a scene container over the real content.
class LevelPlayManagersContentTest : public Tests::EngineFixture {
protected:
    LevelPlayManagersContentTest() : systems(*app, Engine::EngineSystems::Options{true}) {
        Engine::ContentErrors errors;
        assets = Engine::OpenEngineAssets(ODDJOBS_CONTENT_DIR, errors);
        if (assets) Serve(*assets);
        EXPECT_TRUE(errors.empty()) << errors.ToString();
        Engine::InstallContentFactory(project, *assets, &app->world());
        sceneContainer = project.CreateSubContainer("scene 'Game'");
        sceneContainer->SetScene(scene);
        loader = &sceneContainer->InstantiatePrefab("Game/Managers/ManagersLoader");
    }
    // The base teardown runs while the scene container and the assets still exist. The container
    // then goes before the assets its prefab was built from.
    void TearDown() override {
        EngineFixture::TearDown();
        sceneContainer.reset();
        assets.reset();
    }

    // The enum value is the index into m_tutorials, so the shipped list must keep the enum's
    // order. An empty slot and a missing child both end in the throw, which fails the running test
    // instead of handing back a null transform.
    Engine::Transform& HintPart(TutorialType type, const char* part) {
        GameObject* hint = tutorials().m_tutorials[static_cast<int>(type)].Get();
        GameObject* child = hint ? hint->FindChild(part) : nullptr;
        if (!child) throw std::runtime_error(std::string("hint has no ") + part);
        return child->transform();
    }
    // The pointer from Resolve is a temporary, so this reference is good only while something else
    // keeps the manager alive.
    Game::TutorialManager& tutorials() { return *sceneContainer->Resolve<Game::TutorialManager>(); }

    Engine::EngineSystems systems;
    std::unique_ptr<Engine::AssetDatabase> assets;
    Engine::DiContainer project{"project"};
    std::unique_ptr<Engine::DiContainer> sceneContainer;
    GameObject* loader = nullptr;
};

TEST_F(LevelPlayManagersContentTest, TheLoaderRegistersEveryManagerAndAsksForSixtyFrames) {
    EXPECT_EQ(Engine::Time::targetFrameRate(), 60);
    EXPECT_NE(sceneContainer->TryResolve<Game::IUpdateManager>(), nullptr);
    EXPECT_NE(sceneContainer->TryResolve<Game::ICameraManager>(), nullptr);
    EXPECT_NE(sceneContainer->TryResolve<Game::IInputManager>(), nullptr);
    EXPECT_NE(sceneContainer->TryResolve<Game::TutorialManager>(), nullptr);
    EXPECT_NE(sceneContainer->TryResolve<Game::FxManager>(), nullptr);
    // Five children for the five types resolved above: another manager in the shipped loader fails
    // here until the test covers it too.
    EXPECT_EQ(loader->transform().childCount(), 5u);
    EXPECT_EQ(tutorials().m_tutorials.size(), 6u);
}

TEST_F(LevelPlayManagersContentTest, ATapAnywhereOnTheShippedInputLayerReachesTheGame) {
    auto input = sceneContainer->Resolve<Game::IInputManager>();
    auto cameras = sceneContainer->Resolve<Game::ICameraManager>();
    std::vector<Vector2> downs;
    std::vector<Vector2> ups;
    input->EventInputDown().Add([&](Vector2 p) { downs.push_back(p); });
    input->EventInputUp().Add([&](Vector2 p) { ups.push_back(p); });
    // The input manager first looks for its camera on a frame, so one has to pass before the
    // canvas's camera is compared.
    Frames(1);
    GameObject* inputRoot = loader->FindChild("InputManager");
    ASSERT_NE(inputRoot, nullptr);
    ASSERT_NE(cameras->Camera(), nullptr);
    EXPECT_EQ(inputRoot->GetComponent<Engine::Canvas>()->worldCamera(), cameras->Camera());

    // The centre of the 1080x1920 screen and two points 5 units inside opposite corners. Press and
    // release share a frame, so each round must add exactly one entry to both lists, at the same
    // point.
    for (Vector2 at : {Vector2(5, 5), Vector2(540, 960), Vector2(1075, 1915)}) {
        headless->Enqueue(Engine::InputEvent::PointerDown(at));
        headless->Enqueue(Engine::InputEvent::PointerUp(at));
        Frames(1);
    }
    EXPECT_EQ(downs, (std::vector<Vector2>{{5, 5}, {540, 960}, {1075, 1915}}));
    EXPECT_EQ(ups, downs);
}

TEST_F(LevelPlayManagersContentTest, TheShippedCameraGlidesToAnAuthoredView) {
    auto view = assets->LoadNow<Game::CameraData>("LevelPlay/DefaultCameraView");
    ASSERT_NE(view, nullptr);
    auto cameras = sceneContainer->Resolve<Game::ICameraManager>();
    Engine::Transform& camera = cameras->Camera()->transform();
    // Starts from a known place, so the distance check rests on the glide and not on where the
    // prefab left the camera.
    camera.SetPosition({0, 0, 0});
    bool arrived = false;
    cameras->MoveCamera(*view, [&] { arrived = true; });
    Frames(60);
    EXPECT_TRUE(arrived);
    EXPECT_NEAR(glm::distance(camera.position(), view->TargetPosition()), 0.0f, 1e-3f);
}

TEST_F(LevelPlayManagersContentTest, EveryHintFadesInAndItsHandOrArrowIsAnimated) {
    Frames(1);
    auto* layer = tutorials().m_canvasGroup.Get();
    ASSERT_NE(layer, nullptr);
    EXPECT_FLOAT_EQ(layer->alpha(), 0.0f);
    EXPECT_FALSE(layer->blocksRaycasts());  // hints must not swallow the finger

    const struct {
        TutorialType type;
        const char* part;
    } hints[] = {{TutorialType::Tap, "Hand"},   {TutorialType::Drag, "Hand"},        {TutorialType::Swipe, "Hand"},
                 {TutorialType::Arrow, "Arrow"}, {TutorialType::DragAndDrop, "Item"}, {TutorialType::Drop, "Item"}};
    for (const auto& hint : hints) {
        SCOPED_TRACE(static_cast<int>(hint.type));
        tutorials().ShowTutorial(hint.type, true);
        Engine::Transform& part = HintPart(hint.type, hint.part);
        std::vector<Vector3> poses;
        // Six samples, six frames apart, also give the fade 36 frames to finish before the alpha
        // is read.
        for (int i = 0; i < 6; ++i) {
            Frames(6);
            // Position and scale are added so that either kind of animation shows: a hand that
            // only grows from scale 1 to 1.2 still shifts the sum by 0.2 per axis, well over the
            // 0.01 threshold below.
            poses.push_back(part.localPosition() + part.localScale());
        }
        EXPECT_FLOAT_EQ(layer->alpha(), 1.0f);
        bool moved = false;
        for (const Vector3& pose : poses) moved = moved || glm::distance(pose, poses.front()) > 1.0e-2f;
        EXPECT_TRUE(moved);
        tutorials().HideTutorial(hint.type, false);
    }
    tutorials().HideAllTutorial(true);
    Frames(30);
    EXPECT_FLOAT_EQ(layer->alpha(), 0.0f);
}

TEST_F(LevelPlayManagersContentTest, ALoaderInjectedAfterWakingStillBuildsAndNamesEmptyAndMisorderedEntries) {
    Engine::LogCapture log;
    auto input = assets->LoadNow<Engine::PrefabAsset>("Game/Managers/InputManager");
    auto camera = assets->LoadNow<Engine::PrefabAsset>("Game/Managers/CameraManager");
    ASSERT_TRUE(input && camera);
    // A separate sub-container keeps this loader's managers apart from the ones the fixture has
    // already registered.
    auto level = project.CreateSubContainer("scene 'Other'");
    level->SetScene(scene);

    GameObject& holder = Create("OtherManagers");
    auto& other = holder.AddComponent<Game::Loader>();
    // The component woke inside AddComponent, before it had a list or a container, so the building
    // has to happen in Inject. Entry 0 is empty and the input manager comes before the camera
    // manager it needs.
    other.m_managers = {nullptr, input, camera};
    ASSERT_TRUE(other.awoken());
    level->Inject(other);

    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "'OtherManagers': m_managers[0] names no template"));
    // The empty entry is skipped and does not stop the two after it.
    EXPECT_EQ(holder.childCount(), 2u);
    EXPECT_NE(level->TryResolve<Game::ICameraManager>(), nullptr);
    // The input manager was injected before the camera manager existed: it says so on its first frame
    // and still answers, from the screen's centre.
    Frames(1);
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error, "list the camera manager before it"));
    bool reset = false;
    level->Resolve<Game::IInputManager>()->EventInput().Add([&](Vector2 p) { reset = p == Vector2(540, 960); });
    level->Resolve<Game::IInputManager>()->ResetInput();
    EXPECT_TRUE(reset);
    // Destroyed, with a frame to carry it out, while `level` is still alive; the container is a
    // local and goes at the end of the test.
    Engine::Destroy(holder);
    Frames(1);
}

TEST_F(LevelPlayManagersContentTest, TheShippedThrowLogicAimsUpAndForward) {
    auto logic = assets->LoadNow<Game::ThrowInputLogic>("LevelPlay/ThrowInputLogic");
    ASSERT_NE(logic, nullptr);
    logic->HandleInput(Game::InputData{{540, 900}, {540, 400}});
    EXPECT_FLOAT_EQ(logic->Force(), 0.5f);
    // With z at 1 and y above 0 the direction is longer than 1, so it is not a unit vector.
    EXPECT_GT(logic->Direction().y, 0.0f);
    EXPECT_FLOAT_EQ(logic->Direction().z, 1.0f);
}

}  // namespace
