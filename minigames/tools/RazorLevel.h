#pragma once

#include "engine/core/Ref.h"
#include "level_play/PuzzleLevelInfo.h"

namespace Engine {
class Transform;
}

namespace Game {

class Razor;

// The shaving sub-level: the direct children of m_parentHair are the hairs. Each hair the razor removes
// counts; once the shaved share reaches m_targetProgress the rest of the hair vanishes with its parent
// and the sub-level is won. The drag hint shows until the first hair goes.
class RazorLevel : public PuzzleLevelInfo {
public:
    static void Reflect(Engine::TypeBuilder<RazorLevel>& builder);

    void Initialize(std::shared_ptr<LevelConfig> config) override;
    void DeInitialize() override;

    // One hair removed. Removed hairs are only deactivated, so the share is taken over the child count
    // the parent always keeps.
    void CheckFinishLevel();

    int HairCount() const { return m_hairCount; }
    bool IsTutorialShowed() const { return m_isTutorialShowed; }

    Engine::Ref<Engine::Transform> m_parentHair;
    Engine::Ref<Razor> m_razor;
    float m_targetProgress = 0.95f;

private:
    int m_hairCount = 0;
    bool m_subscribed = false;
    bool m_isTutorialShowed = false;
};

}  // namespace Game
