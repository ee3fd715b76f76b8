#pragma once

#include <concepts>
#include <memory>

#include "meta/modules/ModuleWithArgs.h"
#include "meta/modules/ViewUi.h"

namespace Zarvo::Meta::Core {

// A view's UI part whose module is shown with arguments of kind TShowArgs.
template <class TView, class TModule, class TShowArgs>
    requires std::derived_from<TModule, ModuleWithArgs<TShowArgs>>
class ViewUiWithArgs : public ViewUi<TView, TModule> {
public:
    // The module's arguments: none while the module is hidden.
    std::shared_ptr<TShowArgs> Args() const {
        TModule* module = this->Module();
        return module ? module->Args() : nullptr;
    }
};

}  // namespace Zarvo::Meta::Core
