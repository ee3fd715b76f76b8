/*
 * Keeps five lists of authored events, one for each moment, and fires them all through the same
 * helper. The awake list is fired by the component's own Awake; the other four wait for a call
 * from whoever runs the sub-level. Nothing here records that a list has fired, so each further
 * call fires it again.
 */
#include "level_play/LevelEventHandler.h"

#include "engine/reflect/TypeBuilder.h"

namespace Game {

void LevelEventHandler::Reflect(Engine::TypeBuilder<LevelEventHandler>& builder) {
    builder.Field("m_awakeEditorEvent", &LevelEventHandler::m_awakeEditorEvent)
        .Field("m_startLevelEditorEvent", &LevelEventHandler::m_startLevelEditorEvent)
        .Field("m_endMoveCameraStartLevel", &LevelEventHandler::m_endMoveCameraStartLevel)
        .Field("m_levelCompletedEditorEvent", &LevelEventHandler::m_levelCompletedEditorEvent)
        .Field("m_endMoveCameraCompletedLevel", &LevelEventHandler::m_endMoveCameraCompletedLevel)
        .Method("InvokeStartLevelEditorEvent", &LevelEventHandler::InvokeStartLevelEditorEvent)
        .Method("InvokeEndMoveCameraEditorEvent", &LevelEventHandler::InvokeEndMoveCameraEditorEvent)
        .Method("InvokeLevelCompletedEditorEvent", &LevelEventHandler::InvokeLevelCompletedEditorEvent)
        .Method("InvokeEndMoveCameraCompletedLevel", &LevelEventHandler::InvokeEndMoveCameraCompletedLevel);
}

void LevelEventHandler::Awake() { Fire(m_awakeEditorEvent); }

// The Invoke methods are also registered by name in Reflect, so a rename here must keep those
// strings in step with whatever refers to them.
void LevelEventHandler::InvokeStartLevelEditorEvent() { Fire(m_startLevelEditorEvent); }

void LevelEventHandler::InvokeEndMoveCameraEditorEvent() { Fire(m_endMoveCameraStartLevel); }

void LevelEventHandler::InvokeLevelCompletedEditorEvent() { Fire(m_levelCompletedEditorEvent); }

void LevelEventHandler::InvokeEndMoveCameraCompletedLevel() { Fire(m_endMoveCameraCompletedLevel); }

// Entries are invoked in list order straight from the live vector, so a call made from an entry
// must not add to or remove from that list.
void LevelEventHandler::Fire(const std::vector<CustomEditorEvent>& list) {
    for (const CustomEditorEvent& entry : list) {
        // Only this entry is passed over; the ones after it still run.
        if (entry.m_editorEvent.empty()) continue;
        entry.Invoke();
    }
}

}  // namespace Game

ENGINE_COMPONENT(Game::LevelEventHandler)
