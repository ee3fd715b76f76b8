/*
 * Passes show and hide calls straight to one reflected animator. Neither call returns anything to
 * wait on, so a caller cannot learn here when a transition ends.
 */
#include "meta/ui/UIAnimatedWidget.h"

#include "engine/reflect/TypeBuilder.h"

namespace Zarvo::Meta::Core {

void UIAnimatedWidget::Reflect(Engine::TypeBuilder<UIAnimatedWidget>& builder) {
    builder.Field("m_uiPanelAnimator", &UIAnimatedWidget::m_uiPanelAnimator);
}

void UIAnimatedWidget::ShowWidget(bool showInstance) { m_uiPanelAnimator.PlayShow(showInstance); }

void UIAnimatedWidget::HideWidget(bool showInstance) { m_uiPanelAnimator.PlayHide(showInstance); }

}  // namespace Zarvo::Meta::Core

ENGINE_COMPONENT(Zarvo::Meta::Core::UIAnimatedWidget)
