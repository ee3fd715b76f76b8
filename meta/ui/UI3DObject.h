#pragma once

#include "engine/core/Bounds.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/scene/Component.h"

namespace Engine {
class GameObject;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Zarvo::Meta::Core {

// Shows a 3D model inside a UI element: the model is turned by m_EulerAngles, scaled uniformly to fit
// the border box (in the element's local space) and centred on it. The element holds at most one model;
// every setup removes the previous one first.
class UI3DObject : public Engine::Component {
public:
    // The authored form of the border box.
    struct BorderBox {
        static void Reflect(Engine::TypeBuilder<BorderBox>& builder);
        Engine::Vector3 center{0.0f};
        Engine::Vector3 size{1.0f};
    };

    static void Reflect(Engine::TypeBuilder<UI3DObject>& builder);

    // Places a model built from `objectTemplate`: a copy when `instantiateNew`, otherwise the object itself,
    // moved under the element. Returns the model's root, or null when the model has no active renderer with
    // a mesh (it is destroyed). Without a template nothing is placed and the previous root is returned.
    Engine::Transform* Setup(Engine::GameObject* objectTemplate, bool instantiateNew);
    // Removes every child of the element.
    void ClearModel();
    Engine::Transform* GetTargetTransform() const { return m_TargetTransform.Get(); }

    const Engine::Bounds& BorderBounds() const { return m_BorderBounds; }
    void SetBorderBounds(const Engine::Bounds& bounds) { m_BorderBounds = bounds; }
    const Engine::Bounds& NewObjectBounds() const { return m_NewObjectBounds; }
    const Engine::Vector3& LastEulerAngles() const { return m_LastEulerAngles; }

    Engine::Vector3 m_EulerAngles{0.0f};

protected:
    void Awake() override;

private:
    Engine::Transform& Element();

    Engine::Bounds m_BorderBounds{Engine::Vector3(0.0f), Engine::Vector3(1.0f)};
    Engine::Vector3 m_LastEulerAngles{0.0f};
    Engine::Bounds m_NewObjectBounds;
    Engine::Ref<Engine::Transform> m_TargetTransform;
    Engine::Ref<Engine::Transform> m_CachedTransform;
};

}  // namespace Zarvo::Meta::Core
