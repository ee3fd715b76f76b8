#pragma once

#include "engine/ui/EventHandlers.h"
#include "engine/scene/Component.h"

namespace Engine {

template <class T>
class TypeBuilder;

class EventSystem;
class RectTransform;

// Base of the controls a pointer can press and the event system can select (Button, Slider,
// InputField). A press on an interactable control selects it. interactable() is the control's own
// flag; IsInteractable() also asks the CanvasGroups above it.
class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
public:
    static void Reflect(TypeBuilder<Selectable>& b);
    bool interactable() const { return m_interactable; }
    void SetInteractable(bool interactable);
    bool IsInteractable() const;

    // Held down by a pointer that pressed it while it was interactable.
    bool isPressed() const { return m_pressed; }
    bool isSelected() const { return m_selected; }

    RectTransform& rectTransform() const;

    // Makes this the event system's selected object.
    void Select();

    void OnPointerDown(const PointerEventData& eventData) override;
    void OnPointerUp(const PointerEventData& eventData) override;
    void OnSelect() override { m_selected = true; }
    void OnDeselect() override { m_selected = false; }

protected:
    void Awake() override;
    void OnDisable() override;

private:
    // Its world's event system, or null when no UISystem serves the world.
    EventSystem* eventSystem() const;

    bool m_interactable = true;
    bool m_pressed = false;
    bool m_selected = false;
};

}  // namespace Engine
