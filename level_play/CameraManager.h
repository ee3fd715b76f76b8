#pragma once

#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/tween/Ease.h"
#include "level_play/BaseManager.h"
#include "level_play/ICameraManager.h"

namespace Game {

// Owns the game camera's glides. Every tween it starts is tagged with the manager, so a new glide
// stops the running one where it is. The camera comes from the container (a binding of
// Engine::Camera) or, when the scene binds none, is the main camera.
class CameraManager : public BaseManager, public ICameraManager, public Engine::IInjectable {
public:
    static void Reflect(Engine::TypeBuilder<CameraManager>& builder);

    void Inject(Engine::DiContainer& container) override;
    void Initialize(Engine::DiContainer& container) override;

    Engine::Camera* Camera() const override;
    void MoveCamera(const CameraData& cameraData, std::function<void()> onComplete) override;
    void MoveCamera(Engine::Transform& transformTarget, bool isMoveForce, std::function<void()> onComplete) override;
    void Set(const Engine::Vector3& rotation, const Engine::Vector3& position, float speed) override;

    Engine::Ease m_easeType = Engine::Ease::InOutSine;
    float m_movingTime = 1.0f;  // seconds, every glide
    Engine::Ref<Engine::Camera> m_camera;

private:
    void MoveTo(const Engine::Vector3& position, const Engine::Vector3& eulerAngles, bool isMoveForce,
                std::function<void()> onComplete);
    // Throws std::logic_error when there is no camera to move.
    Engine::Camera& RequireCamera() const;
};

}  // namespace Game
