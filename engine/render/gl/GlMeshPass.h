#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/PrimitiveLods.h"
#include "engine/render/gl/GlProgramCache.h"
#include "engine/render/gl/RenderList.h"

namespace Engine {

class Camera;
class GlMeshCache;
class GlTextureCache;
class Material;
class MeshRenderer;
struct RenderStats;

// Draws one camera's mesh renderers: those on its culling mask whose world bounds reach into its
// view, in RenderList order. A run of renderers with one mesh and one material goes out as a single
// instanced draw when the shader has an instanced form (they differ only by their matrices, so the
// result is the same as drawing them one by one). A round primitive small on screen is drawn with a
// coarser mesh of the same shape (see PrimitiveLods), which also keeps it in a run. Programs, GL state and material inputs are set only
// when they change; per renderer only the matrices go up. All storage is kept from frame to frame.
// Needs the renderer's context current for Draw and for its destruction.
class GlMeshPass {
public:
    // Runs shorter than this are drawn one by one.
    static constexpr std::uint32_t kMinInstances = 2;
    // With flushing in parts on, the pass flushes once it has sent at least this many triangles
    // since the last flush.
    static constexpr std::int64_t kFlushTriangles = 8000;

    GlMeshPass(GlProgramCache& programs, GlMeshCache& meshes, GlTextureCache& textures);
    ~GlMeshPass();
    GlMeshPass(const GlMeshPass&) = delete;
    GlMeshPass& operator=(const GlMeshPass&) = delete;

    // targetHeight: the height in pixels of what is drawn into, for the size of things on screen.
    void Draw(const std::vector<MeshRenderer*>& renderers, const Camera& camera, const Matrix4x4& viewProjection,
              int targetHeight, std::uint64_t frame, RenderStats& stats);
    // Off at first (see GlRenderer::Options::submitInParts).
    void SetFlushInParts(bool on) { m_flushInParts = on; }

private:
    struct Batch {
        std::uint32_t first = 0;  // into m_items
        std::uint32_t count = 0;
        const GlProgramCache::Variant* variant = nullptr;
        bool instanced = false;
        std::size_t instanceOffset = 0;  // bytes into the instance buffer
    };

    void Collect(const std::vector<MeshRenderer*>& renderers, const Camera& camera, const Matrix4x4& viewProjection,
                 int targetHeight, RenderStats& stats);
    // The mesh to draw for the renderer: its own, or a coarser one of its primitive.
    const Mesh* MeshToDraw(const MeshRenderer& renderer, const Camera& camera, const Matrix4x4& viewProjection,
                           float pixelsPerUnitAtOne);
    void MakeBatches();
    void UploadInputs(const GlProgramCache::Variant& variant, const Material& material, std::uint64_t frame,
                      RenderStats& stats);
    static void ApplyRenderState(const Material& material, RenderStats& stats);

    GlProgramCache& m_programs;
    GlMeshCache& m_meshes;
    GlTextureCache& m_textures;
    PrimitiveLods m_lods;
    std::vector<DrawItem> m_items;
    std::vector<std::pair<const void*, std::uint32_t>> m_scratch;
    std::vector<Batch> m_batches;
    std::vector<float> m_instanceData;
    std::uint32_t m_instanceBuffer = 0;
    bool m_flushInParts = false;
};

}  // namespace Engine
