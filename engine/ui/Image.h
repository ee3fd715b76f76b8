#pragma once

#include <string>

#include "engine/ui/Graphic.h"

namespace Engine {

template <class T>
class TypeBuilder;

// A sprite, or a plain colour when there is none, tinted by color.
class Image : public Graphic {
public:
    static void Reflect(TypeBuilder<Image>& b);
    // The sprite's asset GUID; empty for none.
    const std::string& sprite() const { return m_sprite; }
    void SetSprite(std::string guid) { m_sprite = std::move(guid); }
    bool hasSprite() const { return !m_sprite.empty(); }

    // Keeps the sprite's aspect ratio inside the rectangle when drawn.
    bool preserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool preserve) { m_preserveAspect = preserve; }

private:
    std::string m_sprite;
    bool m_preserveAspect = false;
};

}  // namespace Engine
