/*
 * Works through a level's steps by tapping the tutorial hint or the current step's controls, one
 * action at a time. Each Play call passes a chain of waits (pointer idle, view settled, no hold in
 * progress, cool-down over, level not pausing, no button moving) before it looks for a target.
 * TapHintPoint and StepControls read the scene afresh for each action, while the counters remember
 * what was already tried in this step. Progress is judged only by the level's m_currentStateIndex.
 */
#include "autoplay/TaskGroupPlayer.h"

#include <cstddef>
#include <string>

#include "autoplay/AutoplayContext.h"
#include "autoplay/PointerScript.h"
#include "autoplay/ScreenLocator.h"
#include "engine/runtime/MainCamera.h"
#include "engine/physics/Collider.h"
#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "level_play/TaskGroupLevel.h"
#include "level_play/TutorialManager.h"
#include "level_play/TutorialType.h"
#include "minigames/interactables/WorldButton.h"

namespace Game {

TaskGroupPlayer::TaskGroupPlayer(TaskGroupLevel& level) : m_level(&level) {}

std::optional<Engine::Vector2> TaskGroupPlayer::TapHintPoint(const TaskGroupLevel& level) {
    const TutorialManager* tutorials = level.m_tutorialManager.Get();
    const auto index = static_cast<std::size_t>(TutorialType::Tap);
    // The enum value doubles as an index into the tutorial list, which may be too short to hold
    // it.
    if (!tutorials || tutorials->m_tutorials.size() <= index) return std::nullopt;
    const Engine::GameObject* hint = tutorials->m_tutorials[index].Get();
    if (!hint || !hint->activeInHierarchy()) return std::nullopt;
    // Still fading in (or out) is not yet (or no longer) pointing anywhere.
    constexpr float kShown = 0.99f;
    if (const Engine::CanvasGroup* layer = tutorials->m_canvasGroup.Get(); layer && layer->alpha() < kShown) {
        return std::nullopt;
    }
    return ScreenLocator::CentreOf(*hint);
}

std::vector<TaskGroupPlayer::Control> TaskGroupPlayer::StepControls(const TaskGroupLevel& level, int step) {
    std::vector<Control> controls;
    if (step < 0 || static_cast<std::size_t>(step) >= level.m_ParentStateObjects.size()) return controls;
    const Engine::GameObject* stepObject = level.m_ParentStateObjects[static_cast<std::size_t>(step)].Get();
    if (!stepObject || !stepObject->activeInHierarchy()) return controls;
    for (const Engine::Button* button : stepObject->GetComponentsInChildren<Engine::Button>()) {
        if (!button->isActiveAndEnabled() || !button->IsInteractable()) continue;
        if (const auto at = ScreenLocator::CentreOf(button->gameObject())) controls.push_back({*at, false});
    }
    const Engine::Camera* camera = Engine::MainCamera();
    for (const WorldButton* button : stepObject->GetComponentsInChildren<WorldButton>()) {
        // Without a main camera the scene buttons are left out, but the UI buttons gathered above
        // still count.
        if (!camera || !button->isActiveAndEnabled() || !button->m_isEnable) continue;
        const Engine::Collider* collider = button->gameObject().GetComponent<Engine::Collider>();
        if (!collider || !collider->isActiveAndEnabled()) continue;
        // A button hidden behind another collider yields no point and is left out, so a touch is
        // not wasted on whatever covers it.
        if (const auto at = ScreenLocator::TapPointOf(*collider, *camera)) {
            controls.push_back({*at, button->m_typeActivity == WorldButton::TypeActivity::Hold});
        }
    }
    return controls;
}

// Looks at the scene buttons of the whole level, not just those of the current step, so one moving
// button anywhere in it holds back the next action.
bool TaskGroupPlayer::AnyButtonMoving(const TaskGroupLevel& level) {
    for (const WorldButton* button : level.gameObject().GetComponentsInChildren<WorldButton>()) {
        if (button->IsMoving()) return true;
    }
    return false;
}

void TaskGroupPlayer::Play(AutoplayContext& context) {
    TaskGroupLevel* level = m_level.Get();
    if (!level || !context.pointer.idle() || !m_gate.Ready(context)) return;
    // An idle pointer has no script left to run but can still be down after Press, so a hold is
    // handled before any new target is chosen.
    if (context.pointer.pressed()) {
        // Holding a hold-mode button: it works while held, and the step moving on is the sign it is done.
        m_heldFor += context.deltaTime;
        // m_step still names the step in which the hold began, because it is updated only further
        // down, so a difference means the level has moved on.
        if (m_heldFor >= kMaxHoldSeconds || level->m_currentStateIndex != m_step || level->IsCompleted()) {
            context.pointer.Release();
            context.pointer.Wait(kAfterTapSeconds);
        }
        return;
    }
    // m_step starts at -1, so the first step, index 0, also passes through this reset.
    if (level->m_currentStateIndex != m_step) {
        m_step = level->m_currentStateIndex;
        m_hintTaps = 0;
        m_tapsThisStep = 0;
    }
    if (m_coolDown > 0.0f) {
        m_coolDown -= context.deltaTime;
        return;
    }
    if (level->m_isDelayTime || AnyButtonMoving(*level)) return;

    const std::optional<Engine::Vector2> hint = TapHintPoint(*level);
    const std::vector<Control> controls = StepControls(*level, m_step);
    // The hint gets up to three taps per step, then the step's own controls take over. If there
    // are no controls, the hint goes on being tapped, since nothing else is left to try.
    if (hint && (m_hintTaps < kHintTaps || controls.empty())) {
        ++m_hintTaps;
        context.pointer.Tap(*hint);
        m_coolDown = kAfterTapSeconds;
        // Written before the result of the tap is known: SubLevelRun reads it only when time runs
        // out. Steps count from 1 here, so index 0 reads as step 1.
        m_stuck = "taps on the hint did not move step " + std::to_string(m_step + 1) + " on";
        return;
    }
    if (controls.empty()) {
        m_stuck = "nothing to press in step " + std::to_string(m_step + 1);
        return;
    }
    m_stuck = "the controls of step " + std::to_string(m_step + 1) + " did not move it on";
    // Takes the controls in turn: with three of them, attempts 0, 1, 2, 3 use controls 0, 1, 2, 0.
    // The return above for an empty list keeps the modulo from dividing by zero.
    const Control& control = controls[static_cast<std::size_t>(m_tapsThisStep) % controls.size()];
    ++m_tapsThisStep;
    if (control.hold) {
        context.pointer.Press(control.at);
        // The hold timer restarts with each press. No cool-down is set here, because the wait is
        // queued when the button is released.
        m_heldFor = 0.0f;
    } else {
        context.pointer.Tap(control.at);
        m_coolDown = kAfterTapSeconds;
    }
}

}  // namespace Game
