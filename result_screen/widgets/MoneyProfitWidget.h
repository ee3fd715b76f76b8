#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "meta/ui/UIAnimatedWidget.h"
#include "meta/ui/UIPanelData.h"

namespace Engine {
class Button;
class HorizontalLayoutGroup;
class RectTransform;
class Text;
}  // namespace Engine

namespace Zarvo::Meta::ResultScreen {

class MoneyProfitWidgetData : public Core::UIPanelData {
public:
    std::int32_t DefaultMoneyProfit = 0;
    std::int32_t Multiplier = 1;
    // Whether the multiplier offer is shown (the name is the panel data's own).
    bool HasMultipier = false;
    std::function<void()> EventMultiplierYesButtonClicked;
    std::function<void()> EventMultiplierNoButtonClicked;
    std::function<void()> EventNoMultiplierContinueClicked;
};

// The coins earned, with either the multiplier offer (accept for a video, or decline) or a plain
// continue button. Showing it again rebinds the buttons, never doubling a handler.
class MoneyProfitWidget : public Core::UiAnimatedWidget<MoneyProfitWidgetData> {
public:
    static void Reflect(Engine::TypeBuilder<MoneyProfitWidget>& builder);

    ~MoneyProfitWidget() override;

    using UiAnimatedWidget<MoneyProfitWidgetData>::ShowWidget;
    void ShowWidget(std::shared_ptr<MoneyProfitWidgetData> data, bool showInstance) override;

    Engine::Ref<Engine::HorizontalLayoutGroup> m_moneyProfitLayoutGroup;
    Engine::Ref<Engine::Text> m_moneyProfitText;
    Engine::Ref<Engine::RectTransform> m_multiplierRectTransform;
    Engine::Ref<Engine::Button> m_multiplierYesButton;
    Engine::Ref<Engine::Text> m_multiplierYesTitleText;
    Engine::Ref<Engine::Button> m_multiplierNoButton;
    Engine::Ref<Engine::RectTransform> m_noMultiplierRectTransform;
    Engine::Ref<Engine::Button> m_noMultiplierContinue;

private:
    void OnMultiplierYes();
    void OnMultiplierNo();
    void OnNoMultiplierContinue();
    void Unbind();
};

}  // namespace Zarvo::Meta::ResultScreen
