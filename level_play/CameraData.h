#pragma once

#include "engine/core/Math.h"
#include "engine/reflect/ScriptableAsset.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Game {

// An authored camera view: where the camera stands and where it looks.
class CameraData : public Engine::ScriptableAsset {
public:
    static void Reflect(Engine::TypeBuilder<CameraData>& builder);

    const Engine::Vector3& TargetPosition() const { return m_targetPosition; }
    // Degrees.
    const Engine::Vector3& TargetEulerAngle() const { return m_targetEulerAngle; }
    // Jump to the view instead of gliding.
    bool IsMoveForce() const { return m_isMoveForce; }

    Engine::Vector3 m_targetPosition{0.0f};    // world units
    Engine::Vector3 m_targetEulerAngle{0.0f};  // degrees
    bool m_isMoveForce = false;
};

}  // namespace Game
