#pragma once

#include <functional>
#include <memory>

namespace Engine {
class AudioClip;
}

namespace Zarvo::Meta::Audio {

struct AudioConfig;

// Loads the config's clip and calls `loaded` with it (null when the load failed; the asset database has
// logged why). A clip already resident is handed over at once, so a sound played for the second time
// starts in the same frame instead of a frame later.
void LoadClip(AudioConfig& config, std::function<void(std::shared_ptr<Engine::AudioClip>)> loaded);

}  // namespace Zarvo::Meta::Audio
