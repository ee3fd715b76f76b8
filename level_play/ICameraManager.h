#pragma once

#include <functional>

#include "engine/core/Math.h"

namespace Engine {
class Camera;
class Transform;
}  // namespace Engine

namespace Game {

class CameraData;

// The one game camera and its moves between views.
class ICameraManager {
public:
    virtual ~ICameraManager() = default;

    // The game camera; null only while none is set up.
    virtual Engine::Camera* Camera() const = 0;
    // Glides to the view, or jumps when the view says so. A new move cancels the one still running,
    // whose onComplete then never runs. onComplete (may be empty) runs on arrival, before this returns
    // for a jump.
    virtual void MoveCamera(const CameraData& cameraData, std::function<void()> onComplete) = 0;
    // The same towards the target's current world position and rotation.
    virtual void MoveCamera(Engine::Transform& transformTarget, bool isMoveForce, std::function<void()> onComplete) = 0;
    // One smoothing step towards a view, covering `speed` of the remaining way (per call, so per frame
    // when called every frame). Euler angles are blended as plain numbers.
    virtual void Set(const Engine::Vector3& rotation, const Engine::Vector3& position, float speed) = 0;
};

}  // namespace Game
