/*
 * Forwards a click to both event lists, and drops it silently when the button is disabled or not
 * interactable at that moment.
 */
#include "engine/ui/Button.h"

#include "engine/reflect/TypeBuilder.h"

namespace Engine {

void Button::OnPointerClick(const PointerEventData& /*eventData*/) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    m_persistentOnClick.Invoke();
    m_onClick.Invoke();
}

void Button::Reflect(TypeBuilder<Button>& b) { b.Base<Selectable>().Field("onClick", &Button::m_persistentOnClick); }

}  // namespace Engine

ENGINE_COMPONENT(Engine::Button)
