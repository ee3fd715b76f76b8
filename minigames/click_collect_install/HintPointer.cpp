/*
 * Passes show and hide requests from wired events to the tutorial manager, which is resolved once
 * at injection. The component keeps no record of whether its hint is up; the hint type alone links
 * a ShowOver to its Hide.
 */
#include "minigames/click_collect_install/HintPointer.h"

#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "level_play/ServiceRef.h"
#include "level_play/TutorialManager.h"

namespace Game {

void HintPointer::Reflect(Engine::TypeBuilder<HintPointer>& builder) {
    // Authored as the type's number (Tap 0, Drag 1, Swipe 2, Arrow 3, DragAndDrop 4, Drop 5).
    builder
        .Property(
            "m_tutorialType", [](const HintPointer& h) { return static_cast<int>(h.m_tutorialType); },
            [](HintPointer& h, int type) { h.m_tutorialType = static_cast<TutorialType>(type); })
        .Method("ShowOver", &HintPointer::ShowOver)
        .Method("Hide", &HintPointer::Hide);
}

void HintPointer::Inject(Engine::DiContainer& container) {
    m_tutorialManager = ServiceRef(container.TryResolve<TutorialManager>());
}

void HintPointer::ShowOver(Engine::RectTransform* target) {
    TutorialManager* tutorials = m_tutorialManager.Get();
    // Activity is checked through the whole hierarchy, so a target under a switched-off parent is
    // refused too. A refusal leaves a hint shown earlier where it is.
    if (!tutorials || !target || !target->gameObject().activeInHierarchy()) return;
    tutorials->ShowTutorialOver(m_tutorialType, *target, true);
}

void HintPointer::Hide() {
    // Hides by the current type, so m_tutorialType must not change while its hint is up.
    if (TutorialManager* tutorials = m_tutorialManager.Get()) tutorials->HideTutorial(m_tutorialType, true);
}

}  // namespace Game

ENGINE_COMPONENT(Game::HintPointer)
