#pragma once

#include <cstdint>

namespace Zarvo::Meta::Core {

// Stored as a 32-bit value in authored data, so other values can reach the factory.
enum class MacroCommandType : std::int32_t {
    Sequence = 0,
    Parallel = 1,
};

}  // namespace Zarvo::Meta::Core
