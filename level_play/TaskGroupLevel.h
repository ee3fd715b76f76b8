#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/reflect/EditorEvent.h"
#include "level_play/PuzzleLevelInfo.h"

namespace Engine {
class GameObject;
class RectTransform;
}  // namespace Engine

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
    // For the sub-level's wired events; without a tutorial manager in the scene they do nothing.
    // Fades the tap hint in over `target` (the control the player is to press), or moves it there when it
    // is already shown. A target no longer active (a control already used up) gets no hint.
    void ShowTapHint(Engine::RectTransform* target);
    // For a step's positive event: the hint goes now and comes back over `target` when the pause before
    // the next step is over, so it never points at a control whose step has not begun. On the last
    // step, or once won, it stays away.
    void ShowTapHintForNextStep(Engine::RectTransform* target);
    void HideTapHint();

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
