#include "minigames/click_collect_install/CollectingItemsFireLevel.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/render/ParticleSystem.h"

namespace Game {

void CollectingItemsFireLevel::Reflect(Engine::TypeBuilder<CollectingItemsFireLevel>& builder) {
    builder.Base<CollectingItemsLevel>()
        .Field("m_particleFire", &CollectingItemsFireLevel::m_particleFire)
        .Field("m_particleBurst", &CollectingItemsFireLevel::m_particleBurst)
        .Field("m_startSpeed", &CollectingItemsFireLevel::m_startSpeed)
        .Field("m_startSize", &CollectingItemsFireLevel::m_startSize)
        .Field("m_RateOverTime", &CollectingItemsFireLevel::m_RateOverTime);
}

void CollectingItemsFireLevel::CheckFinishLevel() {
    CollectingItemsLevel::CheckFinishLevel();
    if (Engine::ParticleSystem* burst = m_particleBurst.Get()) burst->Play();
    Engine::ParticleSystem* fire = m_particleFire.Get();
    if (!fire) return;
    if (!fire->isPlaying()) fire->Play();
    // Both ends of an authored range move up together, so a flickering fire keeps its spread; a single
    // value (both ends equal) simply grows by the increment.
    Engine::FloatRange speed = fire->startSpeed();
    speed.min += m_startSpeed;
    speed.max += m_startSpeed;
    fire->SetStartSpeed(speed);
    Engine::FloatRange size = fire->startSize();
    size.min += m_startSize;
    size.max += m_startSize;
    fire->SetStartSize(size);
    fire->SetRateOverTime(fire->rateOverTime() + static_cast<float>(m_RateOverTime));
}

}  // namespace Game

ENGINE_COMPONENT(Game::CollectingItemsFireLevel)
