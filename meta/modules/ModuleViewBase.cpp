/*
 * Ties a view to its module by two routes, injection or an earlier call to GetBaseModule, both
 * ending in the virtual ResolveModule.
 */
#include "meta/modules/ModuleViewBase.h"

#include "engine/reflect/TypeBuilder.h"
#include "meta/modules/Module.h"
#include "meta/modules/PartLookup.h"

namespace Zarvo::Meta::Core {

void ModuleViewBase::Reflect(Engine::TypeBuilder<ModuleViewBase>& builder) { builder.Base<BaseModule>(); }

Module* ModuleViewBase::GetBaseModule() const {
    // Testing the flag and not the reference means a module that has gone reads as null and is not
    // looked up again.
    if (!m_moduleResolved && Container()) {
        m_baseModule = &ResolveModule(*Container());
        m_moduleResolved = true;
    }
    return m_baseModule.Get();
}

void ModuleViewBase::InjectFields(Engine::DiContainer& container) {
    BaseModule::InjectFields(container);
    m_baseModule = &ResolveModule(container);
    m_moduleResolved = true;
}

Module& ModuleViewBase::ResolveModule(Engine::DiContainer& container) const {
    return ResolvePartAs<Zarvo::Meta::Core::Module, Zarvo::Meta::Core::Module>(container, *this);
}

}  // namespace Zarvo::Meta::Core

ENGINE_COMPONENT(Zarvo::Meta::Core::ModuleViewBase)
