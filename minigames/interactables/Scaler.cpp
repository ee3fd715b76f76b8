/*
 * Starts scale punches by two routes that meet in StartPunch. PunchScale, called directly or after
 * a delay, asks for the completion event, while the timer in Update starts punches that end
 * silently.
 */
#include "minigames/interactables/Scaler.h"

#include "engine/runtime/TweenFacade.h"
#include "engine/runtime/Time.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"

namespace Game {

void Scaler::Reflect(Engine::TypeBuilder<Scaler>& builder) {
    builder.Field("m_enableAutoPunchScale", &Scaler::m_enableAutoPunchScale)
        .Field("m_cooldown", &Scaler::m_cooldown)
        .Field("m_currentTimer", &Scaler::m_currentTimer)
        .Field("m_punchVector", &Scaler::m_punchVector)
        .Field("m_duration", &Scaler::m_duration)
        .Field("m_vibration", &Scaler::m_vibration)
        .Field("m_elasticity", &Scaler::m_elasticity)
        .Field("m_completedEvent", &Scaler::m_completedEvent)
        .Method("PunchScale", &Scaler::PunchScale)
        .Method("PunchScaleWithDelay", &Scaler::PunchScaleWithDelay)
        .Method("SetAutoPunchScale", &Scaler::SetAutoPunchScale);
}

void Scaler::Update() {
    if (!m_enableAutoPunchScale) return;
    // Only this timer paces the automatic punches; a requested punch neither resets it nor waits
    // for it.
    m_currentTimer += Engine::Time::deltaTime();
    // The punch's own length is added, so the cooldown is the rest between punches. With a
    // cooldown of 5 and a duration of 0.5 they start about 5.5 seconds apart, but a timer that
    // begins at 5 brings the first after about 0.5.
    if (m_currentTimer >= m_cooldown + m_duration) {
        StartPunch(false);
        m_currentTimer = 0.0f;
    }
}

void Scaler::PunchScale() { StartPunch(true); }

void Scaler::PunchScaleWithDelay(float delay) {
    Engine::TweenFacade::Delay(delay, [this] { PunchScale(); }).SetTarget(transform());
}

void Scaler::StartPunch(bool reportEnd) {
    Engine::Tween punch =
        Engine::Tweens::PunchScale(transform(), m_punchVector, m_duration, m_vibration, m_elasticity);
    if (reportEnd) {
        punch.OnComplete([this] {
            if (!m_completedEvent.empty()) m_completedEvent.Invoke();
        });
    }
}

}  // namespace Game

ENGINE_COMPONENT(Game::Scaler)
