#pragma once

#include "engine/scene/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Game {

// A scene object that reacts to being struck by a tool; the base shrugs it off.
class InteractEnvironmentItem : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<InteractEnvironmentItem>& builder);

    virtual void Interaction() {}
};

}  // namespace Game
