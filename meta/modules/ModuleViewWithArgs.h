#pragma once

#include <concepts>
#include <memory>

#include "meta/modules/ModuleView.h"
#include "meta/modules/ModuleWithArgs.h"

namespace Zarvo::Meta::Core {

// A view of a module shown with arguments of kind TShowArgs.
template <class TModule, class TShowArgs>
    requires std::derived_from<TModule, ModuleWithArgs<TShowArgs>>
class ModuleViewWithArgs : public ModuleView<TModule> {
public:
    // The module's arguments: none while the module is hidden.
    std::shared_ptr<TShowArgs> Args() const {
        TModule* module = this->Module();
        return module ? module->Args() : nullptr;
    }
};

}  // namespace Zarvo::Meta::Core
