/*
 * Hands out voice ids from an atomic counter that starts at 1, because 0 marks an invalid id.
 */
#include "engine/audio/IAudioDevice.h"

#include <atomic>

namespace Engine {

AudioVoiceId IAudioDevice::NextVoiceId() {
    static std::atomic<std::uint64_t> next{1};
    return AudioVoiceId{next.fetch_add(1, std::memory_order_relaxed)};
}

}  // namespace Engine
