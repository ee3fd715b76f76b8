/*
 * Connects the printing scene's wired events to the tap hint and to the win, by registering the
 * three methods under names the scene can call. The hint methods share the base's tutorial
 * manager, and no new hint is shown once the level is completed, though hiding one still works
 * then.
 */
#include "minigames/money/PrinterLevel.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "level_play/TutorialManager.h"

namespace Game {

void PrinterLevel::Reflect(Engine::TypeBuilder<PrinterLevel>& builder) {
    builder.Base<PuzzleLevelInfo>()
        .Method("CompletePrinting", &PrinterLevel::CompletePrinting)
        .Method("ShowTapHint", &PrinterLevel::ShowTapHint)
        .Method("HideTapHint", &PrinterLevel::HideTapHint);
}

void PrinterLevel::ShowTapHint(Engine::RectTransform* target) {
    TutorialManager* tutorials = m_tutorialManager.Get();
    if (!tutorials || IsCompleted()) return;
    // Without a target the hint is still shown, just not placed over a particular control.
    if (!target) {
        tutorials->ShowTutorial(TutorialType::Tap, true);
        return;
    }
    // A marker switched off marks a control already used: its hint would point at nothing to do.
    if (target->gameObject().activeInHierarchy()) tutorials->ShowTutorialOver(TutorialType::Tap, *target, true);
}

void PrinterLevel::HideTapHint() {
    if (TutorialManager* tutorials = m_tutorialManager.Get()) tutorials->HideTutorial(TutorialType::Tap, true);
}

}  // namespace Game

ENGINE_COMPONENT(Game::PrinterLevel)
