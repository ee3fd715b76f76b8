#pragma once

#include <string_view>

namespace Zarvo::Meta::Audio {

struct AudioConfig;

// Finds sounds by name.
class IAudioDatabase {
public:
    virtual ~IAudioDatabase() = default;
    // The first entry whose name equals `soundName` exactly (case-sensitive), or null. The entry lives
    // as long as the database.
    virtual AudioConfig* GetSoundByName(std::string_view soundName) = 0;
};

}  // namespace Zarvo::Meta::Audio
