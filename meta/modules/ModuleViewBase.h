#pragma once

#include <optional>
#include <string>
#include <typeinfo>

#include "meta/modules/BaseModule.h"

namespace Zarvo::Meta::Core {

// The base kind of a module's view part: what presents the module in the scene. The binding pass binds
// views after the module and before the UI part.
class ModuleViewBase : public BaseModule {
public:
    static void Reflect(Engine::TypeBuilder<ModuleViewBase>& builder);

    const std::type_info& BaseClass() const override { return typeid(ModuleViewBase); }

protected:
    void OnAnyBindingBase(const Binding& /*binding*/) override {}
    void OnBindingInherited(const Binding& /*binding*/) override {}
    void BindBaseClass(Engine::DiContainer& container, const std::optional<std::string>& id) override {
        BindAs<ModuleViewBase>(container, id);
    }
};

}  // namespace Zarvo::Meta::Core
