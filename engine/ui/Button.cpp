#include "engine/ui/Button.h"

namespace Engine {

void Button::OnPointerClick(const PointerEventData& /*eventData*/) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    m_onClick.Invoke();
}

}  // namespace Engine
