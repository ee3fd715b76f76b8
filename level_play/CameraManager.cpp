/*
 * Moves one game camera between views, either at once or as a tweened glide. Inject settles which
 * camera is used, and Initialize publishes the manager in the container. Both MoveCamera overloads
 * reduce their view to a position and Euler angles and meet in MoveTo, which ends the running
 * glide before acting. Set is a separate path that starts no tween and takes one step per call.
 */
#include "level_play/CameraManager.h"

#include <stdexcept>
#include <string>

#include "engine/runtime/TweenFacade.h"
#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "level_play/CameraData.h"

namespace Game {

void CameraManager::Reflect(Engine::TypeBuilder<CameraManager>& builder) {
    // The ease is authored by name ("InOutSine"), as the tween library spells it.
    builder.Base<BaseManager>()
        .Property(
            "m_easeType", [](const CameraManager& m) { return std::string(Engine::EaseName(m.m_easeType)); },
            [](CameraManager& m, const std::string& name) {
                const std::optional<Engine::Ease> ease = Engine::EaseFromName(name);
                // Thrown before the assignment, so an unknown name leaves the current ease in
                // place.
                if (!ease) throw std::invalid_argument("unknown ease '" + name + "'");
                m.m_easeType = *ease;
            })
        .Field("m_movingTime", &CameraManager::m_movingTime)
        .Field("m_camera", &CameraManager::m_camera);
}

void CameraManager::Inject(Engine::DiContainer& container) {
    // A camera that is already set wins over the container's binding, which in turn wins over the
    // world's main camera.
    if (m_camera) return;
    if (std::shared_ptr<Engine::Camera> bound = container.TryResolve<Engine::Camera>()) {
        m_camera = bound.get();
    } else {
        m_camera = Engine::Camera::main(gameObject().world());
    }
}

void CameraManager::Initialize(Engine::DiContainer& container) {
    container.BindInterfacesAndSelfTo<CameraManager, ICameraManager>().FromInstance(*this);
}

Engine::Camera* CameraManager::Camera() const { return m_camera.Get(); }

Engine::Camera& CameraManager::RequireCamera() const {
    Engine::Camera* camera = m_camera.Get();
    if (!camera) {
        throw std::logic_error("CameraManager '" + gameObject().name() +
                               "': no game camera (bind an Engine::Camera in the scene or tag one MainCamera)");
    }
    return *camera;
}

void CameraManager::MoveCamera(const CameraData& cameraData, std::function<void()> onComplete) {
    MoveTo(cameraData.TargetPosition(), cameraData.TargetEulerAngle(), cameraData.IsMoveForce(), std::move(onComplete));
}

void CameraManager::MoveCamera(Engine::Transform& transformTarget, bool isMoveForce, std::function<void()> onComplete) {
    // The target's pose is read once here, so a target that moves later is not followed.
    MoveTo(transformTarget.position(), transformTarget.eulerAngles(), isMoveForce, std::move(onComplete));
}

void CameraManager::MoveTo(const Engine::Vector3& position, const Engine::Vector3& eulerAngles, bool isMoveForce,
                           std::function<void()> onComplete) {
    // Fetched first, so a missing camera throws before the running glide is stopped.
    Engine::Transform& camera = RequireCamera().transform();
    // Needed for a jump too: a glide left running would pull the camera off the new view on its
    // next tick.
    Engine::TweenFacade::Kill(this);
    if (isMoveForce) {
        camera.SetPosition(position);
        camera.SetEulerAngles(eulerAngles);
        if (onComplete) onComplete();
        return;
    }
    Engine::Sequence glide = Engine::TweenFacade::Sequence();
    // Join starts the rotation together with the move, so both end after m_movingTime. SetTarget
    // carries the tag that Kill(this) looks for.
    glide.Append(Engine::Tweens::Move(camera, position, m_movingTime).SetEase(m_easeType))
        .Join(Engine::Tweens::Rotate(camera, eulerAngles, m_movingTime).SetEase(m_easeType))
        .SetTarget(this);
    if (onComplete) glide.OnComplete(std::move(onComplete));
}

void CameraManager::Set(const Engine::Vector3& rotation, const Engine::Vector3& position, float speed) {
    Engine::Transform& camera = RequireCamera().transform();
    const Engine::Vector3 euler = camera.eulerAngles();
    const Engine::Vector3 current = camera.position();
    // With speed 0.05, an angle of 0 heading for 90 becomes 4.5, then 8.775: the steps shrink as
    // the target nears.
    camera.SetEulerAngles(euler + (rotation - euler) * speed);
    camera.SetPosition(current + (position - current) * speed);
}

}  // namespace Game

ENGINE_COMPONENT(Game::CameraManager)
