#pragma once

#include <optional>

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"
#include "engine/core/Rect.h"

namespace Engine {
class Camera;
class Collider;
class GameObject;
}  // namespace Engine

namespace Game {

// Where things show on screen, in pixels from the bottom-left, as a tester would point at them.
class ScreenLocator {
public:
    // The centre of a UI element: an overlay canvas lays out in screen pixels already; a canvas drawn by
    // a camera is seen through that camera. Nullopt for an object that is not a UI element.
    static std::optional<Engine::Vector2> CentreOf(const Engine::GameObject& uiElement);

    // The screen rectangle around a world box seen through `camera`, clipped to the screen; nullopt
    // when no part of it is in front of the camera and on screen.
    static std::optional<Engine::Rect> RectOf(const Engine::Bounds& world, const Engine::Camera& camera);

    // A point on screen where a tap reaches `collider` first: a ray from `camera` through it hits that
    // collider before anything else. The middle of its on-screen box when that works, else the first
    // point of a grid over the box that does; nullopt when it is hidden or off screen.
    static std::optional<Engine::Vector2> TapPointOf(const Engine::Collider& collider, const Engine::Camera& camera);
    // The same for the collider on `object`; nullopt when it has none.
    static std::optional<Engine::Vector2> TapPointOf(const Engine::GameObject& object, const Engine::Camera& camera);

    // The screen, as a rectangle.
    static Engine::Rect ScreenRect();
    // `point` moved inside the screen, `margin` pixels from its edges.
    static Engine::Vector2 ClampToScreen(Engine::Vector2 point, float margin = 1.0f);
};

}  // namespace Game
