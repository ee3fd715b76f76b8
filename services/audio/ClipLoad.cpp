#include "services/audio/ClipLoad.h"

#include <utility>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "services/audio/AudioConfig.h"

namespace Zarvo::Meta::Audio {

void LoadClip(AudioConfig& config, std::function<void(std::shared_ptr<Engine::AudioClip>)> loaded) {
    if (!Engine::AssetDatabase::TryCurrent()) {
        Engine::Log::Error("Audio: cannot load the clip of \"" + config.audioClipName + "\": no asset database is open");
        loaded(nullptr);
        return;
    }
    Engine::LoadHandle<Engine::AudioClip> handle = config.audioClip.Load();
    if (!handle.IsValid()) {
        loaded(nullptr);
        return;
    }
    if (handle.IsDone()) {
        loaded(handle.asset());
        return;
    }
    handle.OnCompleted([loaded = std::move(loaded)](const Engine::LoadHandle<Engine::AudioClip>& done) {
        loaded(done.Succeeded() ? done.asset() : nullptr);
    });
}

}  // namespace Zarvo::Meta::Audio
