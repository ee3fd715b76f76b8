#pragma once

#include "engine/core/Event.h"
#include "engine/reflect/EditorEvent.h"
#include "engine/ui/Selectable.h"

namespace Engine {

template <class T>
class TypeBuilder;

// Raises onClick when a press and a release over it make a click while it is interactable (its
// CanvasGroups included) and enabled. A click first runs the calls wired in content (the "onClick" list
// of the prefab: objects of the same file, see EditorEvent), then the listeners added in code.
class Button : public Selectable, public IPointerClickHandler {
public:
    static void Reflect(TypeBuilder<Button>& b);

    Event<>& onClick() { return m_onClick; }
    // The calls wired in content.
    const EditorEvent& persistentOnClick() const { return m_persistentOnClick; }

    void OnPointerClick(const PointerEventData& eventData) override;

private:
    Event<> m_onClick;
    EditorEvent m_persistentOnClick;
};

}  // namespace Engine
