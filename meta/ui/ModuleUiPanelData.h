#pragma once

#include <concepts>
#include <memory>
#include <type_traits>

#include "engine/core/Ref.h"
#include "meta/modules/Module.h"
#include "meta/modules/ModuleWithArgs.h"
#include "meta/ui/UIPanelData.h"

namespace Zarvo::Meta::Core {

// Panel data that carries the module a panel belongs to. ModuleUiPanelData<> holds it as a Module;
// ModuleUiPanelData<TModule> also as its own kind. The module is a scene component, so the data only
// observes it and reads as none once it is gone.
template <class TModule = void>
class ModuleUiPanelData;

template <>
class ModuleUiPanelData<void> : public UIPanelData {
public:
    explicit ModuleUiPanelData(Module* module) : m_moduleBase(module) {}

    Module* ModuleBase() const { return m_moduleBase.Get(); }

private:
    Engine::Ref<Zarvo::Meta::Core::Module> m_moduleBase;
};

template <class TModule>
class ModuleUiPanelData : public ModuleUiPanelData<void> {
    static_assert(std::derived_from<TModule, Zarvo::Meta::Core::Module>, "TModule must derive from Module");

public:
    explicit ModuleUiPanelData(TModule* module) : ModuleUiPanelData<void>(module), m_module(module) {}

    TModule* Module() const { return m_module.Get(); }

private:
    Engine::Ref<TModule> m_module;
};

// Module panel data whose Args are read from the module at every access, so they follow a later show
// of the module with new arguments.
template <class TModule, class TModuleArgs>
    requires std::derived_from<TModule, ModuleWithArgs<TModuleArgs>>
class ModuleWithArgsUiPanelData : public ModuleUiPanelData<TModule> {
public:
    explicit ModuleWithArgsUiPanelData(TModule* module) : ModuleUiPanelData<TModule>(module) {}

    std::shared_ptr<TModuleArgs> Args() const {
        TModule* module = this->Module();
        return module ? module->Args() : nullptr;
    }
};

}  // namespace Zarvo::Meta::Core
