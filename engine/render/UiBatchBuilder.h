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
    int layer = -1;  // index into UiBatchBuilder::layers(), or -1 for quads drawn straight onto the picture
};

// A faded group whose graphics overlap: they are drawn at their own opacity into a layer of their
// own, which then goes onto the picture at the group's opacity, so the group fades as one picture
// (overlapping parts do not show through each other as seams).
struct UiLayer {
    float alpha = 1.0f;
    Rect bounds;  // in world space, round every quad of the layer
};

// Turns canvases into as few batches as the picture allows. Canvases are added in draw order within
// a group (the canvases drawn at one point of the frame); inside each, hierarchy order is draw order
// (a parent before its children, earlier siblings before later ones, components in their order).
//
// When the group ends, each graphic gets a layer: one above every earlier graphic it overlaps that
// uses another texture, the same as earlier overlapping ones with its texture. Graphics are then
// drawn by layer, then texture, then their own order, so anything drawn over something else still
// is, while the icons of a list go in one draw call and its captions in another. Plain-coloured
// rectangles borrow the white rows of the group's font texture, so they batch with the text they
// sit under. Every four vertices make a quad (bottom-left, top-left, top-right, bottom-right).
//
// A group (CanvasGroup) fading, at an opacity between 0 and 1, whose graphics overlap becomes a layer
// (UiLayer): its batches are consecutive and carry the layer's index, and their colours leave the
// fading group's opacity out. Groups inside a layer fade their own graphics, as elsewhere.
//
// Storage is kept across Clear, so a UI that keeps its shape allocates nothing from frame to frame.
// Ordering costs a rectangle test per pair of graphics in a group.
//
// Each build also records what it was made from: every graphic's quads as placed on screen (position,
// texture coordinates, colour), its texture and flags, each fading group's opacity, the canvases of
// each group and the group's font. The batches depend on nothing else, so a build whose record equals
// the last one's would make the same batches. A check (BeginCheck instead of Clear) walks and places
// the quads the same way but orders and batches nothing and leaves the last build's output as it was;
// Unchanged then tells whether that output still holds.
class UiBatchBuilder {
public:
    explicit UiBatchBuilder(UiTextures& textures) : m_textures(textures) {}

    // Starts a build: the output is emptied.
    void Clear();
    // Starts a check against the last build: the output stays.
    void BeginCheck();
    // Whether the build or check since Clear or BeginCheck was made from what the build before it was
    // (false when there was none). Call after the last EndGroup.
    bool Unchanged() const { return m_hasLast && m_record == m_lastRecord; }
    // Keeps this build's or check's record as the one the next is compared with.
    void EndBuild();
    // Anything else the output depends on (the screen's size, for one) goes into the record this way.
    void RecordExtra(const void* bytes, std::size_t size) { Record(bytes, size); }
    // The batches of a group never mix with another group's.
    void BeginGroup();
    void AddCanvas(Canvas& root);
    void EndGroup();

    const std::vector<UiVertex>& vertices() const { return m_vertices; }
    const std::vector<UiBatch>& batches() const { return m_batches; }
    const std::vector<UiLayer>& layers() const { return m_layers; }
    std::size_t quadCount() const { return m_vertices.size() / 4; }

private:
    // One graphic's quads, staged until the group is ordered.
    struct Element {
        Texture2D* texture = nullptr;
        bool plain = false;  // a colour with no texture of its own
        std::uint32_t firstQuad = 0;
        std::uint32_t quadCount = 0;
        Rect bounds;  // in world space, round every quad
        int layer = 0;
        bool ownAlpha = false;
        bool overlapsItself = false;  // an outlined text: its glyphs cover its border  // under a group that ignores its parents: a layer's opacity leaves it alone
        int textureRank = 0;  // textures in the order the group first uses them
        std::uint32_t order = 0;
    };

    void AddSubtree(GameObject& object, float alpha);
    // The object's graphics and its children's subtrees, at `alpha`.
    void AddContents(GameObject& object, float alpha);
    // Closes the layer begun at element `first` with the group's opacity `alpha`: a real layer when
    // its graphics overlap, otherwise they just take the opacity.
    void EndLayer(std::size_t first, float alpha);
    // Orders the staged elements from `first` on and appends them as batches of `layer`.
    void Emit(std::size_t first, int layer);
    void AddGraphic(const Graphic& graphic, float alpha);
    void AddImage(const Image& image, const Matrix4x4& toWorld, const Rect& rect, Color32 color);
    void AddText(const Text& text, const Matrix4x4& toWorld, Color32 color);
    void BeginElement(Texture2D* texture, bool plain);
    void EndElement();
    // uv.yMin() goes with position.yMin(): texture coordinates grow upwards, like positions.
    void AddQuad(const Matrix4x4& toWorld, const Rect& position, const Rect& uv, Color32 color);
    void Record(const void* bytes, std::size_t size);
    template <class T>
    void RecordValue(const T& value) {
        Record(&value, sizeof(T));
    }

    UiTextures& m_textures;
    std::vector<UiVertex> m_vertices;
    std::vector<UiBatch> m_batches;
    std::vector<UiLayer> m_layers;
    bool m_inLayer = false;
    int m_ignoringParents = 0;
    std::uint32_t m_nextOrder = 0;  // elements in the order they were staged, within the group  // groups ignoring their parents on the way down inside a layer
    std::vector<UiVertex> m_staged;
    std::vector<Element> m_elements;
    std::vector<const Texture2D*> m_groupTextures;
    Texture2D* m_groupFont = nullptr;  // the first font texture the group's text uses
    Vector2 m_groupWhiteUv{0.0f};
    bool m_checking = false;  // a check: stage and record, emit nothing
    std::vector<unsigned char> m_record;
    std::vector<unsigned char> m_lastRecord;
    bool m_hasLast = false;
};

}  // namespace Engine
