#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/Rect.h"

namespace Engine {

class Canvas;
class GameObject;
class Graphic;
class Image;
class Text;
class Texture2D;
class UiTextures;

// One corner of a UI quad: canvas world position (screen pixels under an overlay), texture
// coordinate, and the colour with tint and group opacity applied (straight alpha).
struct UiVertex {
    float x, y;
    float u, v;
    Color32 color;
};

// A run of quads that share a texture; null means the 1 x 1 white texture.
struct UiBatch {
    Texture2D* texture = nullptr;
    std::uint32_t firstQuad = 0;
    std::uint32_t quadCount = 0;
};

// Turns canvases into quads, in draw order: root canvases as they are added, inside each hierarchy
// order (a parent before its children, earlier siblings before later ones, components in their
// order). Consecutive quads with the same texture share a batch; a plain-coloured rectangle joins a
// batch of text by sampling the white rows of the font's texture. Every four vertices make a quad
// (bottom-left, top-left, top-right, bottom-right).
//
// Storage is kept across Clear, so a UI that keeps its shape allocates nothing from frame to frame.
class UiBatchBuilder {
public:
    explicit UiBatchBuilder(UiTextures& textures) : m_textures(textures) {}

    void Clear();
    // Starts a run of batches that will be drawn on its own (after another camera, say): nothing
    // after this joins a batch from before.
    void BreakBatch() { m_breakBatch = true; }
    // Appends every visible graphic under a root canvas.
    void AddCanvas(Canvas& root);

    const std::vector<UiVertex>& vertices() const { return m_vertices; }
    const std::vector<UiBatch>& batches() const { return m_batches; }
    std::size_t quadCount() const { return m_vertices.size() / 4; }

private:
    void AddSubtree(GameObject& object, float alpha);
    void AddGraphic(const Graphic& graphic, float alpha);
    void AddImage(const Image& image, const Matrix4x4& toWorld, const Rect& rect, Color32 color);
    void AddText(const Text& text, const Matrix4x4& toWorld, Color32 color);
    void AddPlainRect(const Matrix4x4& toWorld, const Rect& rect, Color32 color);
    // uv.yMin goes with position.yMin: texture coordinates grow upwards, like positions.
    void AddQuad(const Matrix4x4& toWorld, const Rect& position, const Rect& uv, Color32 color,
                 Texture2D* texture);

    UiTextures& m_textures;
    std::vector<UiVertex> m_vertices;
    std::vector<UiBatch> m_batches;
    bool m_breakBatch = false;
};

}  // namespace Engine
