/*
 * Leads the player through an ordered list of step objects, one after another. HandleEvent
 * compares an action's number with the current step: a match fires that step's event and asks for
 * the next step, anything else gives the wrong-answer response. NextState starts a pause, after
 * which SwitchTo swaps the step objects or, past the last one, declares the win. m_isDelayTime is
 * held through the pause so that a second advance cannot start.
 */
#include "level_play/TaskGroupLevel.h"

#include "engine/runtime/TweenFacade.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "level_play/TutorialManager.h"

namespace Game {

void TaskGroupLevel::Reflect(Engine::TypeBuilder<TaskGroupLevel>& builder) {
    builder.Base<PuzzleLevelInfo>()
        .Field("m_ParentStateObjects", &TaskGroupLevel::m_ParentStateObjects)
        .Field("m_nextStateDelay", &TaskGroupLevel::m_nextStateDelay)
        .Field("m_positiveEvents", &TaskGroupLevel::m_positiveEvents)
        .Field("m_negativeEvent", &TaskGroupLevel::m_negativeEvent)
        .Field("m_currentStateIndex", &TaskGroupLevel::m_currentStateIndex)
        .Field("m_isDelayTime", &TaskGroupLevel::m_isDelayTime)
        .Method("HandleEvent", &TaskGroupLevel::HandleEvent)
        .Method("NextState", &TaskGroupLevel::NextState)
        .Method("ShowTapHint", &TaskGroupLevel::ShowTapHint)
        .Method("ShowTapHintForNextStep", &TaskGroupLevel::ShowTapHintForNextStep)
        .Method("HideTapHint", &TaskGroupLevel::HideTapHint);
}

void TaskGroupLevel::HandleEvent(int keyEvent) {
    if (keyEvent != m_currentStateIndex) {
        m_sounds.Play("SfxWrong");
        if (!m_negativeEvent.empty()) m_negativeEvent.Invoke();
        return;
    }
    // A step without an entry in the list still advances: with two entries, step 2 fires no event
    // but goes on to NextState.
    if (keyEvent >= 0 && static_cast<std::size_t>(keyEvent) < m_positiveEvents.size()) {
        const Engine::EditorEvent& positive = m_positiveEvents[static_cast<std::size_t>(keyEvent)];
        if (!positive.empty()) positive.Invoke();
    }
    NextState();
}

void TaskGroupLevel::NextState() {
    if (m_isDelayTime) return;
    const int next = m_currentStateIndex + 1;
    m_isDelayTime = true;
    Engine::TweenFacade::Delay(m_nextStateDelay, [self = Engine::Ref<TaskGroupLevel>(this), next] {
        if (TaskGroupLevel* level = self.Get()) level->SwitchTo(next);
    });
}

void TaskGroupLevel::ShowTapHint(Engine::RectTransform* target) {
    TutorialManager* tutorials = m_tutorialManager.Get();
    if (!tutorials) return;
    if (!target) {
        // The wired element has been destroyed since the prefab was loaded.
        Engine::Log::Warning("TaskGroupLevel '" + gameObject().name() + "': ShowTapHint has no target; no hint shown");
        return;
    }
    // An element that is hidden at this moment gets no hint.
    if (!target->gameObject().activeInHierarchy()) return;
    tutorials->ShowTutorialOver(TutorialType::Tap, *target, true);
}

void TaskGroupLevel::ShowTapHintForNextStep(Engine::RectTransform* target) {
    HideTapHint();
    // On the last step the pause ends in the win, which takes the hint for good.
    if (m_currentStateIndex + 1 >= static_cast<int>(m_ParentStateObjects.size())) return;
    Engine::TweenFacade::Delay(m_nextStateDelay, [self = Engine::Ref<TaskGroupLevel>(this),
                                             targetRef = Engine::Ref<Engine::RectTransform>(target)] {
        TaskGroupLevel* level = self.Get();
        // The level can be won during the pause, and a hint must not appear over the celebration.
        if (!level || level->IsCompleted()) return;
        level->ShowTapHint(targetRef.Get());
    });
}

void TaskGroupLevel::HideTapHint() {
    if (TutorialManager* tutorials = m_tutorialManager.Get()) tutorials->HideTutorial(TutorialType::Tap, true);
}

void TaskGroupLevel::SwitchTo(int next) {
    // With three steps, `next` of 3 is the win. The last step's object stays active and
    // m_isDelayTime stays set, so NextState starts nothing more.
    if (next >= static_cast<int>(m_ParentStateObjects.size())) {
        OnLevelCompleted(-1);
        return;
    }
    // The old step is found through m_currentStateIndex, so the index may move only after this
    // call. The flag is cleared last, which refuses any advance requested while the objects are
    // being switched.
    SetStepActive(m_ParentStateObjects, m_currentStateIndex, false);
    SetStepActive(m_ParentStateObjects, next, true);
    ++m_currentStateIndex;
    m_isDelayTime = false;
}

void TaskGroupLevel::SetStepActive(const std::vector<Engine::Ref<Engine::GameObject>>& steps, int index, bool active) {
    // Out-of-range indexes are ignored, so a level whose index starts at -1 has nothing to hide
    // and simply shows step 0.
    if (index < 0 || static_cast<std::size_t>(index) >= steps.size()) return;
    if (Engine::GameObject* step = steps[static_cast<std::size_t>(index)].Get()) step->SetActive(active);
}

}  // namespace Game

ENGINE_COMPONENT(Game::TaskGroupLevel)
