#include "minigames/painting/DrawingLevel.h"

#include <stdexcept>
#include <string>

#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/RectTransform.h"
#include "level_play/IInputManager.h"
#include "level_play/ServiceRef.h"
#include "level_play/TutorialManager.h"
#include "minigames/painting/Stain.h"

namespace Game {

void DrawingLevel::Reflect(Engine::TypeBuilder<DrawingLevel>& builder) {
    builder.Base<PuzzleLevelInfo>()
        .Field("m_stains", &DrawingLevel::m_stains)
        .Field("m_hintWaitsForCamera", &DrawingLevel::m_hintWaitsForCamera)
        .Property("m_frameCheckResult", &DrawingLevel::FrameCheckResult, &DrawingLevel::SetFrameCheckResult)
        .Method("HandleCleaningResult", &DrawingLevel::HandleCleaningResult)
        .Method("ShowDragHint", &DrawingLevel::ShowDragHint);
}

void DrawingLevel::SetFrameCheckResult(int frames) {
    if (frames < 1) {
        throw std::invalid_argument("m_frameCheckResult must be at least 1 (frames between checks); got " +
                                    std::to_string(frames));
    }
    m_frameCheckResult = frames;
}

void DrawingLevel::Inject(Engine::DiContainer& container) {
    PuzzleLevelInfo::Inject(container);
    m_inputManager = ServiceRef(container.TryResolve<IInputManager>());
}

void DrawingLevel::Initialize(std::shared_ptr<LevelConfig> config) {
    PuzzleLevelInfo::Initialize(std::move(config));
    if (IInputManager* input = m_inputManager.Get(); input && !m_subscribed) {
        input->EventInputUp().Add(this, &DrawingLevel::OnInputUp);
        m_subscribed = true;
    }
    m_startProgress.clear();
    if (!m_hintWaitsForCamera) {
        if (TutorialManager* tutorials = m_tutorialManager.Get()) tutorials->ShowTutorial(TutorialType::Drag, true);
        m_isTutorialShowed = true;
    }
    m_isStarted = true;
}

void DrawingLevel::ShowDragHint(Engine::RectTransform* target) {
    if (IsCompleted() || !m_isStarted) return;
    // The hint points at the first stain, which is also the only one read before it is clean.
    if (Stain* first = m_stains.empty() ? nullptr : m_stains.front().Get(); first && Cleaned(0, first->Progress())) {
        return;  // the player found it already
    }
    TutorialManager* tutorials = m_tutorialManager.Get();
    if (!tutorials) return;
    if (target) {
        tutorials->ShowTutorialOver(TutorialType::Drag, *target, true);
    } else {
        tutorials->ShowTutorial(TutorialType::Drag, true);
    }
    m_isTutorialShowed = true;
}

void DrawingLevel::DeInitialize() {
    PuzzleLevelInfo::DeInitialize();
    if (IInputManager* input = m_inputManager.Get(); input && m_subscribed) {
        input->EventInputUp().Remove(this, &DrawingLevel::OnInputUp);
    }
    m_subscribed = false;
    m_isStarted = false;
}

void DrawingLevel::OnInputUp(Engine::Vector2) { HandleCleaningResult(); }

void DrawingLevel::Update() {
    PuzzleLevelInfo::Update();
    // Frames before the loader starts the sub-level are not its frames: a check there could win a level
    // whose start sequence has not run yet.
    if (!m_isStarted) return;
    if (m_currentframe % m_frameCheckResult == 0) HandleCleaningResult();
    ++m_currentframe;
}

bool DrawingLevel::Cleaned(std::size_t stain, float progress) {
    // The first reading is where the stain starts: a splat whose picture leaves part of its quad clear
    // reads above 0 before anyone has touched it.
    if (m_startProgress.size() <= stain) m_startProgress.resize(stain + 1, -1.0f);
    if (m_startProgress[stain] < 0.0f) m_startProgress[stain] = progress;
    return progress > m_startProgress[stain];
}

void DrawingLevel::HandleCleaningResult() {
    if (IsCompleted()) return;
    for (std::size_t i = 0; i < m_stains.size(); ++i) {
        Stain* stain = m_stains[i].Get();
        // A stain destroyed out from under the level can no longer be cleaned; it holds the level open
        // as a dirty one would rather than letting the chore pass unseen.
        const float progress = stain ? stain->CheckCompletion() : 0.0f;
        if (Cleaned(i, progress) && m_isTutorialShowed) {
            if (TutorialManager* tutorials = m_tutorialManager.Get()) tutorials->HideTutorial(TutorialType::Drag, true);
            m_isTutorialShowed = false;
        }
        if (progress < 1.0f) return;
    }
    OnLevelCompleted(-1);
}

}  // namespace Game

ENGINE_COMPONENT(Game::DrawingLevel)
