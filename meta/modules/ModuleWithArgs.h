#pragma once

#include <concepts>
#include <memory>

#include "meta/modules/ArgsCast.h"
#include "meta/modules/Module.h"

namespace Zarvo::Meta::Core {

// A module whose shows carry arguments of kind T, readable as Args while it is shown.
template <class T>
    requires std::derived_from<T, BaseModule::AbstractArgs>
class ModuleWithArgs : public Module {
public:
    const std::shared_ptr<T>& Args() const { return m_args; }

protected:
    // The camera and environment are on before the arguments are taken, so arguments of the wrong
    // kind (ArgsCastError) leave them on and IsShowed unraised.
    void OnShow() override {
        Module::OnShow();
        m_args = ArgsAs<T>(BaseArgs());
    }
    void OnHide() override {
        m_args.reset();
        Module::OnHide();
    }

private:
    std::shared_ptr<T> m_args;
};

}  // namespace Zarvo::Meta::Core
