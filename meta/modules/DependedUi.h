#pragma once

#include <concepts>

#include "engine/core/Ref.h"
#include "meta/modules/DependedUiBase.h"
#include "meta/modules/PartLookup.h"

namespace Zarvo::Meta::Core {

// A UI part that depends on one other part of its module's context: the module itself (TBase Module)
// or its view (TBase ModuleViewBase), of class T.
template <class T, class TBase>
    requires std::derived_from<T, TBase>
class DependedUi : public DependedUiBase {
public:
    // Null before injection and once the object is gone.
    T* DependObject() const { return m_dependObject.Get(); }

protected:
    void InjectFields(Engine::DiContainer& container) override {
        DependedUiBase::InjectFields(container);
        m_dependObject = &ResolvePartAs<T, TBase>(container, *this);
    }

    // UI part and module shown together: OnShowed follows the module's IsShowed.
    void FollowShowState(const Engine::ReadOnlyObservable<bool>& moduleIsShowed) {
        // Made during OnInit, so it lives until the part is destroyed; it hands over the current state
        // at once, so a part that arrives while its module is shown shows straight away.
        Subscribe(moduleIsShowed, [this](const bool& isShowed) { OnShowed(isShowed); });
    }

private:
    void OnShowed(bool isShowed) {
        // The module's IsShowed only notifies changes, but the part may have been shown or hidden by hand.
        if (IsShowed().Value() == isShowed) return;
        if (isShowed) {
            Show(nullptr);
        } else {
            Hide();
        }
    }

    Engine::Ref<T> m_dependObject;
};

}  // namespace Zarvo::Meta::Core
