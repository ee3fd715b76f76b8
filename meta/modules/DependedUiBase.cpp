#include "meta/modules/DependedUiBase.h"

#include "engine/reflect/TypeBuilder.h"

namespace Zarvo::Meta::Core {

void DependedUiBase::Reflect(Engine::TypeBuilder<DependedUiBase>& builder) { builder.Base<BaseModule>(); }

}  // namespace Zarvo::Meta::Core

ENGINE_COMPONENT(Zarvo::Meta::Core::DependedUiBase)
