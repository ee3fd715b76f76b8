#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Game {

// A preview of where a throw will go. The base only shows and hides the aim's object.
class BaseAim : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<BaseAim>& builder);

    // Deactivates the aim's object.
    virtual void Hide();
    // A throw from `from` with the launch velocity direction x force x multiplier; activates the object.
    virtual void Show(Engine::Vector3 from, Engine::Vector3 direction, float force, float multiplier);
};

}  // namespace Game
