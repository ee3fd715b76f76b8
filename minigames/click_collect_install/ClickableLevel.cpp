/*
 * Completes the level on the first input-up event from the injected input manager. Inject has to
 * run before Initialize, which subscribes to that event and shows the tap tutorial; the lift hides
 * the tutorial and then reports completion.
 */
#include "minigames/click_collect_install/ClickableLevel.h"

#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"
#include "level_play/IInputManager.h"
#include "level_play/ServiceRef.h"
#include "level_play/TutorialManager.h"

namespace Game {

void ClickableLevel::Reflect(Engine::TypeBuilder<ClickableLevel>& builder) { builder.Base<PuzzleLevelInfo>(); }

void ClickableLevel::Inject(Engine::DiContainer& container) {
    PuzzleLevelInfo::Inject(container);
    m_inputManager = ServiceRef(container.TryResolve<IInputManager>());
}

void ClickableLevel::Initialize(std::shared_ptr<LevelConfig> config) {
    PuzzleLevelInfo::Initialize(std::move(config));
    // The flag keeps a repeated Initialize from adding the handler twice.
    if (IInputManager* input = m_inputManager.Get(); input && !m_subscribed) {
        input->EventInputUp().Add(this, &ClickableLevel::OnInputUp);
        m_subscribed = true;
    }
    if (TutorialManager* tutorials = m_tutorialManager.Get()) tutorials->ShowTutorial(TutorialType::Tap, true);
}

void ClickableLevel::DeInitialize() {
    PuzzleLevelInfo::DeInitialize();
    if (IInputManager* input = m_inputManager.Get(); input && m_subscribed) {
        input->EventInputUp().Remove(this, &ClickableLevel::OnInputUp);
    }
    // Cleared even when the input manager is already gone, so a later Initialize can subscribe
    // again.
    m_subscribed = false;
}

void ClickableLevel::OnInputUp(Engine::Vector2) {
    // The handler stays subscribed until DeInitialize, so lifts after the win still arrive and
    // must stop here.
    if (IsCompleted()) return;
    if (TutorialManager* tutorials = m_tutorialManager.Get()) tutorials->HideTutorial(TutorialType::Tap, true);
    OnLevelCompleted(-1);
}

}  // namespace Game

ENGINE_COMPONENT(Game::ClickableLevel)
