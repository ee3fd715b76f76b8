#pragma once

#include "engine/core/Event.h"
#include "engine/reflect/EditorEvent.h"
#include "engine/scene/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Game {

// Marks an object as held while a press that began on its collider lasts. The release ends the hold
// wherever the finger is lifted, so an item dragged off its own collider stays held.
class SelectionHandler : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<SelectionHandler>& builder);

    bool IsSelected() const { return m_isSelected; }
    // Sets the state without raising anything: code that drops or takes an item says so itself.
    void SetIsSelected(bool value) { m_isSelected = value; }

    // Raised before the editor-wired event of the same moment.
    Engine::Event<>& OnSelect() { return m_onSelectCallbacks; }
    Engine::Event<>& OnUnselect() { return m_onUnselectCallbacks; }

    Engine::EditorEvent m_onSelect;
    Engine::EditorEvent m_onUnselect;

protected:
    void OnMouseDown() override;
    void OnMouseUp() override;

private:
    bool m_isSelected = false;
    Engine::Event<> m_onSelectCallbacks;
    Engine::Event<> m_onUnselectCallbacks;
};

}  // namespace Game
