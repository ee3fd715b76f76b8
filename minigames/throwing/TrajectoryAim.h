#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "minigames/throwing/BaseAim.h"

namespace Engine {
class GameObject;
class PrefabAsset;
}  // namespace Engine

namespace Game {

// A dotted ballistic path: the launch velocity is sampled under gravity every m_timeStep seconds,
// m_maxAimLength samples in all, and dots are laid along the samples every m_distanceBetweenPoints of
// path length, so a fast throw spreads them over fewer samples than a slow one. The number of dots
// grows with the force: m_maxPoints x force, rounded to the nearest whole number (halves to even), at
// most m_maxPoints; the path may run out of samples first.
class TrajectoryAim : public BaseAim, public Engine::IInjectable {
public:
    static void Reflect(Engine::TypeBuilder<TrajectoryAim>& builder);

    // Makes the dots (once) from m_pointTemplate through the container.
    void Inject(Engine::DiContainer& container) override;

    void Hide() override;
    void Show(Engine::Vector3 from, Engine::Vector3 direction, float force, float multiplier) override;

    // m_aimPoses from `fromPosition` with launch velocity `toPosition`, under the physics gravity.
    void FillAimPoses(Engine::Vector3 fromPosition, Engine::Vector3 toPosition);
    // m_maxPoints inactive dots under the aim; does nothing once they exist or without a template.
    void InitializePoints();
    void HidePoints();
    // m_maxPoints x force rounded half to even, 0 at least (Show places no more than the dots there are).
    int PointCount(float force) const;

    const std::vector<Engine::Vector3>& AimPoses() const { return m_aimPoses; }
    const std::vector<Engine::Ref<Engine::GameObject>>& Points() const { return m_points; }

    std::shared_ptr<Engine::PrefabAsset> m_pointTemplate;
    int m_maxPoints = 20;
    int m_maxAimLength = 40;
    float m_distanceBetweenPoints = 0.3f;  // world units of path length
    float m_timeStep = 0.1f;               // seconds between samples

protected:
    void Awake() override;

private:
    std::vector<Engine::Ref<Engine::GameObject>> m_points;
    std::vector<Engine::Vector3> m_aimPoses;
    Engine::DiContainer* m_container = nullptr;
    bool m_pointsMade = false;
};

}  // namespace Game
