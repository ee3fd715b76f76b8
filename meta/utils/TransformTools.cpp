/*
 * Empties a transform of its children and works out the scale that fits one box into another. How
 * children are destroyed depends on whether their world is the one the current application runs;
 * the scale uses box sizes only, not positions.
 */
#include "meta/utils/TransformTools.h"

#include <cmath>

#include "engine/runtime/Application.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace Zarvo::Meta::Core {

namespace {

bool IsRunningGame(const Engine::GameObject& obj) {
    Engine::Application* application = Engine::Application::TryCurrent();
    return application && &application->world() == &obj.world();
}

}  // namespace

void TransformTools::RemoveAllChildren(Engine::Transform& transform) {
    Engine::GameObject& owner = transform.gameObject();
    const bool running = IsRunningGame(owner);
    // Counting down keeps the lower indexes valid when DestroyImmediate takes a child out of the
    // list; counting up would skip children.
    for (std::size_t i = owner.childCount(); i-- > 0;) {
        Engine::GameObject& child = owner.child(i);
        if (running) {
            child.SetActive(false);
            Engine::Destroy(child);
        } else {
            Engine::DestroyImmediate(child);
        }
    }
}

float TransformTools::Calculate3DObjectScale(const Engine::Bounds& gObjectBounds, const Engine::Bounds& borderBounds) {
    const Engine::Vector3 object = gObjectBounds.size();
    const Engine::Vector3 border = borderBounds.size();
    const float rx = std::fabs(border.x / object.x);
    const float ry = std::fabs(border.y / object.y);
    const float rz = std::fabs(border.z / object.z);
    // Border (2, 3, 4) over object (1, 1, 4) gives ratios 2, 3 and 1, so the scale is 1.
    float scale = rx;
    if (ry < scale) scale = ry;
    if (rz < scale) scale = rz;
    return scale;
}

}  // namespace Zarvo::Meta::Core
