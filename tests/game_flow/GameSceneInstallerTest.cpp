/*
 * Loads small scenes through the real scene manager to check which loader and UI manager a scene's
 * container hands out. The fixture writes the scene files and their index to temporary content,
 * fills the project container, and then connects the scene manager and the scene context registry.
 * Loading a scene runs its GameSceneInstaller and injects its objects; the tests compare the
 * injected pointers with the components found in the scene. The project's bindings must be in
 * place before a scene is loaded.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/LogCapture.h"
#include "engine/di/ContentInjection.h"
#include "engine/di/DiContainer.h"
#include "engine/di/IInjectable.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SceneContextRegistry.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/prefab/SceneManager.h"
#include "engine/runtime/FrameWiring.h"
#include "game_flow/GameCoreConfig.h"
#include "game_flow/ILevelPreLoader.h"
#include "game_flow/LevelLoader.h"
#include "game_flow/StateManagerProxy.h"
#include "meta/assets/AssetsProvider.h"
#include "meta/ui/UIManager.h"
#include "support/EngineFixture.h"
#include "tests/engine/assets/TempContent.h"
#include "support/CurrentAssets.h"

namespace GameSceneInstallerTests {

// Placed before the services in the scene file, so it is injected while they are still unbuilt.
class NeedsSceneServices : public Engine::Component, public Engine::IInjectable {
public:
    static void Reflect(Engine::TypeBuilder<NeedsSceneServices>& builder) { (void)builder; }
    // Both services are resolved during injection, and a scene that lacks one cannot satisfy this
    // object. The raw pointers are kept just to compare identities while the scene is loaded.
    void Inject(Engine::DiContainer& container) override {
        loader = container.Resolve<Game::LevelLoader>().get();
        ui = container.Resolve<Zarvo::Meta::Core::UIManager>().get();
    }
    Game::LevelLoader* loader = nullptr;
    Zarvo::Meta::Core::UIManager* ui = nullptr;
};

}  // namespace GameSceneInstallerTests

// The registered name must match the "type" in kUser, or the scene file would name an unknown
// component.
ENGINE_COMPONENT_AS(GameSceneInstallerTests::NeedsSceneServices, "GameSceneInstallerTests.NeedsSceneServices")

namespace GameSceneInstallerTests {
namespace {

// The three roots cover the awkward cases: the user comes first, the loader sits on an inactive
// object, and the UI manager sits on a child instead of a root.
constexpr const char* kUser = R"({"name": "User", "components": [{"type": "GameSceneInstallerTests.NeedsSceneServices"}]})";
constexpr const char* kLevels = R"({"name": "Levels", "active": false, "components": [{"type": "LevelLoader"}]})";
constexpr const char* kUi = R"({"name": "UI", "children": [{"name": "Manager", "components": [{"type": "UIManager"}]}]})";

// Walks the roots and compares names without looking at their active state, since "Levels" is
// inactive. Gives null when no root has the name.
Engine::GameObject* Root(const Engine::Scene& scene, const std::string& name) {
    for (Engine::GameObject* root : scene.GetRootGameObjects()) {
        if (root->name() == name) return root;
    }
    return nullptr;
}

// Builds a project container and a scene manager over two scene files that differ in one object.
class GameSceneInstallerTest : public Tests::EngineFixture {
protected:
    GameSceneInstallerTest() {
        // The text stops inside the open "roots" array; each scene adds its objects and closes it
        // with "]}". The order of the objects is the order in the file, which keeps the user ahead
        // of the services.
        const std::string installers = R"({"installers": ["GameSceneInstaller"], "roots": [)";
        content.Write("Game.scene.json", installers + kUser + "," + kLevels + "," + kUi + "]}");
        // Leaves out the UI root and nothing else, so the missing UI manager is the one difference
        // from "Game".
        content.Write("NoUi.scene.json", installers + kUser + "," + kLevels + "]}");
        content.Write("assets.json",
                      Tests::Index({Tests::AssetLine("c1000000000000000000000000000001", "Game.scene.json", "scene", "Game"),
                                    Tests::AssetLine("c1000000000000000000000000000002", "NoUi.scene.json", "scene", "NoUi")}));
        assets = Tests::OpenAssets(content);
        if (assets) Serve(*assets);
        Engine::InstallContentFactory(project.container(), *assets, &app->world());
        // What the loader and the UI manager take from the project when they are injected.
        project.container().BindInstance(std::make_shared<Zarvo::Meta::GameCore::GameCoreConfig>());
        project.container().Bind<Game::ILevelPreLoader>().To<Game::StateManagerProxy>().AsSingle();
        project.container().BindInstance<Engine::AssetDatabase>(*assets);
        project.container().Bind<Zarvo::Meta::Core::AssetsProvider>().AsSingle();
        // Install comes after the last project binding and before the registry takes the project
        // container for the scenes.
        project.Install();
        scenes = std::make_unique<Engine::SceneManager>(app->world(), *assets);
        scenesFrame = Engine::WireToFrame(*app, *scenes);
        registry = std::make_unique<Engine::SceneContextRegistry>(*scenes, project.container());
    }
    // Goes in reverse order of construction: the registry and the frame wiring both refer to the
    // scene manager, and the scene manager refers to the app's world, which the base fixture tears
    // down last.
    void TearDown() override {
        registry.reset();
        scenesFrame.Dispose();
        scenes.reset();
        EngineFixture::TearDown();
    }

    // Declared ahead of the database: members are destroyed in reverse order, so the files' owner
    // outlives what was opened over them.
    Tests::TempContent content;
    std::unique_ptr<Engine::AssetDatabase> assets;
    Engine::ProjectContext project;
    std::unique_ptr<Engine::SceneManager> scenes;
    Engine::Subscription scenesFrame;
    std::unique_ptr<Engine::SceneContextRegistry> registry;
    Engine::LogCapture log;
};

TEST_F(GameSceneInstallerTest, TheScenesOwnLoaderAndUiManagerAreWhatItsObjectsReceive) {
    Engine::Scene* scene = scenes->LoadScene("Game", Engine::LoadSceneMode::Additive);
    ASSERT_NE(scene, nullptr) << log.Count(Engine::LogLevel::Error);
    auto* user = scene->Find("User")->GetComponent<NeedsSceneServices>();
    ASSERT_NE(user, nullptr);
    ASSERT_NE(Root(*scene, "Levels"), nullptr);
    // Compares addresses, not just types: a loader newly made by the container would also be
    // non-null but would not be the one in the scene.
    EXPECT_EQ(user->loader, Root(*scene, "Levels")->GetComponent<Game::LevelLoader>()) << "inactive objects count";
    EXPECT_EQ(user->ui, scene->Find("UI/Manager")->GetComponent<Zarvo::Meta::Core::UIManager>());
    EXPECT_EQ(Engine::SceneContextRegistry::ContainerFor(*scene)->Resolve<Game::LevelLoader>().get(), user->loader)
        << "one instance";
}

// The failure must be a null scene and a clear message, not a scene with some services missing.
TEST_F(GameSceneInstallerTest, ASceneWithoutItsServicesFailsToLoadNamingTheSceneAndWhatIsMissing) {
    EXPECT_EQ(scenes->LoadScene("NoUi", Engine::LoadSceneMode::Additive), nullptr);
    // The full text is checked because the user object needs the UI manager too; a general resolve
    // error from there would not name the scene and the installer. On failure the last log line is
    // printed, with a guard because back() needs a non-empty list.
    EXPECT_TRUE(log.Contains(Engine::LogLevel::Error,
                             "the scene 'NoUi' has no Zarvo::Meta::Core::UIManager, which its GameSceneInstaller binds "
                             "for the game flow"))
        << (log.entries().empty() ? "" : log.entries().back().text);
}

}  // namespace
}  // namespace GameSceneInstallerTests
