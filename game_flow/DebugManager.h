#pragma once

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Engine {
class Animator;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Game {

// Points the game scene's debug tools at the object holding the flow's state graph.
class DebugManager : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<DebugManager>& builder);

    Engine::Animator* GameManager() const { return m_gameManager.Get(); }

    Engine::Ref<Engine::Animator> m_gameManager;
};

}  // namespace Game
