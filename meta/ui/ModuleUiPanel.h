#pragma once

#include <concepts>
#include <memory>

#include "meta/ui/ModuleUiPanelData.h"
#include "meta/ui/UiPanel.h"

namespace Zarvo::Meta::Core {

// A panel that belongs to a module: ModuleUiPanel<TUiPanelData, TModule> takes data derived from
// ModuleUiPanelData<TModule>; ModuleUiPanel<TModule> takes ModuleUiPanelData<TModule> itself.
template <class... Ts>
class ModuleUiPanel;

template <class TUiPanelData, class TModule>
    requires std::derived_from<TUiPanelData, ModuleUiPanelData<TModule>>
class ModuleUiPanel<TUiPanelData, TModule> : public UiPanel<TUiPanelData> {
protected:
    TModule* Module() const {
        const std::shared_ptr<TUiPanelData>& data = this->Data();
        return data ? data->Module() : nullptr;
    }
};

template <class TModule>
class ModuleUiPanel<TModule> : public ModuleUiPanel<ModuleUiPanelData<TModule>, TModule> {};

// A module panel whose module is shown with arguments: UiPanelWithArgs<TUiPanelData, TModule,
// TModuleArgs> or, with ModuleWithArgsUiPanelData<TModule, TModuleArgs> as data, UiPanelWithArgs<TModule,
// TModuleArgs>.
template <class... Ts>
class UiPanelWithArgs;

template <class TUiPanelData, class TModule, class TModuleArgs>
    requires std::derived_from<TUiPanelData, ModuleWithArgsUiPanelData<TModule, TModuleArgs>>
class UiPanelWithArgs<TUiPanelData, TModule, TModuleArgs> : public ModuleUiPanel<TUiPanelData, TModule> {
protected:
    std::shared_ptr<TModuleArgs> Args() const {
        const std::shared_ptr<TUiPanelData>& data = this->Data();
        return data ? data->Args() : nullptr;
    }
};

template <class TModule, class TModuleArgs>
class UiPanelWithArgs<TModule, TModuleArgs>
    : public UiPanelWithArgs<ModuleWithArgsUiPanelData<TModule, TModuleArgs>, TModule, TModuleArgs> {};

}  // namespace Zarvo::Meta::Core
