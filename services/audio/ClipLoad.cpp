/*
 * Finds the asset database through a source's world and passes a loaded clip to a callback. The
 * callback may run before LoadClip returns or later, when the load ends, so callers have to be
 * ready for both.
 */
#include "services/audio/ClipLoad.h"

#include <utility>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "services/audio/AudioConfig.h"

namespace Zarvo::Meta::Audio {

Engine::AssetDatabase* AssetsOf(const Engine::AudioSource* source) {
    return source ? source->gameObject().world().services().Find<Engine::AssetDatabase>() : nullptr;
}

void LoadClip(Engine::AssetDatabase* assets, AudioConfig& config, std::function<void(std::shared_ptr<Engine::AudioClip>)> loaded) {
    if (!assets) {
        Engine::Log::Error("Audio: cannot load the clip of \"" + config.audioClipName + "\": no asset database is open");
        loaded(nullptr);
        return;
    }
    Engine::LoadHandle<Engine::AudioClip> handle = config.audioClip.Load(*assets);
    if (!handle.IsValid()) {
        loaded(nullptr);
        return;
    }
    if (handle.IsDone()) {
        loaded(handle.asset());
        return;
    }
    // The callback is moved only here, after the paths that call it directly have returned. What
    // it captures stays alive with the stored handler.
    handle.OnCompleted([loaded = std::move(loaded)](const Engine::LoadHandle<Engine::AudioClip>& done) {
        loaded(done.Succeeded() ? done.asset() : nullptr);
    });
}

}  // namespace Zarvo::Meta::Audio
