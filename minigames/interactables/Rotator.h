#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Game {

// Spins its object a fixed step per frame until told to reset; the reset turns it back to its starting
// rotation and stops it for good.
class Rotator : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<Rotator>& builder);

    void ResetRotation();
    bool Enable() const { return m_isEnable; }
    bool IsRotating() const { return m_isRotating; }

    bool m_isEnable = true;
    Engine::Vector3 m_moveVector{0.0f};  // degrees per frame around the local axes
    float m_timeResetRotation = 0.5f;

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Ref<Engine::Transform> m_transform;
    Engine::Vector3 m_startRotation{0.0f};
    bool m_isRotating = false;
};

}  // namespace Game
