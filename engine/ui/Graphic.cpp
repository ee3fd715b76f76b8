/*
 * Gives UI graphics their link to the hierarchy: the rectangle they occupy, the canvas they belong
 * to and the colour they end up with. The hierarchy is walked on every call, so reparenting or
 * disabling a canvas takes effect at once.
 */
#include "engine/ui/Graphic.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/ComponentMessages.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void Graphic::Awake() { RequireRectTransform(gameObject()); }

RectTransform& Graphic::rectTransform() const { return RequireRectTransform(gameObject()); }

Canvas* Graphic::canvas() const {
    for (const GameObject* o = &gameObject(); o; o = o->parent()) {
        for (Canvas* canvas : o->GetComponents<Canvas>()) {
            if (ComponentMessages::IsLive(*canvas)) return canvas;
        }
    }
    return nullptr;
}

Color Graphic::EffectiveColor() const {
    Color c = m_color;
    // Only the copy is faded: alpha 0.8 under groups amounting to 0.5 gives 0.4.
    c.a *= CanvasGroup::EffectiveAlpha(gameObject());
    return c;
}

bool Graphic::Raycast(Vector2 screenPoint) const { return rectTransform().ContainsScreenPoint(screenPoint); }

void Graphic::Reflect(TypeBuilder<Graphic>& b) {
    b.Property("color", &Graphic::color, &Graphic::SetColor)
        .Property("raycastTarget", &Graphic::raycastTarget, &Graphic::SetRaycastTarget);
}

}  // namespace Engine

ENGINE_COMPONENT(Engine::Graphic)
