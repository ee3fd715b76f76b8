/*
 * Shows an amount of money above one of two sets of buttons and passes clicks on to the events in
 * the widget's data. ShowWidget writes the amount, drops the old button handlers, switches on the
 * block that fits the data and binds that block's buttons. The private handlers look up the
 * current data at the moment of the click, so the bindings hold only the widget and not the data.
 * Bindings last until the next show with data or until the widget is destroyed.
 */
#include "result_screen/widgets/MoneyProfitWidget.h"

#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "result_screen/GameStrings.h"

namespace Zarvo::Meta::ResultScreen {

void MoneyProfitWidget::Reflect(Engine::TypeBuilder<MoneyProfitWidget>& builder) {
    builder.Base<Core::UIAnimatedWidget>()
        .Field("m_moneyProfitLayoutGroup", &MoneyProfitWidget::m_moneyProfitLayoutGroup)
        .Field("m_moneyProfitText", &MoneyProfitWidget::m_moneyProfitText)
        .Field("m_multiplierRectTransform", &MoneyProfitWidget::m_multiplierRectTransform)
        .Field("m_multiplierYesButton", &MoneyProfitWidget::m_multiplierYesButton)
        .Field("m_multiplierYesTitleText", &MoneyProfitWidget::m_multiplierYesTitleText)
        .Field("m_multiplierNoButton", &MoneyProfitWidget::m_multiplierNoButton)
        .Field("m_noMultiplierRectTransform", &MoneyProfitWidget::m_noMultiplierRectTransform)
        .Field("m_noMultiplierContinue", &MoneyProfitWidget::m_noMultiplierContinue);
}

// The buttons are separate objects, and a handler left on one would point to a destroyed widget.
MoneyProfitWidget::~MoneyProfitWidget() { Unbind(); }

// Removes all three handlers whichever block was last shown, because the previous show may have
// bound the other one. It also runs before the first binding, so Remove has to accept a handler
// that was not added.
void MoneyProfitWidget::Unbind() {
    if (Engine::Button* yes = m_multiplierYesButton.Get()) yes->onClick().Remove(this, &MoneyProfitWidget::OnMultiplierYes);
    if (Engine::Button* no = m_multiplierNoButton.Get()) no->onClick().Remove(this, &MoneyProfitWidget::OnMultiplierNo);
    if (Engine::Button* go = m_noMultiplierContinue.Get()) go->onClick().Remove(this, &MoneyProfitWidget::OnNoMultiplierContinue);
}

void MoneyProfitWidget::ShowWidget(std::shared_ptr<MoneyProfitWidgetData> data, bool showInstance) {
    UiAnimatedWidget<MoneyProfitWidgetData>::ShowWidget(data, showInstance);
    // Null data leaves the texts, blocks and bindings as they were.
    if (!data) return;
    if (Engine::Text* amount = m_moneyProfitText.Get()) amount->SetText(GameStrings::GetMoneyShortVariant(data->DefaultMoneyProfit, "0"));
    // The new text may differ in width, so the row is laid out again after it is set.
    if (Engine::HorizontalLayoutGroup* layout = m_moneyProfitLayoutGroup.Get()) layout->Rebuild();

    // Must precede the Add calls below; otherwise a second show would make one click fire its
    // event twice.
    Unbind();
    const auto setShown = [](const Engine::Ref<Engine::RectTransform>& block, bool shown) {
        if (Engine::RectTransform* rect = block.Get()) rect->gameObject().SetActive(shown);
    };
    // The two calls take opposite flags, so one block is shown and the other hidden.
    setShown(m_multiplierRectTransform, data->HasMultipier);
    setShown(m_noMultiplierRectTransform, !data->HasMultipier);
    if (!data->HasMultipier) {
        if (Engine::Button* go = m_noMultiplierContinue.Get()) go->onClick().Add(this, &MoneyProfitWidget::OnNoMultiplierContinue);
        return;
    }
    // A Multiplier of 3 reads "x3"; the amount above stays the unmultiplied one.
    if (Engine::Text* title = m_multiplierYesTitleText.Get()) title->SetText("x" + std::to_string(data->Multiplier));
    if (Engine::Button* yes = m_multiplierYesButton.Get()) yes->onClick().Add(this, &MoneyProfitWidget::OnMultiplierYes);
    if (Engine::Button* no = m_multiplierNoButton.Get()) no->onClick().Add(this, &MoneyProfitWidget::OnMultiplierNo);
}

void MoneyProfitWidget::OnMultiplierYes() {
    // An empty std::function throws when called, so an event that was not set is tested for and
    // the click ignored.
    if (Data() && Data()->EventMultiplierYesButtonClicked) Data()->EventMultiplierYesButtonClicked();
}

void MoneyProfitWidget::OnMultiplierNo() {
    if (Data() && Data()->EventMultiplierNoButtonClicked) Data()->EventMultiplierNoButtonClicked();
}

void MoneyProfitWidget::OnNoMultiplierContinue() {
    if (Data() && Data()->EventNoMultiplierContinueClicked) Data()->EventNoMultiplierContinueClicked();
}

}  // namespace Zarvo::Meta::ResultScreen

ENGINE_COMPONENT(Zarvo::Meta::ResultScreen::MoneyProfitWidget)
