#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "level_play/PuzzleLevelInfo.h"

namespace Game {

class CameraData;
class Pincette;
class PincetteTarget;

// The tweezers sub-level: the targets come out one after another, in list order. The first is gripped
// m_initializeTargetDelay seconds after the start, with the drag hint showing; each one out brings the
// next and moves the camera to its view (entry i of m_camerasData is the view of target i + 1, so the
// list holds one view fewer than there are targets). The last one out wins and puts the tweezers away.
class TakeOutLevel : public PuzzleLevelInfo {
public:
    static void Reflect(Engine::TypeBuilder<TakeOutLevel>& builder);

    void Initialize(std::shared_ptr<LevelConfig> config) override;
    void DeInitialize() override;

    void OnTargetRemoved();

    int RemovedTargets() const { return m_removedTargets; }
    bool IsTutorialShowed() const { return m_isTutorialShowed; }

    Engine::Ref<Pincette> m_pincette;
    std::vector<Engine::Ref<PincetteTarget>> m_pincetteTargets;
    float m_initializeTargetDelay = 0.5f;  // seconds
    std::vector<std::shared_ptr<CameraData>> m_camerasData;

private:
    void SetTarget(int index);

    int m_removedTargets = 0;
    bool m_isTutorialShowed = false;
    bool m_subscribed = false;
};

}  // namespace Game
