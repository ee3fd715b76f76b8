#pragma once

#include <concepts>
#include <memory>

#include "meta/modules/DependedUi.h"
#include "meta/modules/Module.h"
#include "meta/ui/ModuleUiPanelData.h"

namespace Zarvo::Meta::Core {

// The UI part of a module of class TModule: shown exactly while the module is, its panel given the
// module through ModuleUiPanelData<TModule>.
template <class TModule>
    requires std::derived_from<TModule, Module>
class ModuleUi : public DependedUi<TModule, Zarvo::Meta::Core::Module> {
public:
    TModule* Module() const { return this->DependObject(); }

    std::shared_ptr<UIPanelData> CreatePanelData() override {
        return std::make_shared<ModuleUiPanelData<TModule>>(Module());
    }

protected:
    void OnInit() override {
        DependedUi<TModule, Zarvo::Meta::Core::Module>::OnInit();
        if (TModule* module = Module()) this->FollowShowState(module->IsShowed());
    }
};

}  // namespace Zarvo::Meta::Core
