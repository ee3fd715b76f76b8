#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/EditorEvent.h"
#include "level_play/PuzzleLevelInfo.h"

namespace Engine {
class GameObject;
}

namespace Game {

// A sub-level made of steps done in order. Each step has its own object (only the current one is
// active) whose wired events report a step with HandleEvent(index). The right step runs its positive
// event and, after m_nextStateDelay, moves on to the next; the last one wins the sub-level. A wrong step
// runs the negative event. Reports during the pause run their events but cannot skip a step.
class TaskGroupLevel : public PuzzleLevelInfo {
public:
    static void Reflect(Engine::TypeBuilder<TaskGroupLevel>& builder);

    // Reports that the step with index keyEvent was performed.
    void HandleEvent(int keyEvent);
    // Moves on to the next step after the pause, or wins after the last; ignored while a switch is
    // pending. The pending flag stays set after the win, so nothing moves on from there.
    void NextState();

    std::vector<Engine::Ref<Engine::GameObject>> m_ParentStateObjects;
    float m_nextStateDelay = 0.5f;  // seconds
    // Entry i runs when step i is done right; a missing or empty entry is skipped.
    std::vector<Engine::EditorEvent> m_positiveEvents;
    Engine::EditorEvent m_negativeEvent;
    int m_currentStateIndex = 0;
    bool m_isDelayTime = false;

private:
    void SwitchTo(int next);
    static void SetStepActive(const std::vector<Engine::Ref<Engine::GameObject>>& steps, int index, bool active);
};

}  // namespace Game
