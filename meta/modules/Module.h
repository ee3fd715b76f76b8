#pragma once

#include <optional>
#include <string>
#include <typeinfo>

#include "engine/core/Ref.h"
#include "meta/modules/BaseModule.h"

namespace Engine {
class Camera;
class GameObject;
}  // namespace Engine

namespace Zarvo::Meta::Core {

// The logic part of a module, addressed by its TypeName. Its optional camera is enabled and its
// optional environment object active exactly while it is shown.
class Module : public BaseModule {
public:
    static void Reflect(Engine::TypeBuilder<Module>& builder);

    // The context that owns the module: its GameObjectContext for a module template, else the
    // SceneContext of its scene. Null before injection or when the context is gone.
    Engine::Component* Context() const { return m_context.Get(); }
    Engine::Camera* Camera() const { return _camera.Get(); }
    Engine::GameObject* Environment() const { return _environment.Get(); }
    void SetCamera(Engine::Camera* camera);
    void SetEnvironment(Engine::GameObject* environment);

    const std::type_info& BaseClass() const override { return typeid(Module); }

protected:
    void InjectFields(Engine::DiContainer& container) override;
    void OnInit() override;
    void OnShow() override;
    void OnHide() override;
    void OnBindingInherited(const Binding& /*binding*/) override {}
    void BindBaseClass(Engine::DiContainer& container, const std::optional<std::string>& id) override {
        BindAs<Module>(container, id);
    }

    void SetState(bool state);

private:
    Engine::Ref<Engine::Camera> _camera;
    Engine::Ref<Engine::GameObject> _environment;
    Engine::Ref<Engine::Component> m_context;
};

}  // namespace Zarvo::Meta::Core
