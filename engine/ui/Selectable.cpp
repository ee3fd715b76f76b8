/*
 * Tracks whether a control is held down and whether it is selected. A press on an interactable
 * control sets the pressed flag and asks the world's event system to select the object; m_selected
 * itself changes in the OnSelect and OnDeselect callbacks. With no UISystem in the world, Select
 * does nothing, but presses are still recorded.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/EventSystem.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace Engine {

void Selectable::Awake() { RequireRectTransform(gameObject()); }

RectTransform& Selectable::rectTransform() const { return RequireRectTransform(gameObject()); }

void Selectable::SetInteractable(bool interactable) {
    m_interactable = interactable;
    if (!interactable) m_pressed = false;
}

bool Selectable::IsInteractable() const { return m_interactable && CanvasGroup::EffectiveInteractable(gameObject()); }

EventSystem* Selectable::eventSystem() const {
    UISystem* ui = gameObject().world().services().Find<UISystem>();
    return ui ? &ui->eventSystem() : nullptr;
}

void Selectable::Select() {
    if (EventSystem* events = eventSystem()) events->SetSelectedGameObject(&gameObject());
}

void Selectable::OnPointerDown(const PointerEventData& /*eventData*/) {
    if (!IsInteractable()) return;
    m_pressed = true;
    Select();
}

// Not gated by IsInteractable: a CanvasGroup may block the control in mid-press, and the release
// must still clear the flag.
void Selectable::OnPointerUp(const PointerEventData& /*eventData*/) { m_pressed = false; }

void Selectable::OnDisable() {
    m_pressed = false;
    EventSystem* events = eventSystem();
    // Clears the selection only if this object holds it, leaving another object's selection alone.
    if (events && events->currentSelectedGameObject() == &gameObject()) events->SetSelectedGameObject(nullptr);
    // A disabled component is no longer sent OnDeselect, so it lets go of the selection itself.
    m_selected = false;
}

void Selectable::Reflect(TypeBuilder<Selectable>& b) {
    b.Property("interactable", &Selectable::interactable, &Selectable::SetInteractable);
}

}  // namespace Engine

ENGINE_COMPONENT(Engine::Selectable)
