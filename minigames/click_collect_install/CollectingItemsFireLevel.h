#pragma once

#include "engine/core/Ref.h"
#include "minigames/click_collect_install/CollectingItemsLevel.h"

namespace Engine {
class ParticleSystem;
}

namespace Game {

// Collecting into a fire: the fire lights with the first collection and burns higher with each one
// (faster, bigger and more particles), with a burst of sparks every time.
class CollectingItemsFireLevel : public CollectingItemsLevel {
public:
    static void Reflect(Engine::TypeBuilder<CollectingItemsFireLevel>& builder);

    void CheckFinishLevel() override;

    Engine::Ref<Engine::ParticleSystem> m_particleFire;
    Engine::Ref<Engine::ParticleSystem> m_particleBurst;
    float m_startSpeed = 0.1f;  // added to the fire's start speed per collection
    float m_startSize = 0.05f;  // added to the fire's start size per collection
    int m_RateOverTime = 2;     // particles per second added per collection
};

}  // namespace Game
