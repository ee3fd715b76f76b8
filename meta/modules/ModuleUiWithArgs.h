#pragma once

#include <concepts>
#include <memory>

#include "meta/modules/ModuleUi.h"
#include "meta/modules/ModuleWithArgs.h"
#include "meta/ui/ModuleUiPanelData.h"

namespace Zarvo::Meta::Core {

// The UI part of a module shown with arguments of kind TShowArgs; its panel reads them from the module
// through ModuleWithArgsUiPanelData.
template <class TModule, class TShowArgs>
    requires std::derived_from<TModule, ModuleWithArgs<TShowArgs>>
class ModuleUiWithArgs : public ModuleUi<TModule> {
public:
    // The module's arguments: none while the module is hidden.
    std::shared_ptr<TShowArgs> Args() const {
        TModule* module = this->Module();
        return module ? module->Args() : nullptr;
    }

    std::shared_ptr<UIPanelData> CreatePanelData() override {
        return std::make_shared<ModuleWithArgsUiPanelData<TModule, TShowArgs>>(this->Module());
    }
};

}  // namespace Zarvo::Meta::Core
