#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

// Raises onClick when a press and a release over it make a click while it is interactable (its
// CanvasGroups included) and enabled.
class Button : public Selectable, public IPointerClickHandler {
public:
    Event<>& onClick() { return m_onClick; }

    void OnPointerClick(const PointerEventData& eventData) override;

private:
    Event<> m_onClick;
};

}  // namespace Engine
