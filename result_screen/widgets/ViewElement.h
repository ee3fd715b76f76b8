#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Engine {
class GameObject;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Zarvo::Meta::ResultScreen {

// A two-state element: one set of objects shown while it is active, another while it is not.
class ViewElement : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<ViewElement>& builder);

    // Whether the first active object is active (false without any).
    bool IsActive() const;
    void SetIsActive(bool active);

    std::vector<Engine::Ref<Engine::GameObject>> m_activeObjects;
    std::vector<Engine::Ref<Engine::GameObject>> m_inactiveObjects;
};

}  // namespace Zarvo::Meta::ResultScreen
