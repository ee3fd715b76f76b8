/*
 * Counts down from Initialize and then reports a win through the level result hub, which the
 * current flow state listens to. Update does nothing unless Initialize has armed the countdown,
 * and DeInitialize disarms it, so a sub-level taken down early reports nothing.
 */
#include "game_flow/PlaceholderSubLevel.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "game_flow/DataModel.h"
#include "game_flow/ILevelResult.h"

namespace Game {

void PlaceholderSubLevel::Reflect(Engine::TypeBuilder<PlaceholderSubLevel>& builder) {
    builder.Base<LevelInfo<>>().Field("m_completeAfter", &PlaceholderSubLevel::m_completeAfter);
}

void PlaceholderSubLevel::Inject(Engine::DiContainer& container) {
    m_levelResult = container.Resolve<ILevelResult>();
    m_data = container.Resolve<Zarvo::Meta::GameCore::DataModel>();
}

void PlaceholderSubLevel::Initialize(std::shared_ptr<LevelConfig> config) {
    LevelInfo<>::Initialize(std::move(config));
    const Zarvo::Meta::GameCore::Data& progress = m_data->Data();
    // The stored sub-level counts from 0 and is logged from 1, so a stored 2 reads as sub-level 3.
    // The level number is logged as stored.
    Engine::Log::Info("Level " + std::to_string(progress.CurrentLevelNumber) + ", sub-level " +
                      std::to_string(progress.CurrentSubLevel.Value() + 1) + ": " + gameObject().name());
    m_timeLeft = m_completeAfter;
    // A separate flag is needed because a time left of 0 or less means the win is due, not that
    // the countdown is off.
    m_running = m_completeAfter > 0.0f;
}

void PlaceholderSubLevel::DeInitialize() {
    m_running = false;
    LevelInfo<>::DeInitialize();
}

void PlaceholderSubLevel::Update() {
    if (!m_running) return;
    m_timeLeft -= Engine::Time::deltaTime();
    if (m_timeLeft > 0.0f) return;
    // Once: the flow leaves the sub-level on the win, and a second report would win the next one.
    m_running = false;
    m_levelResult->OnLevelComplete();
}

}  // namespace Game

ENGINE_COMPONENT(Game::PlaceholderSubLevel)
