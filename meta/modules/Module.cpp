#include "meta/modules/Module.h"

#include <memory>

#include "engine/di/GameObjectContext.h"
#include "engine/di/SceneContext.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/camera/Camera.h"
#include "engine/scene/GameObject.h"

namespace Zarvo::Meta::Core {

void Module::Reflect(Engine::TypeBuilder<Module>& builder) {
    builder.Base<BaseModule>().Field("_camera", &Module::_camera).Field("_environment", &Module::_environment);
}

void Module::SetCamera(Engine::Camera* camera) { _camera = camera; }

void Module::SetEnvironment(Engine::GameObject* environment) { _environment = environment; }

void Module::InjectFields(Engine::DiContainer& container) {
    BaseModule::InjectFields(container);
    // An object context is the nearer one: a template may be instantiated inside a scene's context.
    if (std::shared_ptr<Engine::GameObjectContext> objectContext = container.TryResolve<Engine::GameObjectContext>()) {
        m_context = objectContext.get();
    } else if (std::shared_ptr<Engine::SceneContext> sceneContext = container.TryResolve<Engine::SceneContext>()) {
        m_context = sceneContext.get();
    } else {
        m_context.Reset();
    }
}

// Hidden at start, so this normally switches the camera and environment off.
void Module::OnInit() { SetState(IsShowed().Value()); }

void Module::OnShow() { SetState(true); }

void Module::OnHide() { SetState(false); }

void Module::SetState(bool state) {
    if (Engine::Camera* camera = _camera.Get()) camera->SetEnabled(state);
    if (Engine::GameObject* environment = _environment.Get()) environment->SetActive(state);
}

}  // namespace Zarvo::Meta::Core

ENGINE_COMPONENT(Zarvo::Meta::Core::Module)
