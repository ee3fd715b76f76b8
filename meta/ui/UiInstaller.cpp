/*
 * Binds one shared UIManager, created from a prefab, into the container.
 */
#include "meta/ui/UiInstaller.h"

#include <stdexcept>

#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"
#include "meta/ui/UIManager.h"

namespace Zarvo::Meta::Core {

void UiInstaller::Reflect(Engine::TypeBuilder<UiInstaller>& builder) {
    builder.Field("_uiManagerTemplate", &UiInstaller::_uiManagerTemplate);
}

void UiInstaller::InstallBindings(Engine::DiContainer& container) {
    // Checked before binding, so a forgotten template fails here with the object's path in the
    // message.
    if (_uiManagerTemplate.empty()) {
        throw std::invalid_argument("UiInstaller on '" + gameObject().path() + "': _uiManagerTemplate is not set");
    }
    // NonLazy has the manager created without waiting for something to ask for it.
    container.Bind<UIManager>().FromNewPrefab(_uiManagerTemplate).AsSingle().NonLazy();
}

}  // namespace Zarvo::Meta::Core

ENGINE_COMPONENT(Zarvo::Meta::Core::UiInstaller)
