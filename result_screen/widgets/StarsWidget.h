#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Ref.h"
#include "meta/ui/UIAnimatedWidget.h"
#include "meta/ui/UIPanelData.h"

namespace Zarvo::Meta::ResultScreen {

class UICurveLayoutGroup;

class StarsWidgetData : public Core::UIPanelData {
public:
    std::int32_t AllStarsCount = 3;
    std::int32_t ActiveStarsCount = 0;
    bool IsAnimate = true;
};

// The row of stars along a curve: one cell per star, the earned ones lit one after another.
class StarsWidget : public Core::UiAnimatedWidget<StarsWidgetData> {
public:
    static void Reflect(Engine::TypeBuilder<StarsWidget>& builder);

    using UiAnimatedWidget<StarsWidgetData>::ShowWidget;
    void ShowWidget(std::shared_ptr<StarsWidgetData> data, bool showInstance) override;

    Engine::Ref<UICurveLayoutGroup> m_uiCurveLayoutGroup;
    float m_animationStarsDelay = 0.5f;
    float m_animationStarDelay = 0.2f;
};

}  // namespace Zarvo::Meta::ResultScreen
