#pragma once

#include "engine/core/Bounds.h"

namespace Engine {
class GameObject;
}

namespace Zarvo::Meta::Core {

class ObjectTools {
public:
    ObjectTools() = delete;

    // The world-space box around the mesh renderers on the object and below it, on active objects
    // only. Renderers without a mesh, or whose box has no size, add nothing; with none left the box
    // has zero size at the origin. The returned size is never negative.
    static Engine::Bounds GetObjectBounds(const Engine::GameObject& obj);
};

}  // namespace Zarvo::Meta::Core
