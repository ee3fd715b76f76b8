#pragma once

#include <concepts>
#include <memory>

#include "engine/scene/Component.h"
#include "meta/ui/UIPanelAnimator.h"
#include "meta/ui/UIPanelData.h"

namespace Engine {
template <class T>
class TypeBuilder;
}

namespace Zarvo::Meta::Core {

// A part of a panel that plays the same kind of show and hide transition as a panel, on one animator.
// It has no state and nobody waits for its transitions.
class UIAnimatedWidget : public Engine::Component {
public:
    static void Reflect(Engine::TypeBuilder<UIAnimatedWidget>& builder);

    virtual void ShowWidget(bool showInstance);
    virtual void HideWidget(bool showInstance);

    UIPanelAnimator& PanelAnimator() { return m_uiPanelAnimator; }

protected:
    UIPanelAnimator m_uiPanelAnimator;
};

// A widget shown with data of kind T (the result screen's widgets).
template <class T>
    requires std::derived_from<T, UIPanelData>
class UiAnimatedWidget : public UIAnimatedWidget {
public:
    using UIAnimatedWidget::ShowWidget;

    virtual void ShowWidget(std::shared_ptr<T> data, bool showInstance) {
        ShowWidget(showInstance);
        m_data = std::move(data);
    }

protected:
    const std::shared_ptr<T>& Data() const { return m_data; }

private:
    std::shared_ptr<T> m_data;
};

}  // namespace Zarvo::Meta::Core
