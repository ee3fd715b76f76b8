#pragma once

#include <concepts>

#include "meta/modules/DependedUi.h"
#include "meta/modules/Module.h"
#include "meta/modules/ModuleView.h"
#include "meta/modules/ModuleViewBase.h"

namespace Zarvo::Meta::Core {

// The UI part that depends on a module's view of class TView: shown exactly while the view's module
// is. Its panel gets plain UIPanelData unless a subclass makes its own.
template <class TView, class TModule>
    requires std::derived_from<TView, ModuleView<TModule>> && std::derived_from<TModule, Module>
class ViewUi : public DependedUi<TView, ModuleViewBase> {
public:
    TView* View() const { return this->DependObject(); }
    TModule* Module() const {
        TView* view = View();
        return view ? view->Module() : nullptr;
    }

protected:
    void OnInit() override {
        DependedUi<TView, ModuleViewBase>::OnInit();
        if (TModule* module = Module()) this->FollowShowState(module->IsShowed());
    }
};

}  // namespace Zarvo::Meta::Core
