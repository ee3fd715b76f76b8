/*
 * Runs preloads as routines over the asset database and reports how each one ended through an
 * event. PreloadAssets checks the database and the scheduler in the caller's frame, then starts
 * LoadAssets, which begins the loads a frame later and waits on their shared states. The routine
 * handles are kept so that the destructor can stop those still running. A default-constructed
 * provider needs Inject before any load.
 */
#include "meta/assets/AssetsProvider.h"

#include <algorithm>
#include <stdexcept>

#include "engine/runtime/Application.h"
#include "engine/assets/AssetEntry.h"
#include "engine/assets/AssetKind.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/prefab/PrefabAsset.h"

namespace Zarvo::Meta::Core {

namespace {

// The load state of one preloaded asset, whatever type it was asked for as; null for a kind that is not
// preloaded.
std::shared_ptr<Engine::detail::LoadState> StartPreload(Engine::AssetDatabase& assets, const Engine::AssetEntry& entry) {
    // Each case returns the untyped state behind its typed handle, so loads of different types fit
    // in one list.
    switch (entry.kind) {
        case Engine::AssetKind::Prefab:
            return assets.LoadAsync<Engine::PrefabAsset>(entry.guid).state();
        case Engine::AssetKind::Sound:
            return assets.LoadAsync<Engine::AudioClip>(entry.guid).state();
        case Engine::AssetKind::Texture:  // sprites and sprite sheets are textures here
            return assets.LoadAsync<Engine::ImageData>(entry.guid).state();
        case Engine::AssetKind::Text:
            return assets.LoadAsync<Engine::TextAsset>(entry.guid).state();
        default:
            return nullptr;
    }
}

}  // namespace

// Shared, not owned: the container (or the test) keeps the database alive.
AssetsProvider::AssetsProvider(Engine::AssetDatabase& assets)
    : m_assets(std::shared_ptr<Engine::AssetDatabase>(std::shared_ptr<void>(), &assets)) {}

AssetsProvider::~AssetsProvider() {
    // A preload still running would resume into a destroyed provider.
    Engine::RoutineScheduler* scheduler = Engine::Application::Routines();
    if (!scheduler) return;
    for (const Engine::RoutineHandle& preload : m_preloads) {
        // Finished handles stay in the list until the next PreloadAssets, so some may no longer be
        // running here.
        if (preload.IsRunning()) scheduler->Stop(preload);
    }
}

void AssetsProvider::Inject(Engine::DiContainer& container) { m_assets = container.Resolve<Engine::AssetDatabase>(); }

Engine::AssetDatabase& AssetsProvider::database() const {
    if (!m_assets) throw std::logic_error("AssetsProvider: no asset database (the provider was not injected)");
    return *m_assets;
}

void AssetsProvider::PreloadAssets() {
    database();  // fail here, in the caller's frame, rather than inside the routine
    Engine::RoutineScheduler* scheduler = Engine::Application::Routines();
    if (!scheduler) throw std::logic_error("AssetsProvider::PreloadAssets: no routine scheduler is running");
    // Pruning where the list grows keeps it down to the running preloads plus the new one.
    ForgetFinishedPreloads();
    m_preloads.push_back(scheduler->Start(LoadAssets()));
}

void AssetsProvider::ForgetFinishedPreloads() {
    std::erase_if(m_preloads, [](const Engine::RoutineHandle& preload) { return !preload.IsRunning(); });
}

Engine::Routine AssetsProvider::LoadAssets() {
    // Both events are raised after this wait, so a handler added right after PreloadAssets returns
    // still hears the result, even when there is nothing to load.
    co_await Engine::NextFrame{};
    Engine::AssetDatabase& assets = database();
    std::vector<std::shared_ptr<Engine::detail::LoadState>> loads;
    for (const Engine::AssetEntry* entry : assets.LoadLocations(PreloadLabel)) {
        // A null state means a kind that is not preloaded; it stays out of the list, as the wait
        // below reads every entry.
        if (std::shared_ptr<Engine::detail::LoadState> load = StartPreload(assets, *entry)) {
            loads.push_back(std::move(load));
        }
    }
    if (!loads.empty()) {
        // The list lives in the coroutine's frame, so the reference stays valid while the routine
        // is suspended.
        co_await Engine::WaitUntil{[&loads] {
            // Tests done rather than succeeded, because a failed load would otherwise keep the
            // routine waiting for ever.
            return std::all_of(loads.begin(), loads.end(), [](const auto& load) { return load->done; });
        }};
    }

    std::string failed;
    for (const auto& load : loads) {
        if (load->succeeded) continue;
        // The separator goes before every key but the first: failed keys a and b give "a, b".
        failed += (failed.empty() ? "" : ", ") + load->key;
    }
    if (!failed.empty()) {
        const std::string message = "Preload of the \"" + std::string(PreloadLabel) + "\" assets failed: " + failed;
        Engine::Log::Error(message);
        LoadFailed.Invoke(message);
        // Ends the routine here so that LoadCompleted cannot follow LoadFailed.
        co_return;
    }
    LoadCompleted.Invoke();
}

}  // namespace Zarvo::Meta::Core
