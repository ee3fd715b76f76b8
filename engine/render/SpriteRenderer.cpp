/*
 * Draws a sprite by configuring other components: Awake builds a quad and a transparent material
 * and hands them to the object's mesh filter and renderer. Colour and sprite are kept in fields,
 * so their setters work before Awake, and afterwards they also write through to the material.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/assets/ImageData.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/BuiltinShaders.h"
#include "engine/scene/GameObject.h"

namespace Engine {

void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& builder) {
    builder
        .Property(
            "sprite", [](const SpriteRenderer& s) { return s.m_spriteImage; },
            [](SpriteRenderer& s, std::shared_ptr<ImageData> image) {
                // Keeps the source image for the getter, then builds a texture from its pixels; a
                // null image clears the sprite.
                s.m_spriteImage = image;
                s.SetSprite(image ? std::make_shared<Texture2D>(Texture2D::FromImage(*image)) : nullptr);
            })
        .Property("color", &SpriteRenderer::color, &SpriteRenderer::SetColor)
        .Property(
            "size", [](const SpriteRenderer& s) { return s.m_size; }, [](SpriteRenderer& s, Vector2 v) { s.m_size = v; })
        .Property(
            "sortingOrder", [](const SpriteRenderer& s) { return s.m_sortingOrder; },
            [](SpriteRenderer& s, int v) { s.m_sortingOrder = v; });
}

void SpriteRenderer::SetColor(const Color& color) {
    m_color = color;
    // There is no material until Awake, which copies the stored colour into it.
    if (m_material) m_material->SetColor(color);
}

void SpriteRenderer::SetSprite(std::shared_ptr<Texture2D> sprite) {
    m_sprite = std::move(sprite);
    if (m_material) m_material->SetMainTexture(m_sprite);
}

void SpriteRenderer::Awake() {
    auto* filter = GetComponent<MeshFilter>();
    if (!filter) filter = &gameObject().AddComponent<MeshFilter>();
    filter->SetMesh(Primitives::Quad(m_size));
    auto* renderer = GetComponent<MeshRenderer>();
    if (!renderer) renderer = &gameObject().AddComponent<MeshRenderer>();
    // Headless runs register no shaders: the material still carries the sprite and its tint.
    m_material = std::make_shared<Material>(Shader::Find(BuiltinShaders::kTransparent));
    m_material->SetName(gameObject().name());
    m_material->SetRenderQueue(RenderQueue::Transparent);
    // With alpha 0.25 the result is a quarter sprite colour and three quarters of what is already
    // there.
    m_material->SetBlend(BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha);
    // Writing depth would let a quad's see-through pixels hide whatever is drawn behind it later.
    m_material->SetZWrite(false);
    m_material->SetCullMode(CullMode::Off);
    m_material->SetColor(m_color);
    m_material->SetMainTexture(m_sprite);
    // The renderer has to use this same material for later SetColor and SetSprite calls to show.
    renderer->SetSharedMaterial(m_material);
    renderer->SetSortingOrder(m_sortingOrder);
}

}  // namespace Engine

ENGINE_COMPONENT(Engine::SpriteRenderer)
