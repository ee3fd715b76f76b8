#pragma once

#include <cstdint>
#include <unordered_map>

namespace Engine {

class Mesh;

// GPU copies of meshes: one vertex array per mesh, rebuilt when the mesh's version moves on. The
// mesh's GpuSlot names the vertex array; this cache holds the buffers behind it and checks the slot
// is its own (the owner pointer and the handle must both match), so a slot written by another
// context or a freed mesh whose address came back is simply uploaded again. Entries not drawn for
// kEvictAfterFrames frames are freed, which also reclaims meshes that were destroyed.
class GlMeshCache {
public:
    static constexpr std::uint64_t kEvictAfterFrames = 300;

    struct Binding {
        std::uint32_t vertexArray = 0;
        int indexCount = 0;
        bool hasNormals = false;
        bool hasTangents = false;
        bool hasColors = false;
        bool hasTexCoord0 = false;
        bool hasTexCoord1 = false;
    };

    GlMeshCache() = default;
    ~GlMeshCache();
    GlMeshCache(const GlMeshCache&) = delete;
    GlMeshCache& operator=(const GlMeshCache&) = delete;

    // Uploads when needed and binds the mesh's vertex array; `uploaded` is set when it uploaded.
    const Binding& Bind(const Mesh& mesh, std::uint64_t frame, bool& uploaded);
    void EvictUnused(std::uint64_t frame);
    std::size_t size() const { return m_entries.size(); }

private:
    struct Entry {
        const Mesh* owner = nullptr;
        std::uint32_t buffer = 0;
        std::uint32_t indexBuffer = 0;
        std::uint64_t lastUsed = 0;
        Binding binding;
    };
    void Upload(const Mesh& mesh, Entry& entry);
    static void Free(Entry& entry);

    std::unordered_map<std::uint32_t, Entry> m_entries;  // by vertex array
};

}  // namespace Engine
