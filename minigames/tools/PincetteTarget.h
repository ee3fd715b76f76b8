#pragma once

#include "engine/core/Math.h"
#include "engine/reflect/EditorEvent.h"
#include "engine/scene/Component.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Game {

// Something the tweezers pull out (a splinter, a tooth): it comes out along m_takeOutDirection (a world
// vector, length included: the tweezers end up at the grip point minus it) after m_takeOutTime seconds
// of pulling.
class PincetteTarget : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<PincetteTarget>& builder);

    // Raises m_onTakeOut.
    void OnTakeOut();

    const Engine::Vector3& TakeOutDirection() const { return m_takeOutDirection; }
    float TakeOutTime() const { return m_takeOutTime; }

    Engine::EditorEvent m_onTakeOut;
    Engine::Vector3 m_takeOutDirection{0.0f, 0.0f, -1.0f};
    float m_takeOutTime = 5.0f;  // seconds
};

}  // namespace Game
