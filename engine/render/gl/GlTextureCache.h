#pragma once

#include <cstdint>
#include <unordered_map>

namespace Engine {

class Texture2D;
struct RenderStats;

// GPU copies of textures. A texture seen for the first time (or resized) is uploaded whole; after
// that only its dirty rectangle goes up, through glTexSubImage2D, and the dirty rectangle is cleared.
// Slots are checked and unused entries evicted the way GlMeshCache does.
class GlTextureCache {
public:
    static constexpr std::uint64_t kEvictAfterFrames = 300;

    struct Upload {
        bool happened = false;
        std::int64_t texels = 0;
    };

    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    // Uploads what changed and binds the texture to `unit` (one glBindTexture).
    Upload Bind(Texture2D& texture, int unit, std::uint64_t frame);
    // A 1 x 1 white texture for samplers nothing was given to; answers the glBindTexture calls made
    // (two the first time, when it is made).
    int BindWhite(int unit);
    // Bind, or BindWhite where there is no texture; the binds and what went up are added to the frame's
    // stats.
    void BindOrWhite(Texture2D* texture, int unit, std::uint64_t frame, RenderStats& stats);
    void EvictUnused(std::uint64_t frame);

private:
    struct Entry {
        const Texture2D* owner = nullptr;
        std::uint64_t lastUsed = 0;
    };

    std::unordered_map<std::uint32_t, Entry> m_entries;  // by texture name
    std::uint32_t m_white = 0;
};

}  // namespace Engine
