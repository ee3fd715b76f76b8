#include "engine/render/UiBatchBuilder.h"

#include <algorithm>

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

namespace Engine {

namespace {

Color32 WithAlpha(Color color, float alpha) {
    color.a *= alpha;
    return Color32(color);
}

// Fits a w x h picture inside `rect`, centred.
Rect FitAspect(const Rect& rect, float w, float h) {
    if (!(w > 0.0f) || !(h > 0.0f) || !(rect.width > 0.0f) || !(rect.height > 0.0f)) return rect;
    const float scale = std::min(rect.width / w, rect.height / h);
    const float fw = w * scale, fh = h * scale;
    return Rect(rect.x + (rect.width - fw) * 0.5f, rect.y + (rect.height - fh) * 0.5f, fw, fh);
}

}  // namespace

void UiBatchBuilder::Clear() {
    m_vertices.clear();
    m_batches.clear();
    m_breakBatch = false;
}

void UiBatchBuilder::AddCanvas(Canvas& root) {
    GameObject& object = root.gameObject();
    if (!object.activeInHierarchy()) return;
    // Groups above the canvas count for everything in it.
    const float alpha = object.parent() ? CanvasGroup::EffectiveAlpha(*object.parent()) : 1.0f;
    AddSubtree(object, alpha);
}

void UiBatchBuilder::AddSubtree(GameObject& object, float alpha) {
    if (!object.activeInHierarchy()) return;
    // Walked by index with a cast rather than GetComponents, which would allocate for every object.
    const std::size_t count = object.componentCount();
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
    // A group further down may ignore this one, so an invisible subtree is still walked.
    if (alpha > 0.0f) {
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
    AddPlainRect(toWorld, rect, color);
}

void UiBatchBuilder::AddImage(const Image& image, const Matrix4x4& toWorld, const Rect& rect, Color32 color) {
    Texture2D* texture = m_textures.ForImage(image);
    if (!texture || texture->width() <= 0 || texture->height() <= 0) {
        AddPlainRect(toWorld, rect, color);
        return;
    }
    const float w = static_cast<float>(texture->width()), h = static_cast<float>(texture->height());
    const Vector4 border = glm::max(image.border(), Vector4(0.0f));
    const bool sliced = image.type() == ImageType::Sliced && (border.x + border.y + border.z + border.w) > 0.0f;
    if (!sliced) {
        const Rect placed = image.preserveAspect() ? FitAspect(rect, w, h) : rect;
        AddQuad(toWorld, placed, Rect(0.0f, 0.0f, 1.0f, 1.0f), color, texture);
        return;
    }
    // Borders keep one canvas unit per sprite pixel until the rectangle is too small for both.
    const float shrinkX = border.x + border.z > rect.width ? rect.width / (border.x + border.z) : 1.0f;
    const float shrinkY = border.y + border.w > rect.height ? rect.height / (border.y + border.w) : 1.0f;
    const float xs[4] = {rect.xMin(), rect.xMin() + border.x * shrinkX, rect.xMax() - border.z * shrinkX, rect.xMax()};
    const float ys[4] = {rect.yMin(), rect.yMin() + border.y * shrinkY, rect.yMax() - border.w * shrinkY, rect.yMax()};
    const float us[4] = {0.0f, std::min(border.x / w, 1.0f), std::max(1.0f - border.z / w, 0.0f), 1.0f};
    const float vs[4] = {0.0f, std::min(border.y / h, 1.0f), std::max(1.0f - border.w / h, 0.0f), 1.0f};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (!(xs[i + 1] > xs[i]) || !(ys[j + 1] > ys[j])) continue;
            AddQuad(toWorld, Rect::MinMaxRect(xs[i], ys[j], xs[i + 1], ys[j + 1]),
                    Rect::MinMaxRect(us[i], vs[j], us[i + 1], vs[j + 1]), color, texture);
        }
    }
}

void UiBatchBuilder::AddText(const Text& text, const Matrix4x4& toWorld, Color32 color) {
    const std::vector<Text::GlyphQuad>& quads = text.GlyphQuads();
    if (quads.empty()) return;
    const UiTextures::FontTexture& font = m_textures.ForFont(text.font());
    if (!font.texture) return;
    const float s = font.atlasVScale;
    for (const Text::GlyphQuad& q : quads) {
        // Atlas v grows down the glyph, so the bottom edge takes the larger v.
        AddQuad(toWorld, q.position, Rect::MinMaxRect(q.uv.xMin(), q.uv.yMax() * s, q.uv.xMax(), q.uv.yMin() * s),
                color, font.texture);
    }
}

void UiBatchBuilder::AddPlainRect(const Matrix4x4& toWorld, const Rect& rect, Color32 color) {
    // Inside a batch of text the font texture's white rows serve; elsewhere the white texture does.
    Texture2D* texture = nullptr;
    Rect uv(0.0f, 0.0f, 1.0f, 1.0f);
    if (!m_breakBatch && !m_batches.empty()) {
        if (const UiTextures::FontTexture* font = m_textures.FindFontTexture(m_batches.back().texture)) {
            texture = font->texture;
            uv = Rect(font->whiteUv.x, font->whiteUv.y, 0.0f, 0.0f);
        }
    }
    AddQuad(toWorld, rect, uv, color, texture);
}

void UiBatchBuilder::AddQuad(const Matrix4x4& toWorld, const Rect& position, const Rect& uv, Color32 color,
                             Texture2D* texture) {
    if (m_breakBatch || m_batches.empty() || m_batches.back().texture != texture) {
        m_batches.push_back({texture, static_cast<std::uint32_t>(quadCount()), 0});
        m_breakBatch = false;
    }
    ++m_batches.back().quadCount;
    auto corner = [&](float x, float y, float u, float v) {
        const Vector4 p = toWorld * Vector4(x, y, 0.0f, 1.0f);
        m_vertices.push_back({p.x, p.y, u, v, color});
    };
    corner(position.xMin(), position.yMin(), uv.xMin(), uv.yMin());
    corner(position.xMin(), position.yMax(), uv.xMin(), uv.yMax());
    corner(position.xMax(), position.yMax(), uv.xMax(), uv.yMax());
    corner(position.xMax(), position.yMin(), uv.xMax(), uv.yMin());
}

}  // namespace Engine
