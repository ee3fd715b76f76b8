#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/render/UiBatchBuilder.h"
#include "engine/render/UiTextures.h"

namespace Engine {

class Camera;
class Canvas;
class GlProgram;
class GlTextureCache;
class World;
struct RenderStats;

// Draws the UI on top of what the cameras drew. Prepare, once a frame, sorts the root canvases (by
// sortingOrder, then hierarchy order), decides after which camera each one draws (a camera-space
// canvas after its worldCamera if that camera renders this frame; everything else as an overlay,
// after the last camera) and builds all their quads into one vertex upload (see UiBatchBuilder for
// how few batches that makes). Draw then issues one draw call per batch of the group asked for, with
// alpha blending and no depth test. The batches of a layer (a fading group whose graphics overlap)
// are drawn into a texture of the screen's size first, which then goes onto the picture at the
// group's opacity, premultiplied.
//
// Buffers and CPU storage grow to the largest UI seen and are reused, so a UI that changes costs one
// buffer upload a frame and no allocation, and one that looks as it did last frame keeps its batches
// and buffer (a walk that places its quads to tell). The shader is content/shaders/UI.vert and UI.frag; when it
// cannot be built that is logged once and no UI is drawn. Needs its GL context current for every
// call, destruction included.
class GlUiRenderer {
public:
    explicit GlUiRenderer(std::filesystem::path contentDir);
    ~GlUiRenderer();
    GlUiRenderer(const GlUiRenderer&) = delete;
    GlUiRenderer& operator=(const GlUiRenderer&) = delete;

    // Counts in `stats` whether the batches were built anew (see UiBatchBuilder on telling an unchanged UI).
    void Prepare(World& world, const std::vector<Camera*>& cameras, int width, int height, RenderStats& stats);
    // The canvases that draw after `camera`; null for the overlays.
    void Draw(const Camera* camera, GlTextureCache& textures, std::uint64_t frame, RenderStats& stats);

private:
    struct Group {
        std::size_t firstBatch = 0;
        std::size_t endBatch = 0;
    };

    // The groups' canvases into the builder: a build, or a check against the last build.
    void BuildGroups(bool build);
    bool EnsureProgram();
    void Upload();
    // The texture and framebuffer layers are drawn into, at the screen's size.
    bool EnsureLayerTarget(RenderStats& stats);
    void DrawBatch(const UiBatch& batch, GlTextureCache& textures, std::uint64_t frame, RenderStats& stats,
                   Texture2D*& bound, bool& anyBound);
    // Draws the batches of the layer starting at `first` into the layer target and that onto the
    // picture; returns the batch after the layer's last.
    std::size_t DrawLayer(std::size_t first, std::size_t end, GlTextureCache& textures, std::uint64_t frame,
                          RenderStats& stats);

    std::filesystem::path m_contentDir;
    UiTextures m_textures;
    UiBatchBuilder m_builder{m_textures};
    std::vector<Canvas*> m_canvases;
    std::vector<int> m_canvasGroup;   // per canvas: index into the cameras, or -1 for the overlays
    std::vector<Group> m_groups;      // per camera, then one for the overlays
    std::vector<const Camera*> m_cameras;
    std::vector<std::uint32_t> m_indices;
    std::unique_ptr<GlProgram> m_program;
    bool m_programFailed = false;
    int m_matrixLocation = -1;
    int m_textureUnit = 0;
    float m_projection[16] = {};
    std::uint32_t m_vertexArray = 0;
    std::uint32_t m_vertexBuffer = 0;
    std::uint32_t m_indexBuffer = 0;
    std::size_t m_vertexCapacity = 0;  // in vertices
    std::size_t m_quadCapacity = 0;    // quads the index buffer covers
    int m_width = 1;                   // the screen, in pixels
    int m_height = 1;
    std::vector<UiVertex> m_layerQuads;  // per layer, the quad that puts it onto the picture
    std::uint32_t m_layerFramebuffer = 0;
    std::uint32_t m_layerTexture = 0;
    int m_layerWidth = 0;
    int m_layerHeight = 0;
    bool m_uploaded = false;
    bool m_built = false;
    bool m_changedLastFrame = false;
};

}  // namespace Engine
