#pragma once

#include <optional>
#include <string>
#include <typeinfo>

#include "engine/core/Ref.h"
#include "meta/modules/BaseModule.h"

namespace Zarvo::Meta::Core {

class Module;

// The base kind of a module's view part: what presents the module in the scene. The binding pass binds
// views after the module and before the UI part. The framework never shows or hides a view; what it
// presents, and when, is its subclass's business.
class ModuleViewBase : public BaseModule {
public:
    static void Reflect(Engine::TypeBuilder<ModuleViewBase>& builder);

    const std::type_info& BaseClass() const override { return typeid(ModuleViewBase); }

    // The module this view belongs to. Parts are injected in hierarchy order, not in binding order, so a
    // UI part may ask for it before the view itself is injected; the view then looks it up in its
    // context (where the module is bound first) on the spot. Null before the view is bound and once the
    // module is gone.
    Zarvo::Meta::Core::Module* GetBaseModule() const;

protected:
    void InjectFields(Engine::DiContainer& container) override;
    void OnAnyBindingBase(const Binding& /*binding*/) override {}
    void OnBindingInherited(const Binding& /*binding*/) override {}
    void BindBaseClass(Engine::DiContainer& container, const std::optional<std::string>& id) override {
        BindAs<ModuleViewBase>(container, id);
    }

    // Finds the owning module in the view's context; views of a given module class narrow it.
    virtual Zarvo::Meta::Core::Module& ResolveModule(Engine::DiContainer& container) const;

private:
    mutable Engine::Ref<Zarvo::Meta::Core::Module> m_baseModule;
    mutable bool m_moduleResolved = false;
};

}  // namespace Zarvo::Meta::Core
