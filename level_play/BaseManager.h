#pragma once

#include "engine/scene/Component.h"

namespace Engine {
class DiContainer;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Game {

// A long-lived scene service. The scene's Loader creates it and then hands it the scene container, in
// which the manager registers itself so that sub-levels and tools created later receive it by
// injection. C++ cannot list a class's interfaces for us, so each manager names its own.
class BaseManager : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<BaseManager>& builder);

    // Binds this instance in `container` as the single instance of its own type and of every
    // interface it serves.
    virtual void Initialize(Engine::DiContainer& container) = 0;
};

}  // namespace Game
