#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "level_play/CustomEditorEvent.h"

namespace Game {

// Timed callbacks authors hang on the moments of a sub-level's life without code. Firing a list
// invokes each entry at once, so the entries' timers run side by side from that moment: delays are
// measured from the moment itself, not from the entry before.
class LevelEventHandler : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<LevelEventHandler>& builder);

    // At the start of the sub-level, right after its camera move has begun.
    void InvokeStartLevelEditorEvent();
    // When the camera has reached the sub-level's view.
    void InvokeEndMoveCameraEditorEvent();
    // At the moment of the win.
    void InvokeLevelCompletedEditorEvent();
    // When the camera is back at the default view after the win.
    void InvokeEndMoveCameraCompletedLevel();

    std::vector<CustomEditorEvent> m_awakeEditorEvent;
    std::vector<CustomEditorEvent> m_startLevelEditorEvent;
    std::vector<CustomEditorEvent> m_endMoveCameraStartLevel;
    std::vector<CustomEditorEvent> m_levelCompletedEditorEvent;
    std::vector<CustomEditorEvent> m_endMoveCameraCompletedLevel;

protected:
    // Fires the awake list when the handler object is created.
    void Awake() override;

private:
    // Entries authored without any call are skipped: they would only start an idle timer.
    static void Fire(const std::vector<CustomEditorEvent>& list);
};

}  // namespace Game
