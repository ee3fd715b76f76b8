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

// Keeps an element of an overlay canvas over the place a point of the 3D scene shows through the main
// camera, so UI that points at something in the scene (the tap hint over a world button) finds it on
// any screen shape. Follows after every frame's updates; a point behind the camera leaves the element
// where it was.
class WorldAnchoredMarker : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<WorldAnchoredMarker>& builder);

    // Moves the element now. Without a target or a main camera it stays put.
    void Refresh();

    Engine::Ref<Engine::Transform> m_target;
    Engine::Vector3 m_offset{0.0f};  // in the target's local space

protected:
    void OnEnable() override { Refresh(); }
    void LateUpdate() override { Refresh(); }
};

}  // namespace Game
