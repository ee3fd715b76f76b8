#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Engine {

template <class T>
class TypeBuilder;

// Draws the Text on the same object with a border of effectColor around its glyphs (copies of the
// glyphs pushed effectDistance canvas units out in eight directions, under the text), so it reads on
// any background. The border fades with the text: its alpha is the effect colour's times the text's.
class TextOutline : public Component {
public:
    static void Reflect(TypeBuilder<TextOutline>& b);

    Color effectColor() const { return m_effectColor; }
    void SetEffectColor(Color color) { m_effectColor = color; }
    Vector2 effectDistance() const { return m_effectDistance; }
    void SetEffectDistance(Vector2 distance) { m_effectDistance = distance; }

private:
    Color m_effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 m_effectDistance{1.0f, 1.0f};
};

}  // namespace Engine
