/*
 * Runs the level as a chain of events around one counter, m_removedTargets, which is both the
 * number of targets out and the index of the next one. Initialize resets it, subscribes to the
 * pincette and schedules the first SetTarget; after that each EventTargetRemoved reaches
 * OnTargetRemoved, which advances the counter and either sets the next target or completes the
 * level. DeInitialize takes the subscription back.
 */
#include "minigames/tools/TakeOutLevel.h"

#include <string>

#include "engine/runtime/TweenFacade.h"
#include "engine/core/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/Tweens.h"
#include "level_play/CameraData.h"
#include "level_play/ICameraManager.h"
#include "level_play/TutorialManager.h"
#include "minigames/tools/Pincette.h"
#include "minigames/tools/PincetteTarget.h"

namespace Game {

void TakeOutLevel::Reflect(Engine::TypeBuilder<TakeOutLevel>& builder) {
    builder.Base<PuzzleLevelInfo>()
        .Field("m_pincette", &TakeOutLevel::m_pincette)
        .Field("m_pincetteTargets", &TakeOutLevel::m_pincetteTargets)
        .Field("m_initializeTargetDelay", &TakeOutLevel::m_initializeTargetDelay)
        .Field("m_camerasData", &TakeOutLevel::m_camerasData);
}

void TakeOutLevel::Initialize(std::shared_ptr<LevelConfig> config) {
    PuzzleLevelInfo::Initialize(std::move(config));
    m_removedTargets = 0;
    const std::string where = "TakeOutLevel '" + gameObject().name() + "'";
    if (m_pincetteTargets.empty()) Engine::Log::Error(where + ": m_pincetteTargets is empty; there is nothing to pull out");
    // Adding 1 to the view count, rather than subtracting 1 from the target count, keeps an empty
    // target list from wrapping the unsigned size.
    if (m_pincetteTargets.size() > m_camerasData.size() + 1) {
        // Each target after the first has its view; without one the camera stays where it is.
        Engine::Log::Error(where + ": " + std::to_string(m_pincetteTargets.size()) + " targets need " +
                           std::to_string(m_pincetteTargets.size() - 1) + " camera views in m_camerasData, found " +
                           std::to_string(m_camerasData.size()));
    }
    // Without the flag, a second Initialize with no DeInitialize between would add the handler
    // twice and count each removal double.
    if (Pincette* pincette = m_pincette.Get(); pincette && !m_subscribed) {
        pincette->EventTargetRemoved.Add(this, &TakeOutLevel::OnTargetRemoved);
        m_subscribed = true;
    }
    // The counter is read when the delay ends, not when it is scheduled.
    Engine::TweenFacade::Delay(m_initializeTargetDelay, [this] { SetTarget(m_removedTargets); }).SetTarget(*this);
    if (TutorialManager* tutorials = m_tutorialManager.Get()) tutorials->ShowTutorial(TutorialType::Drag, true);
    m_isTutorialShowed = true;
}

void TakeOutLevel::DeInitialize() {
    PuzzleLevelInfo::DeInitialize();
    if (Pincette* pincette = m_pincette.Get(); pincette && m_subscribed) {
        pincette->EventTargetRemoved.Remove(this, &TakeOutLevel::OnTargetRemoved);
    }
    m_subscribed = false;
}

void TakeOutLevel::SetTarget(int index) {
    Pincette* pincette = m_pincette.Get();
    // A missing pincette or an index outside the list, as with an empty list, leaves everything as
    // it is.
    if (!pincette || index < 0 || static_cast<std::size_t>(index) >= m_pincetteTargets.size()) return;
    pincette->SetTarget(m_pincetteTargets[static_cast<std::size_t>(index)].Get());
}

void TakeOutLevel::OnTargetRemoved() {
    if (IsCompleted()) return;
    ++m_removedTargets;
    m_isTutorialShowed = false;
    if (TutorialManager* tutorials = m_tutorialManager.Get()) tutorials->HideTutorial(TutorialType::Drag, true);
    if (static_cast<std::size_t>(m_removedTargets) >= m_pincetteTargets.size()) {
        OnLevelCompleted(-1);
        if (Pincette* pincette = m_pincette.Get()) pincette->gameObject().SetActive(false);
        return;
    }
    SetTarget(m_removedTargets);
    // With three targets, the first removal makes the counter 1, so target 1 is set and view 0
    // shown; the third makes it 3 and returns above.
    const auto view = static_cast<std::size_t>(m_removedTargets - 1);
    ICameraManager* cameras = m_cameraManager.Get();
    if (cameras && view < m_camerasData.size() && m_camerasData[view]) cameras->MoveCamera(*m_camerasData[view], {});
}

}  // namespace Game

ENGINE_COMPONENT(Game::TakeOutLevel)
