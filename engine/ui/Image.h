#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/ui/Graphic.h"

namespace Engine {

template <class T>
class TypeBuilder;

class Texture2D;

// Simple stretches the whole sprite over the rectangle. Sliced keeps the sprite's borders at their
// size in canvas units (one sprite pixel each) and stretches only the middle, so a rounded panel
// stays round at any size; where the rectangle is smaller than the two borders together, both shrink
// in proportion.
enum class ImageType { Simple, Sliced };

// A sprite, or a plain colour when there is none, tinted by color.
class Image : public Graphic {
public:
    static void Reflect(TypeBuilder<Image>& b);
    // The sprite's asset GUID (a texture in the content index); empty for none.
    const std::string& sprite() const { return m_sprite; }
    void SetSprite(std::string guid) { m_sprite = std::move(guid); }
    // A texture made at run time (a render of a paint mask, a generated icon). It wins over the
    // sprite GUID while set.
    const std::shared_ptr<Texture2D>& texture() const { return m_texture; }
    void SetTexture(std::shared_ptr<Texture2D> texture) { m_texture = std::move(texture); }
    bool hasSprite() const { return !m_sprite.empty() || m_texture != nullptr; }

    // Keeps the sprite's aspect ratio inside the rectangle when drawn (Simple only).
    bool preserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool preserve) { m_preserveAspect = preserve; }

    ImageType type() const { return m_type; }
    void SetType(ImageType type) { m_type = type; }
    // Sliced borders in sprite pixels: left, bottom, right, top. Negative values count as zero.
    Vector4 border() const { return m_border; }
    void SetBorder(Vector4 border) { m_border = border; }

private:
    std::string m_sprite;
    std::shared_ptr<Texture2D> m_texture;
    bool m_preserveAspect = false;
    ImageType m_type = ImageType::Simple;
    Vector4 m_border{0.0f};
};

}  // namespace Engine
