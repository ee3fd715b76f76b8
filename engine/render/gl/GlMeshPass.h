#pragma once

#include <cstdint>
#include <unordered_map>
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
class Texture2D;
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
    // GL state this pass has set, so that a material that needs what is set already sends nothing. Known
    // only from what the pass itself sent since its Draw began: other passes and the overlay change
    // state between, so each Draw starts from nothing known.
    struct SentState {
        int blend = -1;  // -1 unknown, else on (1) or off (0)
        int srcBlend = -1, dstBlend = -1;
        int depthWrite = -1;
        int cull = -1;  // CullMode + 1 once known
        // The texture each unit holds (null: the white stand-in), and whether it is known at all.
        static constexpr int kUnits = 16;
        const Texture2D* unitTexture[kUnits] = {};
        bool unitKnown[kUnits] = {};
    };

    void UploadInputs(const GlProgramCache::Variant& variant, const Material& material, std::uint64_t frame,
                      RenderStats& stats);
    void ApplyRenderState(const Material& material, RenderStats& stats);

    GlProgramCache& m_programs;
    GlMeshCache& m_meshes;
    GlTextureCache& m_textures;
    PrimitiveLods m_lods;
    std::vector<DrawItem> m_items;
    std::vector<std::pair<const void*, std::uint32_t>> m_scratch;
    std::vector<Batch> m_batches;
    std::vector<float> m_instanceData;
    std::uint32_t m_instanceBuffer = 0;
    SentState m_sent;
    // The material inputs each program holds, as sent during the Draw numbered `draw`: uniforms are
    // program state, so a material with the values the program holds already sends none. Older
    // entries count as unknown (other passes set uniforms of the same programs between).
    struct SentValue {
        Vector4 value{0.0f};
        int integer = 0;
        bool known = false;
    };
    struct SentValues {
        std::uint64_t draw = 0;
        std::vector<SentValue> values;  // by index into the variant's inputs
    };
    std::unordered_map<const GlProgramCache::Variant*, SentValues> m_sentValues;
    std::uint64_t m_draw = 0;
    bool m_flushInParts = false;
};

}  // namespace Engine
