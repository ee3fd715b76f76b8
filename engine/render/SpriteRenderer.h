#pragma once

#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Engine {

class Material;
class Texture2D;
struct ImageData;
template <class T>
class TypeBuilder;

// A flat picture in the scene: a quad of `size` world units in the object's XY plane, textured with the
// sprite and tinted by colour, drawn in the transparent pass (alpha-blended, back to front, without
// depth writes, seen from both sides). On Awake it gives its object the MeshFilter and MeshRenderer it
// draws through, adding them when the object has none; changing the colour later changes what is drawn.
class SpriteRenderer : public Component {
public:
    static void Reflect(TypeBuilder<SpriteRenderer>& builder);

    const Color& color() const { return m_color; }
    void SetColor(const Color& color);
    const std::shared_ptr<Texture2D>& sprite() const { return m_sprite; }
    void SetSprite(std::shared_ptr<Texture2D> sprite);
    Vector2 size() const { return m_size; }
    int sortingOrder() const { return m_sortingOrder; }

    // The material drawn with (null before Awake).
    const std::shared_ptr<Material>& material() const { return m_material; }

protected:
    void Awake() override;

private:
    std::shared_ptr<Texture2D> m_sprite;
    std::shared_ptr<ImageData> m_spriteImage;  // the authored image, so the field reads back as its asset
    Color m_color{1.0f, 1.0f, 1.0f, 1.0f};
    Vector2 m_size{1.0f, 1.0f};
    int m_sortingOrder = 0;
    std::shared_ptr<Material> m_material;
};

}  // namespace Engine
