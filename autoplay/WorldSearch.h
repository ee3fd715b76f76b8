#pragma once

#include <cstddef>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/World.h"

namespace Game {

// The first component of type T on any object of the loaded scenes, inactive ones included.
template <class T>
T* FindInWorld(const Engine::World& world) {
    for (std::size_t i = 0; i < world.sceneCount(); ++i) {
        const Engine::Scene& scene = world.sceneAt(i);
        for (std::size_t r = 0; r < scene.rootCount(); ++r) {
            if (T* found = scene.root(r).GetComponentInChildren<T>(true)) return found;
        }
    }
    return nullptr;
}

}  // namespace Game
