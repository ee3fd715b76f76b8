/*
 * Walks the object trees of canvases, stages each visible graphic as an element with its quads,
 * and sorts the elements into vertices and batches. A build or check runs Clear or BeginCheck,
 * then BeginGroup, AddCanvas and EndGroup for each group, then Unchanged, then EndBuild.
 * AddSubtree works out opacity and layers, AddContents visits graphics and children, and m_staged
 * is filled between BeginElement and EndElement. EndLayer and EndGroup hand the elements to Emit,
 * which writes the output. What is staged is also appended to m_record, the bytes by which two
 * builds are compared.
 */
#include "engine/render/UiBatchBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Texture2D.h"
#include "engine/render/UiTextures.h"
#include "engine/scene/ComponentMessages.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextOutline.h"

namespace Engine {

namespace {

Color32 WithAlpha(Color color, float alpha) {
    color.a *= alpha;
    return Color32(color);
}

// Fits a w x h picture inside `rect`, centred.
Rect FitAspect(const Rect& rect, float w, float h) {
    // Written as negated comparisons so that NaN, like zero or a negative size, returns the
    // rectangle unchanged instead of reaching the divisions.
    if (!(w > 0.0f) || !(h > 0.0f) || !(rect.width > 0.0f) || !(rect.height > 0.0f)) return rect;
    const float scale = std::min(rect.width / w, rect.height / h);
    const float fw = w * scale, fh = h * scale;
    return Rect(rect.x + (rect.width - fw) * 0.5f, rect.y + (rect.height - fh) * 0.5f, fw, fh);
}

}  // namespace

void UiBatchBuilder::Clear() {
    m_vertices.clear();
    m_batches.clear();
    m_layers.clear();
    m_staged.clear();
    m_elements.clear();
    m_record.clear();
    m_checking = false;
}

void UiBatchBuilder::BeginCheck() {
    m_staged.clear();
    m_elements.clear();
    m_record.clear();
    m_checking = true;
}

void UiBatchBuilder::EndBuild() {
    // Swapping hands the old buffer back for reuse. Unchanged has to be asked before this, as
    // m_record is empty afterwards.
    m_lastRecord.swap(m_record);
    m_record.clear();
    m_hasLast = true;
    m_checking = false;
}

void UiBatchBuilder::Record(const void* bytes, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    m_record.insert(m_record.end(), p, p + size);
}

void UiBatchBuilder::BeginGroup() {
    RecordValue('G');
    m_inLayer = false;
    m_ignoringParents = 0;
    m_nextOrder = 0;
    m_staged.clear();
    m_elements.clear();
    m_groupTextures.clear();
    m_groupFont = nullptr;
    m_groupWhiteUv = Vector2(0.0f);
}

void UiBatchBuilder::AddCanvas(Canvas& root) {
    GameObject& object = root.gameObject();
    if (!object.activeInHierarchy()) return;
    RecordValue(&root);
    // Groups above the canvas count for everything in it.
    const float alpha = object.parent() ? CanvasGroup::EffectiveAlpha(*object.parent()) : 1.0f;
    AddSubtree(object, alpha);
}

void UiBatchBuilder::EndGroup() {
    // Plain quads were recorded with their own texture coordinates, before Emit replaces them, so
    // the font and its white point are recorded separately. They are known only now, since AddText
    // picks the font during the walk.
    RecordValue(m_groupFont);
    RecordValue(m_groupWhiteUv);
    if (!m_checking) Emit(0, -1);
    m_staged.clear();
    m_elements.clear();
}

// Sorts and appends the elements from `first` to the end, then removes them. Their quads stay in
// m_staged, so the firstQuad of elements still waiting remains valid. Texture ranks and batches
// start afresh with each call.
void UiBatchBuilder::Emit(std::size_t first, int layer) {
    // Plain rectangles first take the texture they will be drawn with: it decides what they batch with.
    for (std::size_t i = first; i < m_elements.size(); ++i) {
        Element& e = m_elements[i];
        // While no text with a font texture has been staged in the group, plain elements keep the
        // null texture. That includes a call from EndLayer that comes before the group's first
        // text.
        if (!e.plain || !m_groupFont) continue;
        e.texture = m_groupFont;
        for (std::size_t v = e.firstQuad * 4u; v < (e.firstQuad + e.quadCount) * 4u; ++v) {
            m_staged[v].u = m_groupWhiteUv.x;
            m_staged[v].v = m_groupWhiteUv.y;
        }
    }
    m_groupTextures.clear();
    for (std::size_t i = first; i < m_elements.size(); ++i) {
        Element& e = m_elements[i];
        const auto seen = std::find(m_groupTextures.begin(), m_groupTextures.end(), e.texture);
        e.textureRank = static_cast<int>(seen - m_groupTextures.begin());
        if (seen == m_groupTextures.end()) m_groupTextures.push_back(e.texture);
        int level = 0;
        // Example: a panel gets level 0, an icon with another texture over it gets 1, and a
        // caption in the panel's texture over both gets 2. A caption that touches only the panel
        // stays at 0 and joins its batch. Elements of different textures at one level therefore
        // never overlap, which leaves the sort free to regroup them.
        for (std::size_t j = first; j < i; ++j) {
            const Element& below = m_elements[j];
            if (!below.bounds.Overlaps(e.bounds)) continue;
            level = std::max(level, below.texture == e.texture ? below.layer : below.layer + 1);
        }
        e.layer = level;
    }
    // Every key is distinct (order is), so the unstable sort is deterministic.
    const auto begin = m_elements.begin() + static_cast<std::ptrdiff_t>(first);
    std::sort(begin, m_elements.end(), [](const Element& a, const Element& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.textureRank != b.textureRank) return a.textureRank < b.textureRank;
        return a.order < b.order;
    });
    bool firstBatch = true;
    for (auto it = begin; it != m_elements.end(); ++it) {
        const Element& e = *it;
        // firstBatch stops a run from continuing a batch of an earlier call, which may belong to
        // another group or layer, and keeps back() from being called on an empty vector. Inside
        // one call, neighbours with equal textures merge even across levels.
        if (firstBatch || m_batches.back().texture != e.texture) {
            m_batches.push_back({e.texture, static_cast<std::uint32_t>(quadCount()), 0, layer});
            firstBatch = false;
        }
        m_batches.back().quadCount += e.quadCount;
        const auto from = m_staged.begin() + static_cast<std::ptrdiff_t>(e.firstQuad) * 4;
        m_vertices.insert(m_vertices.end(), from, from + static_cast<std::ptrdiff_t>(e.quadCount) * 4);
    }
    m_elements.erase(begin, m_elements.end());
}

void UiBatchBuilder::EndLayer(std::size_t first, float alpha) {
    // The graphics in the layer were recorded as they were staged; what the layer does with them
    // follows from those and its opacity.
    RecordValue('L');
    RecordValue(alpha);
    if (m_checking) return;
    bool overlap = false;
    for (std::size_t i = first; i < m_elements.size() && !overlap; ++i) {
        overlap = !m_elements[i].ownAlpha && m_elements[i].overlapsItself;
    }
    for (std::size_t i = first + 1; i < m_elements.size() && !overlap; ++i) {
        if (m_elements[i].ownAlpha) continue;
        for (std::size_t j = first; j < i && !overlap; ++j) {
            overlap = !m_elements[j].ownAlpha && m_elements[j].bounds.Overlaps(m_elements[i].bounds);
        }
    }
    if (!overlap) {
        // Nothing shows through anything else: each graphic can simply take the group's opacity.
        for (std::size_t i = first; i < m_elements.size(); ++i) {
            const Element& e = m_elements[i];
            if (e.ownAlpha) continue;
            for (std::size_t v = e.firstQuad * 4u; v < (e.firstQuad + e.quadCount) * 4u; ++v) {
                std::uint8_t& a = m_staged[v].color.a;
                // An alpha of 200 in a group at 0.5 becomes 100. The record already holds the 200,
                // which is why the group's opacity was recorded above.
                a = static_cast<std::uint8_t>(std::lround(static_cast<float>(a) * alpha));
            }
        }
        return;
    }
    // What was staged before the layer draws before it, what comes after draws after it; the order
    // between graphics that overlap is kept either way. Graphics with opacities of their own go on
    // after the layer.
    std::vector<Element> inLayer, own;
    for (std::size_t i = first; i < m_elements.size(); ++i) (m_elements[i].ownAlpha ? own : inLayer).push_back(m_elements[i]);
    m_elements.resize(first);
    Emit(0, -1);
    Rect bounds = inLayer.front().bounds;
    for (const Element& e : inLayer) {
        bounds = Rect::MinMaxRect(std::min(bounds.xMin(), e.bounds.xMin()), std::min(bounds.yMin(), e.bounds.yMin()),
                                  std::max(bounds.xMax(), e.bounds.xMax()), std::max(bounds.yMax(), e.bounds.yMax()));
    }
    // The layer is added before Emit so that its index, size minus one, is the one the batches
    // carry.
    m_layers.push_back({alpha, bounds});
    m_elements = std::move(inLayer);
    Emit(0, static_cast<int>(m_layers.size()) - 1);
    // These wait in m_elements and are ordered together with whatever is staged next, up to the
    // next real layer or the group's end.
    m_elements = std::move(own);
}

void UiBatchBuilder::AddSubtree(GameObject& object, float alpha) {
    if (!object.activeInHierarchy()) return;
    // Walked by index with a cast rather than GetComponents, which would allocate for every object.
    const std::size_t count = object.componentCount();
    // Groups on one object multiply. With 0.5 inherited and 0.8 here the result is 0.4, or 0.8 if
    // one of them ignores its parents.
    float own = 1.0f;
    bool ignoreParents = false;
    for (std::size_t i = 0; i < count; ++i) {
        if (const auto* group = dynamic_cast<const CanvasGroup*>(&object.componentAt(i));
            group && ComponentMessages::IsLive(*group)) {
            own *= group->alpha();
            ignoreParents = ignoreParents || group->ignoreParentGroups();
        }
    }
    alpha = ignoreParents ? own : alpha * own;
    // The first group on the way down that fades (neither hidden nor opaque) draws as one layer.
    if (!m_inLayer && alpha > 0.0f && alpha < 1.0f) {
        m_inLayer = true;
        const std::size_t first = m_elements.size();
        // Contents are walked at full opacity since EndLayer applies `alpha`; passing it here as
        // well would fade them twice.
        AddContents(object, 1.0f);
        m_inLayer = false;
        if (m_elements.size() > first) EndLayer(first, alpha);
        return;
    }
    if (m_inLayer && ignoreParents) {
        // A counter and not a flag, because such groups can nest and leaving the inner one must
        // not end the outer one's effect. BeginElement turns it into ownAlpha.
        ++m_ignoringParents;
        AddContents(object, alpha);
        --m_ignoringParents;
        return;
    }
    AddContents(object, alpha);
}

void UiBatchBuilder::AddContents(GameObject& object, float alpha) {
    // A group further down may ignore this one, so an invisible subtree is still walked.
    if (alpha > 0.0f) {
        const std::size_t count = object.componentCount();
        for (std::size_t i = 0; i < count; ++i) {
            if (const auto* graphic = dynamic_cast<const Graphic*>(&object.componentAt(i));
                graphic && ComponentMessages::IsLive(*graphic)) {
                AddGraphic(*graphic, alpha);
            }
        }
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) AddSubtree(object.child(i), alpha);
}

void UiBatchBuilder::AddGraphic(const Graphic& graphic, float alpha) {
    const Color32 color = WithAlpha(graphic.color(), alpha);
    if (color.a == 0) return;
    const RectTransform& rt = graphic.rectTransform();
    const Matrix4x4& toWorld = rt.localToWorldMatrix();
    // Text is handled before the size test below, so it still draws when its rectangle is empty;
    // its glyph quads carry their own positions.
    if (const auto* text = dynamic_cast<const Text*>(&graphic)) {
        AddText(*text, toWorld, color);
        return;
    }
    const Rect rect = rt.rect();
    if (!(rect.width > 0.0f) || !(rect.height > 0.0f)) return;
    if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
        AddImage(*image, toWorld, rect, color);
        return;
    }
    BeginElement(nullptr, true);
    AddQuad(toWorld, rect, Rect(0.0f, 0.0f, 1.0f, 1.0f), color);
    EndElement();
}

void UiBatchBuilder::AddImage(const Image& image, const Matrix4x4& toWorld, const Rect& rect, Color32 color) {
    Texture2D* texture = m_textures.ForImage(image);
    if (!texture || texture->width() <= 0 || texture->height() <= 0) {
        BeginElement(nullptr, true);
        AddQuad(toWorld, rect, Rect(0.0f, 0.0f, 1.0f, 1.0f), color);
        EndElement();
        return;
    }
    BeginElement(texture, false);
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    // x, y, z and w are the left, bottom, right and top borders in sprite pixels; negative ones
    // count as zero.
    const Vector4 border = glm::max(image.border(), Vector4(0.0f));
    const bool sliced = image.type() == ImageType::Sliced && (border.x + border.y + border.z + border.w) > 0.0f;
    if (!sliced) {
        const Rect placed = image.preserveAspect() ? FitAspect(rect, w, h) : rect;
        AddQuad(toWorld, placed, Rect(0.0f, 0.0f, 1.0f, 1.0f), color);
        EndElement();
        return;
    }
    // Borders keep one canvas unit per sprite pixel until the rectangle is too small for both.
    const float shrinkX = border.x + border.z > rect.width ? rect.width / (border.x + border.z) : 1.0f;
    const float shrinkY = border.y + border.w > rect.height ? rect.height / (border.y + border.w) : 1.0f;
    // With borders of 10 and 10 in a rectangle 10 wide, shrinkX is 0.5 and the columns are 5, 0
    // and 5 wide; the empty middle one is skipped in the loop.
    const float xs[4] = {rect.xMin(), rect.xMin() + border.x * shrinkX, rect.xMax() - border.z * shrinkX, rect.xMax()};
    const float ys[4] = {rect.yMin(), rect.yMin() + border.y * shrinkY, rect.yMax() - border.w * shrinkY, rect.yMax()};
    // Shrinking is left out here, so a squeezed border still shows all of its pixels. A left
    // border of 16 on a sprite 64 wide ends at u = 0.25.
    const float us[4] = {0.0f, std::min(border.x / w, 1.0f), std::max(1.0f - border.z / w, 0.0f), 1.0f};
    const float vs[4] = {0.0f, std::min(border.y / h, 1.0f), std::max(1.0f - border.w / h, 0.0f), 1.0f};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (!(xs[i + 1] > xs[i]) || !(ys[j + 1] > ys[j])) continue;
            AddQuad(toWorld, Rect::MinMaxRect(xs[i], ys[j], xs[i + 1], ys[j + 1]),
                    Rect::MinMaxRect(us[i], vs[j], us[i + 1], vs[j + 1]), color);
        }
    }
    EndElement();
}

void UiBatchBuilder::AddText(const Text& text, const Matrix4x4& toWorld, Color32 color) {
    const std::vector<Text::GlyphQuad>& quads = text.GlyphQuads();
    if (quads.empty()) return;
    const UiTextures::FontTexture& font = m_textures.ForFont(text.font());
    if (!font.texture) return;
    if (!m_groupFont) {
        m_groupFont = font.texture;
        m_groupWhiteUv = font.whiteUv;
    }
    BeginElement(font.texture, false);
    // Glyph coordinates span the atlas alone, while the texture has extra rows past it. With 250
    // atlas rows in a texture of 256, v = 0.5 becomes about 0.488.
    const float s = font.atlasVScale;
    // The border first, so the glyphs draw over it; it shares the text's texture and element.
    const GameObject& object = text.gameObject();
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
        const auto* outline = dynamic_cast<const TextOutline*>(&object.componentAt(i));
        if (!outline || !ComponentMessages::IsLive(*outline)) continue;
        Color border = outline->effectColor();
        // `color` already includes the group's opacity, so the border fades with its text: an
        // alpha of 51 scales the border's by 0.2.
        border.a *= static_cast<float>(color.a) / 255.0f;
        const Color32 borderColor(border);
        if (borderColor.a == 0) continue;
        m_elements.back().overlapsItself = true;
        const Vector2 d = outline->effectDistance();
        const Vector2 offsets[8] = {{-d.x, -d.y}, {0.0f, -d.y}, {d.x, -d.y}, {-d.x, 0.0f},
                                    {d.x, 0.0f},  {-d.x, d.y},  {0.0f, d.y}, {d.x, d.y}};
        for (const Vector2& offset : offsets) {
            for (const Text::GlyphQuad& q : quads) {
                const Rect moved(q.position.x + offset.x, q.position.y + offset.y, q.position.width, q.position.height);
                AddQuad(toWorld, moved, Rect::MinMaxRect(q.uv.xMin(), q.uv.yMax() * s, q.uv.xMax(), q.uv.yMin() * s),
                        borderColor);
            }
        }
    }
    for (const Text::GlyphQuad& q : quads) {
        // Atlas v grows down the glyph, so the bottom edge takes the larger v.
        AddQuad(toWorld, q.position, Rect::MinMaxRect(q.uv.xMin(), q.uv.yMax() * s, q.uv.xMax(), q.uv.yMin() * s),
                color);
    }
    EndElement();
}

void UiBatchBuilder::BeginElement(Texture2D* texture, bool plain) {
    Element e;
    e.texture = texture;
    e.plain = plain;
    // Quads added from here until EndElement belong to this element, so elements cannot nest. With
    // 12 vertices staged, firstQuad is 3.
    e.firstQuad = static_cast<std::uint32_t>(m_staged.size() / 4);
    e.order = m_nextOrder++;
    e.ownAlpha = m_ignoringParents > 0;
    m_elements.push_back(e);
}

void UiBatchBuilder::EndElement() {
    Element& e = m_elements.back();
    e.quadCount = static_cast<std::uint32_t>(m_staged.size() / 4) - e.firstQuad;
    if (e.quadCount == 0) {
        m_elements.pop_back();
        return;
    }
    RecordValue(e.texture);
    const unsigned char flags = (e.plain ? 1 : 0) | (e.ownAlpha ? 2 : 0) | (e.overlapsItself ? 4 : 0);
    RecordValue(flags);
    RecordValue(e.quadCount);
    Record(&m_staged[e.firstQuad * 4u], static_cast<std::size_t>(e.quadCount) * 4u * sizeof(UiVertex));
    // Bounds start at the first vertex, not at zero, which would stretch them to the origin. For a
    // rotated quad they are the upright box round it, so the overlap tests may report a touch that
    // is not there; that can cost a batch or a layer, but not the draw order.
    float x0 = m_staged[e.firstQuad * 4u].x, x1 = x0, y0 = m_staged[e.firstQuad * 4u].y, y1 = y0;
    for (std::size_t v = e.firstQuad * 4u; v < m_staged.size(); ++v) {
        x0 = std::min(x0, m_staged[v].x), x1 = std::max(x1, m_staged[v].x);
        y0 = std::min(y0, m_staged[v].y), y1 = std::max(y1, m_staged[v].y);
    }
    e.bounds = Rect::MinMaxRect(x0, y0, x1, y1);
}

void UiBatchBuilder::AddQuad(const Matrix4x4& toWorld, const Rect& position, const Rect& uv, Color32 color) {
    auto corner = [&](float x, float y, float u, float v) {
        // w = 1 applies the matrix's translation. The z of the result is dropped, so a quad is
        // placed by x and y alone.
        const Vector4 p = toWorld * Vector4(x, y, 0.0f, 1.0f);
        m_staged.push_back({p.x, p.y, u, v, color});
    };
    corner(position.xMin(), position.yMin(), uv.xMin(), uv.yMin());
    corner(position.xMin(), position.yMax(), uv.xMin(), uv.yMax());
    corner(position.xMax(), position.yMax(), uv.xMax(), uv.yMax());
    corner(position.xMax(), position.yMin(), uv.xMax(), uv.yMin());
}

}  // namespace Engine
