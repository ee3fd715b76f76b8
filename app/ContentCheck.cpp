#include "app/ContentCheck.h"

#include "app/ContentErrorDigest.h"
#include "app/ContentReferenceScan.h"
#include "app/GameServices.h"
#include "engine/di/ProjectContext.h"
#include "engine/prefs/MemoryPrefs.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/core/LogCapture.h"
#include "engine/runtime/Application.h"
#include "engine/runtime/FrameWiring.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/runtime/AssetServing.h"
#include "engine/runtime/EngineAssets.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SceneContextRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/prefab/PrefabAsset.h"
#include "engine/prefab/PrefabInstantiator.h"
#include "engine/scene/Scene.h"
#include "engine/prefab/SceneManager.h"
#include "engine/scene/World.h"
#include "meta/modules/BaseModule.h"
#include "meta/modules/ModuleBindings.h"

namespace Game {

namespace {

constexpr int kExitContentErrors = 1;

// Keeps the console quiet while the check runs (what the engine logs is reported with the rest) and
// puts the previous level back afterwards.
class QuietConsole {
public:
    QuietConsole() : m_level(Engine::Log::consoleLevel()) { Engine::Log::SetConsoleLevel(Engine::LogLevel::Off); }
    ~QuietConsole() { Engine::Log::SetConsoleLevel(m_level); }

private:
    Engine::LogLevel m_level;
};

void CheckAsset(const Engine::AssetEntry& entry, Engine::AssetDatabase& assets, Engine::SceneManager& scenes,
                Engine::Scene& scratch, Engine::ContentErrors& errors) {
    using Engine::AssetKind;
    switch (entry.kind) {
        case AssetKind::Prefab: {
            std::shared_ptr<Engine::PrefabAsset> prefab = assets.LoadNow<Engine::PrefabAsset>(entry.guid, errors);
            if (!prefab) return;
            Engine::InstantiateOptions options;
            options.scene = &scratch;
            options.assets = &assets;
            if (Engine::GameObject* root = Engine::PrefabInstantiator::Instantiate(*prefab, options, errors)) {
                Engine::DestroyImmediate(*root);
            }
            return;
        }
        case AssetKind::Scene: {
            if (Engine::Scene* scene = scenes.LoadScene(entry.guid, Engine::LoadSceneMode::Additive, errors)) {
                scratch.world().UnloadScene(*scene);
            }
            return;
        }
        case AssetKind::Config:
            (void)assets.LoadNow<Engine::ScriptableAsset>(entry.guid, errors);
            return;
        case AssetKind::Text:
            (void)assets.LoadNow<Engine::TextAsset>(entry.guid, errors);
            return;
        case AssetKind::Texture:
            (void)assets.LoadNow<Engine::ImageData>(entry.guid, errors);
            return;
        case AssetKind::Sound:
            (void)assets.LoadNow<Engine::AudioClip>(entry.guid, errors);
            return;
        case AssetKind::Font:
            (void)assets.LoadNow<Engine::BinaryAsset>(entry.guid, errors);
            return;
        case AssetKind::Animator:
            (void)assets.LoadNow<Engine::AnimatorController>(entry.guid, errors);
            return;
        case AssetKind::Clip:
            (void)assets.LoadNow<Engine::AnimationClip>(entry.guid, errors);
            return;
    }
}

}  // namespace

int CheckContent(const std::string& contentDir, std::ostream& out, std::ostream& errorStream) {
    Engine::LogCapture log;
    Engine::ContentErrors errors;
    std::size_t checked = 0;
    std::size_t references = 0;
    {
        QuietConsole quiet;
        Engine::Application app(std::make_unique<Engine::HeadlessPlatform>());
        // Lenient: a broken index entry is reported, and every other asset is still checked.
        std::unique_ptr<Engine::AssetDatabase> assets =
            Engine::OpenEngineAssets(contentDir, errors, Engine::AssetDatabase::OpenMode::Lenient);
        if (assets) {
            const Engine::AssetServing serving(app, *assets);
            Engine::SceneManager scenes(app.world(), *assets);
            const Engine::Subscription scenesFrame = Engine::WireToFrame(app, scenes);
            // Scenes load with their contexts under a project container filled as in the game, so their
            // installer lists and what their objects need injected are checked too.
            Engine::ProjectContext project;
            Engine::MemoryPrefs prefs;
            Engine::SceneContextRegistry contexts(scenes, project.container());
            GameServices::BindProjectServices(project, *assets, prefs, scenes, contexts, BootSettings{});
            // A module's scene gets the module binding pass when the game loads it, and its objects rely
            // on what that binds (the state graph's states, say); scenes without module parts get nothing.
            contexts.SetExtraBindings([](Engine::Scene& scene, Engine::DiContainer& container) {
                const std::vector<Engine::GameObject*> roots = scene.GetRootGameObjects();
                const bool moduleScene = std::any_of(roots.begin(), roots.end(), [](const Engine::GameObject* root) {
                    return root->GetComponentInChildren<Zarvo::Meta::Core::BaseModule>(true) != nullptr;
                });
                if (moduleScene) Zarvo::Meta::Core::ModuleBindings::ExtraBindingsFromObjects(container, roots);
            });
            try {
                project.Install();
            } catch (const std::exception& e) {
                errors.Add("content/assets.json", "", std::string("the project container cannot be filled: ") + e.what());
            }
            scenes.LoadBuildList(errors);
            Engine::Scene& scratch = app.world().CreateScene("ContentCheck");
            for (const Engine::AssetEntry& entry : assets->entries()) {
                try {
                    CheckAsset(entry, *assets, scenes, scratch, errors);
                } catch (const std::exception& e) {
                    errors.Add(Engine::AssetDatabase::DisplayPath(entry.path), "", e.what());
                }
                ++checked;
                // Unloaded scenes go now, before the next asset is looked at.
                app.world().FinishFrame();
            }
            // What the loads above resolved is checked; what the content keeps as GUID text is not yet.
            const Engine::ContentErrors loadErrors = errors;
            references = FindDanglingReferences(contentDir, *assets, loadErrors, errors);
        }
    }

    std::set<std::string> reported;
    std::size_t total = 0;
    for (const std::string& line : RootCauseLines(errors)) {
        reported.insert(line);
        errorStream << line << '\n';
        ++total;
    }
    // Problems only the log heard about (a component that threw in Awake, say), each once.
    for (const std::string& line : log.Lines(Engine::LogLevel::Error)) {
        if (reported.insert(line).second) {
            errorStream << line << '\n';
            ++total;
        }
    }

    out << "Content check of " << contentDir << ": " << checked << " asset" << (checked == 1 ? "" : "s") << " and "
        << references << " asset reference" << (references == 1 ? "" : "s") << " checked, " << total << " error"
        << (total == 1 ? "" : "s") << '\n';
    return total == 0 ? 0 : kExitContentErrors;
}

}  // namespace Game
