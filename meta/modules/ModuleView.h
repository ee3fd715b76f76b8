#pragma once

#include <concepts>

#include "meta/modules/Module.h"
#include "meta/modules/ModuleViewBase.h"
#include "meta/modules/PartLookup.h"

namespace Zarvo::Meta::Core {

// A view of a module of class TModule.
template <class TModule>
    requires std::derived_from<TModule, Module>
class ModuleView : public ModuleViewBase {
public:
    // See GetBaseModule: valid from the moment the view is bound.
    TModule* Module() const { return static_cast<TModule*>(GetBaseModule()); }

protected:
    Zarvo::Meta::Core::Module& ResolveModule(Engine::DiContainer& container) const override {
        return ResolvePartAs<TModule, Zarvo::Meta::Core::Module>(container, *this);
    }
};

}  // namespace Zarvo::Meta::Core
