#pragma once

#include <cstdint>
#include <string_view>

namespace Zarvo::Meta::Audio {

// The names of the two entries every audio database has.
enum class AudioClips : std::int32_t {
    MusicIngame = 0,
    SfxBtn = 1,
};

// "MusicIngame", "SfxBtn": the entry's name in the database.
constexpr std::string_view ToString(AudioClips clip) {
    switch (clip) {
        case AudioClips::MusicIngame: return "MusicIngame";
        case AudioClips::SfxBtn: return "SfxBtn";
    }
    return {};
}

}  // namespace Zarvo::Meta::Audio
