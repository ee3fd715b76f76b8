#pragma once

#include "engine/core/Math.h"
#include "engine/reflect/ScriptableAsset.h"
#include "level_play/InputData.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Game {

// Turns a drag into a direction and a force. The drag vector points from the finger back to the press
// point (a pull down and to the left gives positive components: the throw goes opposite to the pull),
// divided by m_maxDelta and kept to length 1 at most; subclasses read it into Direction and Force.
class BaseInputLogic : public Engine::ScriptableAsset {
public:
    static void Reflect(Engine::TypeBuilder<BaseInputLogic>& builder);

    // Throws std::invalid_argument when m_maxDelta is not above 0 (the drag could not be scaled).
    void HandleInput(const InputData& inputData);

    const Engine::Vector3& Direction() const { return m_direction; }
    float Force() const { return m_force; }

    float m_maxDelta = 1000.0f;  // screen pixels of drag that make a full-strength throw

protected:
    virtual void SetDirection(const Engine::Vector3& direction) = 0;
    virtual void SetForce(const Engine::Vector3& direction) = 0;

    Engine::Vector3 m_direction{0.0f};
    float m_force = 0.0f;
};

}  // namespace Game
