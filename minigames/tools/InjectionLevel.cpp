/*
 * Steps a mover through a list of points and completes the sub-level once the list is used up.
 * Progress lives in currentIndexTransform, the index of the next point to visit, which
 * NextPosition advances after sending the mover off. The hint methods stand apart from that
 * sequence and talk to the tutorial manager.
 */
#include "minigames/tools/InjectionLevel.h"

#include "engine/core/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "level_play/TutorialManager.h"
#include "minigames/interactables/Mover.h"

namespace Game {

void InjectionLevel::Reflect(Engine::TypeBuilder<InjectionLevel>& builder) {
    builder.Base<PuzzleLevelInfo>()
        .Field("m_targetTransforms", &InjectionLevel::m_targetTransforms)
        .Field("m_mover", &InjectionLevel::m_mover)
        .Field("m_hintTarget", &InjectionLevel::m_hintTarget)
        .Method("CheckFinishLevel", &InjectionLevel::CheckFinishLevel)
        .Method("ShowPressHint", &InjectionLevel::ShowPressHint)
        .Method("HidePressHint", &InjectionLevel::HidePressHint);
}

// With three points, calls one to three each start a move and the fourth completes the level. An
// empty list completes on the first call.
void InjectionLevel::CheckFinishLevel() {
    if (static_cast<std::size_t>(currentIndexTransform) < m_targetTransforms.size()) {
        NextPosition();
    } else {
        OnLevelCompleted(-1);
    }
}

// Expects currentIndexTransform to be inside the list; CheckFinishLevel tests that before calling.
void InjectionLevel::NextPosition() {
    Engine::Transform* target = m_targetTransforms[static_cast<std::size_t>(currentIndexTransform)].Get();
    if (Mover* mover = m_mover.Get()) {
        mover->Move(target);
    } else {
        Engine::Log::Error("InjectionLevel '" + gameObject().name() + "': m_mover is not set; the syringe cannot go to point " +
                           std::to_string(currentIndexTransform + 1));
    }
    // Advances even when the mover is missing, so repeated calls still reach the end of the list.
    ++currentIndexTransform;
}

void InjectionLevel::ShowPressHint() {
    TutorialManager* tutorials = m_tutorialManager.Get();
    Engine::RectTransform* target = m_hintTarget.Get();
    // A hint asked for after the win is not shown, while HidePressHint has no such test and can
    // still clear one.
    if (!tutorials || IsCompleted()) return;
    if (target) {
        tutorials->ShowTutorialOver(TutorialType::Tap, *target, true);
    } else {
        tutorials->ShowTutorial(TutorialType::Tap, true);
    }
}

void InjectionLevel::HidePressHint() {
    if (TutorialManager* tutorials = m_tutorialManager.Get()) tutorials->HideTutorial(TutorialType::Tap, true);
}

}  // namespace Game

ENGINE_COMPONENT(Game::InjectionLevel)
