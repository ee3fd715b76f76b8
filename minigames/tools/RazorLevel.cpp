/*
 * Counts removed hairs and completes the sub-level when enough are gone. Initialize subscribes
 * CheckFinishLevel to the razor's event and takes the starting count; each event then lowers
 * m_hairCount and compares the shaved share with the target. DeInitialize undoes the subscription,
 * and m_subscribed keeps the two paired.
 */
#include "minigames/tools/RazorLevel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "level_play/TutorialManager.h"
#include "minigames/tools/Razor.h"

namespace Game {

void RazorLevel::Reflect(Engine::TypeBuilder<RazorLevel>& builder) {
    builder.Base<PuzzleLevelInfo>()
        .Field("m_parentHair", &RazorLevel::m_parentHair)
        .Field("m_razor", &RazorLevel::m_razor)
        .Field("m_targetProgress", &RazorLevel::m_targetProgress);
}

void RazorLevel::Initialize(std::shared_ptr<LevelConfig> config) {
    PuzzleLevelInfo::Initialize(std::move(config));
    Razor* razor = m_razor.Get();
    // The flag keeps a repeated Initialize from adding the handler twice, which would count each
    // hair double.
    if (razor && !m_subscribed) {
        razor->OnEnterHair.Add(this, &RazorLevel::CheckFinishLevel);
        m_subscribed = true;
    }
    Engine::Transform* hair = m_parentHair.Get();
    m_hairCount = hair ? static_cast<int>(hair->childCount()) : 0;
    if (!razor || m_hairCount == 0) {
        // Nothing could ever be shaved: say so rather than leave the player scrubbing a bare surface.
        Engine::Log::Error("RazorLevel '" + gameObject().name() + "': " +
                           (!razor ? std::string("m_razor is not set") : std::string("m_parentHair has no hairs")));
    }
    if (TutorialManager* tutorials = m_tutorialManager.Get()) tutorials->ShowTutorial(TutorialType::Drag, true);
    m_isTutorialShowed = true;
}

void RazorLevel::DeInitialize() {
    PuzzleLevelInfo::DeInitialize();
    if (Razor* razor = m_razor.Get(); razor && m_subscribed) razor->OnEnterHair.Remove(this, &RazorLevel::CheckFinishLevel);
    m_subscribed = false;
}

void RazorLevel::CheckFinishLevel() {
    --m_hairCount;
    // Hides the hint on the first removed hair and skips the call for later ones.
    if (m_isTutorialShowed) {
        if (TutorialManager* tutorials = m_tutorialManager.Get()) tutorials->HideTutorial(TutorialType::Drag, true);
        m_isTutorialShowed = false;
    }
    Engine::Transform* hair = m_parentHair.Get();
    // Also guards the division below against a parent without children.
    if (!hair || hair->childCount() == 0) return;
    // With 50 hairs and a target of 0.95, 47 removed gives 0.94 and play goes on; the 48th gives
    // 0.96 and wins.
    const float shaved = 1.0f - static_cast<float>(m_hairCount) / static_cast<float>(hair->childCount());
    if (m_targetProgress <= shaved) {
        hair->gameObject().SetActive(false);
        OnLevelCompleted(-1);
    }
}

}  // namespace Game

ENGINE_COMPONENT(Game::RazorLevel)
