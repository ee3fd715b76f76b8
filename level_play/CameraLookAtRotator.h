#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/scene/Component.h"

namespace Engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Game {

class CameraData;
class ICameraManager;
class IUpdateManager;

// Eases the camera between two views as a target tips forward: the min view while the target looks
// down no more steeply than a forward y of -0.8, the max target's pose when it looks straight down,
// blended in between. Ticks on the update manager's frame event.
class CameraLookAtRotator : public Engine::Component, public Engine::IInjectable {
public:
    static void Reflect(Engine::TypeBuilder<CameraLookAtRotator>& builder);

    void Inject(Engine::DiContainer& container) override;

    // 0 while the target looks down at most as steeply as forward y -0.8, 1 when straight down.
    static float BlendFactor(float forwardY);

    std::shared_ptr<CameraData> m_minCameraData;
    Engine::Ref<Engine::Transform> m_lookAtTarget;
    Engine::Ref<Engine::Transform> m_maxCameraTarget;
    float m_rotationSpeed = 0.05f;  // fraction of the remaining way per frame
    Engine::Ref<ICameraManager> m_cameraManager;
    Engine::Ref<IUpdateManager> m_updateManager;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void OnUpdate(float deltaTime);
};

}  // namespace Game
