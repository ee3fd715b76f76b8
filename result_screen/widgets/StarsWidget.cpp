/*
 * Builds the row of stars and starts the earned ones. ShowWidget first fixes the number of cells,
 * then has the curve layout place them, and last walks the active cells to trigger their star
 * elements. The order matters, since both the placing and the walk see just the cells that are
 * active by then.
 */
#include "result_screen/widgets/StarsWidget.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "result_screen/widgets/UICurveLayoutGroup.h"
#include "result_screen/widgets/UILayoutGroupExt.h"
#include "result_screen/widgets/UIStarElement.h"

namespace Zarvo::Meta::ResultScreen {

void StarsWidget::Reflect(Engine::TypeBuilder<StarsWidget>& builder) {
    builder.Base<Core::UIAnimatedWidget>()
        .Field("m_uiCurveLayoutGroup", &StarsWidget::m_uiCurveLayoutGroup)
        .Field("m_animationStarsDelay", &StarsWidget::m_animationStarsDelay)
        .Field("m_animationStarDelay", &StarsWidget::m_animationStarDelay);
}

void StarsWidget::ShowWidget(std::shared_ptr<StarsWidgetData> data, bool showInstance) {
    UiAnimatedWidget<StarsWidgetData>::ShowWidget(data, showInstance);
    UICurveLayoutGroup* layout = m_uiCurveLayoutGroup.Get();
    if (!layout || !data) return;
    auto* rect = layout->gameObject().GetComponent<Engine::RectTransform>();
    if (!rect) return;
    UILayoutGroupExt::SetupCellsCount(*rect, data->AllStarsCount);
    layout->UpdateLayout();
    // The template is inactive after SetupCellsCount, so index 0 is the first real star.
    const std::vector<Engine::RectTransform*> cells = UILayoutGroupExt::GetActiveCells(*rect);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        auto* star = cells[i]->gameObject().GetComponent<UIStarElement>();
        // Bounded by the cells as well, so an ActiveStarsCount above the number of cells lights no
        // more than exist.
        if (!star || static_cast<std::int32_t>(i) >= data->ActiveStarsCount) continue;
        if (data->IsAnimate) {
            // With the default delays the stars start at 0.5, 0.7 and 0.9 seconds.
            star->Show(m_animationStarsDelay + m_animationStarDelay * static_cast<float>(i));
        } else {
            star->ShowForce();
        }
    }
}

}  // namespace Zarvo::Meta::ResultScreen

ENGINE_COMPONENT(Zarvo::Meta::ResultScreen::StarsWidget)
