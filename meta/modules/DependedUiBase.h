#pragma once

#include <optional>
#include <string>
#include <typeinfo>

#include "meta/modules/BaseModule.h"

namespace Zarvo::Meta::Core {

// The base kind of a module's UI part: what shows the module's panel while the module is shown. The
// binding pass binds UI parts last, once the module and its view are bound.
class DependedUiBase : public BaseModule {
public:
    static void Reflect(Engine::TypeBuilder<DependedUiBase>& builder);

    const std::type_info& BaseClass() const override { return typeid(DependedUiBase); }

protected:
    void OnBindingInherited(const Binding& /*binding*/) override {}
    void BindBaseClass(Engine::DiContainer& container, const std::optional<std::string>& id) override {
        BindAs<DependedUiBase>(container, id);
    }
};

}  // namespace Zarvo::Meta::Core
