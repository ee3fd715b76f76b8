#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/LogCapture.h"
#include "engine/di/ContentInjection.h"
#include "engine/di/DiContainer.h"
#include "engine/di/ProjectContext.h"
#include "engine/di/SceneContextRegistry.h"
#include "engine/prefab/SceneManager.h"
#include "engine/runtime/FrameWiring.h"
#include "meta/assets/AssetsProvider.h"
#include "meta/assets/LoadAssetsCommand.h"
#include "meta/assets/LoadModuleSceneCommand.h"
#include "meta/assets/LoadModuleTemplateCommand.h"
#include "meta/assets/LoadSceneCommand.h"
#include "meta/commands/ActionCommand.h"
#include "meta/commands/CustomMacroCommandsFactory.h"
#include "meta/commands/ParallelCommand.h"
#include "meta/commands/SequenceCommand.h"
#include "meta/modules/LoaderConfigs.h"
#include "meta/modules/LoadModuleByConfigCommand.h"
#include "meta/modules/ModulesController.h"
#include "support/EngineFixture.h"
#include "tests/engine/assets/TempContent.h"
#include "support/CurrentAssets.h"

namespace Tests {

// A content folder opened as the current asset database, a project container with the asset services and
// command factories, a scene manager with a context for every loaded scene. Content is written by the
// test (Write, then Open) before anything loads.
class AssetsFixture : public EngineFixture {
protected:
    void TearDown() override {
        // Scenes (and the module contexts in them) go with the world, while the project container lives.
        registry.reset();
        scenesFrame.Dispose();
        scenes.reset();
        EngineFixture::TearDown();
        if (project) project->Teardown();
        project.reset();
        assets.reset();
    }

    // Writes assets.json from `entries` (Tests::AssetLine) and opens everything.
    void Open(const std::vector<std::string>& entries) {
        content.Write("assets.json", Index(entries));
        assets = Tests::OpenAssets(content);
        if (assets) Serve(*assets);
        ASSERT_TRUE(assets);

        project = std::make_unique<Engine::ProjectContext>();
        Engine::DiContainer& c = project->container();
        Engine::InstallContentFactory(c, *assets, &app->world());
        scenes = std::make_unique<Engine::SceneManager>(app->world(), *assets);
        scenesFrame = Engine::WireToFrame(*app, *scenes);
        registry = std::make_unique<Engine::SceneContextRegistry>(*scenes, c);
        c.BindInstance<Engine::AssetDatabase>(*assets);
        c.BindInstance<Engine::SceneManager>(*scenes);
        c.BindInstance<Engine::SceneContextRegistry>(*registry);
        c.Bind<Zarvo::Meta::Core::AssetsProvider>().AsSingle();
        using namespace Zarvo::Meta::Core;
        // No modules configured: the loader configuration still brings the modules controller.
        loaderConfigs->InstallBindings(c);
        c.BindFactory<MacroCommand, MacroCommandsFactory, CustomMacroCommandsFactory>();
        c.BindFactory<SequenceCommand, SequenceCommand::Factory>();
        c.BindFactory<ParallelCommand, ParallelCommand::Factory>();
        c.BindFactory<ActionCommand, ActionCommand::Factory>();
        c.BindFactory<LoadSceneCommand, LoadSceneCommand::Factory>();
        c.BindFactory<LoadModuleSceneCommand, LoadModuleSceneCommand::Factory>();
        c.BindFactory<LoadModuleTemplateCommand, LoadModuleTemplateCommand::Factory>();
        c.BindFactory<LoadModuleByConfigCommand, LoadModuleByConfigCommand::Factory>();
        c.BindFactory<LoadAssetsCommand, LoadAssetsCommand::Factory>();
        project->Install();
    }

    Engine::DiContainer& container() { return project->container(); }

    // Subscribes, executes, and counts completions with their results.
    struct Outcome {
        int completions = 0;
        bool result = false;
    };
    std::shared_ptr<Outcome> Run(const std::shared_ptr<Zarvo::Meta::Core::ICommand>& command) {
        auto outcome = std::make_shared<Outcome>();
        command->Completed().Add([outcome](Zarvo::Meta::Core::ICommand&, bool result) {
            ++outcome->completions;
            outcome->result = result;
        });
        command->Execute();
        return outcome;
    }
    // Frames until `done` holds, at most `limit`; false when it never did.
    bool FramesUntil(const std::function<bool()>& done, int limit = 20) {
        for (int i = 0; i < limit && !done(); ++i) Frames(1);
        return done();
    }

    TempContent content;
    Engine::LogCapture log;
    std::unique_ptr<Engine::AssetDatabase> assets;
    std::unique_ptr<Engine::ProjectContext> project;
    std::unique_ptr<Engine::SceneManager> scenes;
    Engine::Subscription scenesFrame;
    std::unique_ptr<Engine::SceneContextRegistry> registry;
    std::shared_ptr<Zarvo::Meta::Core::LoaderConfigs> loaderConfigs = std::make_shared<Zarvo::Meta::Core::LoaderConfigs>();
};

}  // namespace Tests
