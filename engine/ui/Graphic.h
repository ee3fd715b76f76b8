#pragma once

#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Engine {

template <class T>
class TypeBuilder;

class Canvas;
class RectTransform;

// Something drawn in a canvas: a coloured rectangle at its RectTransform. Graphics are what the UI
// ray cast hits; raycastTarget false lets pointers through to whatever is below.
class Graphic : public Component {
public:
    static void Reflect(TypeBuilder<Graphic>& b);
    const Color& color() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }
    bool raycastTarget() const { return m_raycastTarget; }
    void SetRaycastTarget(bool target) { m_raycastTarget = target; }

    RectTransform& rectTransform() const;
    // The nearest enabled canvas at or above this object; null when it is not in one.
    Canvas* canvas() const;
    // color with the alpha of the CanvasGroups above multiplied in: what the renderer draws.
    Color EffectiveColor() const;

    // Whether a pointer at this screen point hits the graphic (its rectangle, by default).
    virtual bool Raycast(Vector2 screenPoint) const;

protected:
    void Awake() override;

private:
    Color m_color = Color::white;
    bool m_raycastTarget = true;
};

}  // namespace Engine
