#pragma once

#include "engine/core/Math.h"
#include "engine/reflect/EditorEvent.h"
#include "engine/scene/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Game {

// Punches its object's scale on request, or by itself every cooldown.
class Scaler : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<Scaler>& builder);

    // A punch that reports its end through m_completedEvent.
    void PunchScale();
    void PunchScaleWithDelay(float delay);
    // Keeps the accumulated time, so switching on again does not restart the countdown.
    void SetAutoPunchScale(bool isActive) { m_enableAutoPunchScale = isActive; }

    bool m_enableAutoPunchScale = false;
    float m_cooldown = 5.0f;
    float m_currentTimer = 5.0f;
    Engine::Vector3 m_punchVector{0.0f};
    float m_duration = 0.5f;
    int m_vibration = 3;
    float m_elasticity = 1.0f;
    Engine::EditorEvent m_completedEvent;

protected:
    void Update() override;

private:
    void StartPunch(bool reportEnd);
};

}  // namespace Game
