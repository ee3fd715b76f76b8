#pragma once

#include <cstdint>

namespace Engine {

// The renderer's bookkeeping for the GPU copy of a CPU-side resource. The CPU side never reads or
// writes it; it lives on the resource only so the renderer needs no side table keyed by address.
// `uploadedVersion` is the resource's version() at the last upload.
struct GpuSlot {
    std::uint32_t handle = 0;
    bool allocated = false;
    std::uint64_t uploadedVersion = 0;
    int allocatedWidth = 0;   // textures: the size the GPU storage was created with
    int allocatedHeight = 0;
};

}  // namespace Engine
