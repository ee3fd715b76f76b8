/*
 * Delays editor-wired calls by handing a copy of them to a tween timer, which makes them when it
 * completes.
 */
#include "level_play/CustomEditorEvent.h"

#include "engine/runtime/TweenFacade.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/tween/Tweens.h"

namespace Game {

void CustomEditorEvent::Reflect(Engine::TypeBuilder<CustomEditorEvent>& builder) {
    builder.Field("m_editorEvent", &CustomEditorEvent::m_editorEvent).Field("m_delay", &CustomEditorEvent::m_delay);
}

void CustomEditorEvent::Invoke() const {
    Engine::TweenFacade::Delay(m_delay, [editorEvent = m_editorEvent] {
        // With no calls wired, the timer simply runs out.
        if (!editorEvent.empty()) editorEvent.Invoke();
    });
}

}  // namespace Game

ENGINE_RECORD(Game::CustomEditorEvent)
