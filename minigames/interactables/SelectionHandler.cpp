#include "minigames/interactables/SelectionHandler.h"

#include "engine/reflect/TypeBuilder.h"

namespace Game {

void SelectionHandler::Reflect(Engine::TypeBuilder<SelectionHandler>& builder) {
    builder.Field("m_onSelect", &SelectionHandler::m_onSelect)
        .Field("m_onUnselect", &SelectionHandler::m_onUnselect)
        .Property("IsSelected", &SelectionHandler::IsSelected, &SelectionHandler::SetIsSelected)
        .Method("SetIsSelected", &SelectionHandler::SetIsSelected);
}

void SelectionHandler::OnMouseDown() {
    // A second finger on an item already held does not pick it up twice.
    if (m_isSelected) return;
    m_isSelected = true;
    m_onSelectCallbacks.Invoke();
    if (!m_onSelect.empty()) m_onSelect.Invoke();
}

void SelectionHandler::OnMouseUp() {
    // Code may have dropped the item during the press; its release then has nothing left to end.
    if (!m_isSelected) return;
    m_isSelected = false;
    m_onUnselectCallbacks.Invoke();
    if (!m_onUnselect.empty()) m_onUnselect.Invoke();
}

}  // namespace Game

ENGINE_COMPONENT(Game::SelectionHandler)
