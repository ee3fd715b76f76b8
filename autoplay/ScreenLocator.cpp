/*
 * Converts world boxes, colliders and UI elements into screen pixels that a pointer can aim at.
 * RectOf projects a box and clips it to ScreenRect, and TapPointOf searches inside that rectangle
 * with raycasts until one hits the wanted collider. An empty optional means there is nothing to
 * aim at, and callers must test for it.
 */
#include "autoplay/ScreenLocator.h"

#include <algorithm>
#include <array>

#include "engine/physics/Collider.h"
#include "engine/runtime/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/runtime/Screen.h"

namespace Game {

std::optional<Engine::Vector2> ScreenLocator::CentreOf(const Engine::GameObject& uiElement) {
    const auto* rect = uiElement.GetComponent<Engine::RectTransform>();
    if (!rect) return std::nullopt;
    const auto corners = rect->GetWorldCorners();
    // Corners 0 and 2 are used as opposite corners, so their midpoint is the centre even when the
    // element is rotated.
    const Engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    const Engine::Canvas* canvas = uiElement.GetComponentInParent<Engine::Canvas>(true);
    return canvas ? canvas->ScreenPoint(centre) : Engine::Vector2(centre.x, centre.y);
}

std::optional<Engine::Rect> ScreenLocator::RectOf(const Engine::Bounds& world, const Engine::Camera& camera) {
    const Engine::Vector3 lo = world.min();
    const Engine::Vector3 hi = world.max();
    bool any = false;
    Engine::Vector2 min(0.0f), max(0.0f);
    for (int corner = 0; corner < 8; ++corner) {
        // Each bit of the index picks the low or high side of one axis: corner 5 is binary 101,
        // which gives hi.x, lo.y, hi.z.
        const Engine::Vector3 p((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z);
        const Engine::Vector3 s = camera.WorldToScreenPoint(p);
        // A point behind the camera has no usable screen position, so a box that straddles the
        // camera is measured by its front corners alone.
        if (s.z <= 0.0f) continue;  // behind the camera
        const Engine::Vector2 onScreen(s.x, s.y);
        min = any ? glm::min(min, onScreen) : onScreen;
        max = any ? glm::max(max, onScreen) : onScreen;
        any = true;
    }
    if (!any) return std::nullopt;
    const Engine::Rect screen = ScreenRect();
    min = glm::max(min, screen.min());
    max = glm::min(max, Engine::Vector2(screen.xMax(), screen.yMax()));
    // Clipping a box that lies off screen turns it inside out: on a screen 1080 wide, a box from
    // 1200 to 1300 keeps min.x = 1200 but gets max.x = 1080. A box without width or height on
    // screen is dropped too.
    if (max.x <= min.x || max.y <= min.y) return std::nullopt;
    return Engine::Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

std::optional<Engine::Vector2> ScreenLocator::TapPointOf(const Engine::Collider& collider, const Engine::Camera& camera) {
    const std::optional<Engine::Rect> box = RectOf(collider.bounds(), camera);
    if (!box) return std::nullopt;
    auto reaches = [&](Engine::Vector2 at) {
        Engine::RaycastHit hit;
        return Engine::Physics::Raycast(camera.ScreenPointToRay(at), hit) && hit.collider == &collider;
    };
    if (reaches(box->center())) return box->center();
    // A box is wider than the shape inside it (a sphere, a slanted plate): look further out.
    constexpr int kGrid = 5;
    for (int row = 0; row < kGrid; ++row) {
        for (int column = 0; column < kGrid; ++column) {
            // Samples the middle of each cell, at 10, 30, 50, 70 and 90 percent of the box. With x
            // = 100 and width 200 the columns are 120, 160, 200, 240 and 280.
            const Engine::Vector2 at(box->x + box->width * (column + 0.5f) / kGrid, box->y + box->height * (row + 0.5f) / kGrid);
            if (reaches(at)) return at;
        }
    }
    return std::nullopt;
}

std::optional<Engine::Vector2> ScreenLocator::TapPointOf(const Engine::GameObject& object, const Engine::Camera& camera) {
    const Engine::Collider* collider = object.GetComponent<Engine::Collider>();
    return collider ? TapPointOf(*collider, camera) : std::nullopt;
}

Engine::Rect ScreenLocator::ScreenRect() {
    return Engine::Rect(0.0f, 0.0f, static_cast<float>(Engine::Screen::width()), static_cast<float>(Engine::Screen::height()));
}

Engine::Vector2 ScreenLocator::ClampToScreen(Engine::Vector2 point, float margin) {
    const Engine::Rect screen = ScreenRect();
    // std::clamp needs its low bound to be no greater than its high one. On a screen of width 0
    // with margin 1, this gives 1 instead of -1.
    const float right = std::max(margin, screen.xMax() - margin);
    const float top = std::max(margin, screen.yMax() - margin);
    return Engine::Vector2(std::clamp(point.x, margin, right), std::clamp(point.y, margin, top));
}

}  // namespace Game
