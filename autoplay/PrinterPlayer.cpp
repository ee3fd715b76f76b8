/*
 * Each pass of Play makes at most one tap, and makes none while a printer is at work. The points
 * worth tapping are gathered afresh every time, the hint ahead of the enabled buttons, and m_taps
 * steps through them, so a point that did nothing gives way to the next.
 */
#include "autoplay/PrinterPlayer.h"

#include <vector>

#include "autoplay/AutoplayContext.h"
#include "autoplay/PointerScript.h"
#include "autoplay/ScreenLocator.h"
#include "engine/runtime/MainCamera.h"
#include "engine/physics/Collider.h"
#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "level_play/TutorialManager.h"
#include "level_play/TutorialType.h"
#include "minigames/interactables/WorldButton.h"
#include "minigames/money/Printer.h"
#include "minigames/money/PrinterLevel.h"

namespace Game {

PrinterPlayer::PrinterPlayer(PrinterLevel& level) : m_level(&level) {}

void PrinterPlayer::Play(AutoplayContext& context) {
    PrinterLevel* level = m_level.Get();
    if (!level || !context.pointer.idle() || !m_gate.Ready(context)) return;
    // Runs down only on frames where the finger is idle and the view is ready, so the tap's own
    // hold is not part of the pause.
    if (m_coolDown > 0.0f) {
        m_coolDown -= context.deltaTime;
        return;
    }
    for (const Printer* printer : level->gameObject().GetComponentsInChildren<Printer>()) {
        if (printer->IsWork()) {
            m_stuck = "the printer never finished";
            return;  // it is printing: nothing to do but watch
        }
    }
    std::vector<Engine::Vector2> targets;
    // The hint first, once it has faded in.
    const TutorialManager* tutorials = level->m_tutorialManager.Get();
    const auto tap = static_cast<std::size_t>(TutorialType::Tap);
    // The enumerator's value serves as an index into the tutorials, so the list must be long
    // enough before it is read.
    if (tutorials && tutorials->m_tutorials.size() > tap) {
        const Engine::GameObject* hint = tutorials->m_tutorials[tap].Get();
        const Engine::CanvasGroup* layer = tutorials->m_canvasGroup.Get();
        // With no canvas group to fade the hint, being active is enough.
        if (hint && hint->activeInHierarchy() && (!layer || layer->alpha() > 0.99f)) {
            if (const auto at = ScreenLocator::CentreOf(*hint)) targets.push_back(*at);
        }
    }
    if (const Engine::Camera* camera = Engine::MainCamera()) {
        for (const WorldButton* button : level->gameObject().GetComponentsInChildren<WorldButton>()) {
            const Engine::Collider* collider = button->gameObject().GetComponent<Engine::Collider>();
            if (!button->m_isEnable || !collider || !collider->isActiveAndEnabled()) continue;
            if (const auto at = ScreenLocator::TapPointOf(*collider, *camera)) targets.push_back(*at);
        }
    }
    if (targets.empty()) {
        m_stuck = "nothing to press";
        return;
    }
    m_stuck = "taps did not start the printer";
    // With three targets, taps 0, 1, 2 and 3 go to entries 0, 1, 2 and 0. The empty check above
    // also keeps the remainder from dividing by zero.
    context.pointer.Tap(targets[static_cast<std::size_t>(m_taps) % targets.size()]);
    ++m_taps;
    m_coolDown = kAfterTapSeconds;
}

}  // namespace Game
