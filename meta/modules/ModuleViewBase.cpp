#include "meta/modules/ModuleViewBase.h"

#include "engine/reflect/TypeBuilder.h"

namespace Zarvo::Meta::Core {

void ModuleViewBase::Reflect(Engine::TypeBuilder<ModuleViewBase>& builder) { builder.Base<BaseModule>(); }

}  // namespace Zarvo::Meta::Core

ENGINE_COMPONENT(Zarvo::Meta::Core::ModuleViewBase)
