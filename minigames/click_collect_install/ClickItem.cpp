/*
 * Each press moves currentStep through the wired events; the press that reaches the end completes
 * the item.
 */
#include "minigames/click_collect_install/ClickItem.h"

#include "engine/reflect/TypeBuilder.h"

namespace Game {

void ClickItem::Reflect(Engine::TypeBuilder<ClickItem>& builder) {
    builder.Field("m_editorEvents", &ClickItem::m_editorEvents)
        .Field("currentStep", &ClickItem::currentStep);
}

void ClickItem::OnMouseDown() {
    if (m_isComplete) return;
    const int steps = static_cast<int>(m_editorEvents.size());
    if (currentStep < steps) {
        const Engine::EditorEvent& step = m_editorEvents[static_cast<std::size_t>(currentStep)];
        ++currentStep;
        if (!step.empty()) step.Invoke();
    }
    if (currentStep >= steps) {
        // Set before the event is raised, because ClickItemLevel::HandleResult reads IsComplete()
        // during that call.
        m_isComplete = true;
        m_eventCompleteAllSteps.Invoke();
    }
}

}  // namespace Game

ENGINE_COMPONENT(Game::ClickItem)
