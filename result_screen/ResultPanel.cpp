/*
 * Drives the result of a level through its stages by callbacks: ShowPanel starts the stars and the
 * accuracy bar, the bar's end leads to ShowMoneyPanels, and that widget's buttons lead to the
 * three click handlers. Every way out ends in PayOutAndLeave, which credits the user and hides the
 * module. m_paidOut lets only the first one through, and m_offeredMultiplier carries the offer
 * from the money stage to the payout. The try index in ResultScreenData outlives a single result
 * and links one offer to the next.
 */
#include "result_screen/ResultPanel.h"

#include "ads/core_proxy/AnalyticsType.h"
#include "ads/core_proxy/IAdsProxy.h"
#include "ads/core_proxy/IAnalyticsProxy.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/SignalBus.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "meta/model/coins/CoinsAwaiter.h"
#include "meta/model/user/User.h"
#include "meta/modules/ModulesController.h"
#include "meta/ui/UI3DObject.h"
#include "meta/utils/Layers.h"
#include "result_screen/LevelMultipliersConfig.h"
#include "result_screen/ResultScreenConfig.h"
#include "result_screen/ResultScreenData.h"
#include "result_screen/ResultScreenModule.h"
#include "result_screen/widgets/AccuracyWidget.h"
#include "result_screen/widgets/MoneyProfitWidget.h"
#include "result_screen/widgets/StarsWidget.h"

namespace Zarvo::Meta::ResultScreen {

void ResultPanel::Reflect(Engine::TypeBuilder<ResultPanel>& builder) {
    builder.Base<Core::UIPanel>()
        .Field("m_titleText", &ResultPanel::m_titleText)
        .Field("m_titleAccuracyText", &ResultPanel::m_titleAccuracyText)
        .Field("m_titleTakeMoneyText", &ResultPanel::m_titleTakeMoneyText)
        .Field("m_starsPanel", &ResultPanel::m_starsPanel)
        .Field("m_accuracyPanel", &ResultPanel::m_accuracyPanel)
        .Field("m_moneyProfitPanel", &ResultPanel::m_moneyProfitPanel)
        .Field("m_productUI3DObject", &ResultPanel::m_productUI3DObject)
        .Field("m_coinsSource", &ResultPanel::m_coinsSource);
}

// The analytics proxy and the signal bus are optional and tested for null before use; the code
// relies on the others being there.
void ResultPanel::Inject(Engine::DiContainer& container) {
    UiPanel<ResultPanelData>::Inject(container);
    m_resultScreenConfig = container.Resolve<ResultScreenConfig>();
    m_levelMultipliersConfig = container.Resolve<LevelMultipliersConfig>();
    m_zarvoAdsManagerProxy = container.Resolve<CoreProxy::IAdsProxy>();
    m_analyticsProxy = container.TryResolve<CoreProxy::IAnalyticsProxy>();
    m_resultScreenData = container.Resolve<ResultScreenData>();
    m_modulesController = container.Resolve<Core::ModulesController>();
    m_user = container.Resolve<Core::User>();
    m_signals = container.TryResolve<Engine::SignalBus>();
}

void ResultPanel::Initialize(std::shared_ptr<Core::UIPanelData> data) {
    UiPanel<ResultPanelData>::Initialize(std::move(data));
    // Both are reset for each new result; a panel used again with m_paidOut still set would ignore
    // every button.
    m_offeredMultiplier = 0;
    m_paidOut = false;
}

void ResultPanel::SetTitle(const std::string& title) {
    if (Engine::Text* text = m_titleText.Get()) text->SetText(title);
}

void ResultPanel::ShowPanel(bool showInstance) {
    UiPanel<ResultPanelData>::ShowPanel(showInstance);
    const std::shared_ptr<ResultPanelData>& data = Data();
    if (!data) return;
    ShowStars(data->IsAnimate, data->StarsCount, data->AllStarsCount);
    // The later stages are hidden first, so a widget left visible by an earlier result does not
    // stand beside the stars.
    if (AccuracyWidget* accuracy = m_accuracyPanel.Get()) accuracy->HideWidget(true);
    if (MoneyProfitWidget* money = m_moneyProfitPanel.Get()) money->HideWidget(true);

    if (Engine::GameObject* model = data->Model3d.Get()) {
        // Without a holder the model is left alone: it is neither activated nor given a layer.
        if (Core::UI3DObject* holder = m_productUI3DObject.Get()) {
            holder->Setup(model, false);
            model->SetActive(true);
            Core::Layers::SetLayerOnAll(*model, holder->gameObject().layer());
        }
    }

    AccuracyWidget* accuracy = m_accuracyPanel.Get();
    // With the stage switched off or its widget absent, no animation would ever report its end, so
    // the money stage has to be started directly; otherwise the player would get no button to
    // leave by.
    if (!m_resultScreenConfig->ShowAccuracyStage || !accuracy) {
        ShowMoneyPanels();
        return;
    }
    auto accuracyData = std::make_shared<AccuracyWidgetData>();
    accuracyData->MaxProgress = data->MaxAccuracy;
    accuracyData->StartProgress = data->MinAccuracy;
    accuracyData->EndProgress = data->CurrentAccuracy;
    accuracyData->IsAnimate = data->IsAnimate;
    // Holds a Ref instead of this, because the animation may end after the panel is gone; the
    // callback then does nothing.
    accuracyData->EventAnimationProgressFinished = [self = Engine::Ref<ResultPanel>(this)] {
        ResultPanel* panel = self.Get();
        if (!panel) return;
        if (AccuracyWidget* widget = panel->m_accuracyPanel.Get()) widget->HideWidget(false);
        panel->ShowMoneyPanels();
    };
    SetTitle(m_titleAccuracyText);
    accuracy->ShowWidget(accuracyData, false);
}

void ResultPanel::ShowStars(bool isAnimate, int starsCount, int allStarsCount) {
    StarsWidget* stars = m_starsPanel.Get();
    if (!stars) return;
    auto data = std::make_shared<StarsWidgetData>();
    data->IsAnimate = isAnimate;
    data->ActiveStarsCount = starsCount;
    data->AllStarsCount = allStarsCount;
    // The second argument is the reverse of isAnimate.
    stars->ShowWidget(data, !isAnimate);
}

void ResultPanel::ShowMoneyPanels() {
    const std::shared_ptr<ResultPanelData>& data = Data();
    if (!data) return;
    // Asked once and kept, since the pick for levels past the list is random: a second call at
    // payout could pay another multiplier than the one shown. With multipliers [3, 2] and a try
    // index of 1, the offer is 2; an answer of 1 leaves HasMultipier false.
    m_offeredMultiplier =
        m_levelMultipliersConfig->GetLevelMultiplier(data->LevelIndex, m_resultScreenData->ProfitMultiplierTryIndex());
    auto money = std::make_shared<MoneyProfitWidgetData>();
    money->HasMultipier = m_offeredMultiplier > 1;
    money->Multiplier = m_offeredMultiplier;
    money->DefaultMoneyProfit = data->SoftMoneyProfit;
    const Engine::Ref<ResultPanel> self(this);
    money->EventMultiplierYesButtonClicked = [self] {
        if (ResultPanel* panel = self.Get()) panel->OnMultiplierYesButtonClicked();
    };
    money->EventMultiplierNoButtonClicked = [self] {
        if (ResultPanel* panel = self.Get()) panel->OnMultiplierNoButtonClicked();
    };
    money->EventNoMultiplierContinueClicked = [self] {
        if (ResultPanel* panel = self.Get()) panel->OnNoMultiplierContinueClicked();
    };
    SetTitle(m_titleTakeMoneyText);
    if (MoneyProfitWidget* widget = m_moneyProfitPanel.Get()) widget->ShowWidget(money, false);
}

void ResultPanel::OnMultiplierYesButtonClicked() {
    if (m_paidOut) return;
    const Engine::Ref<ResultPanel> self(this);
    // Only the reward callback is given. When it does not come, nothing changes here: m_paidOut
    // stays false, so the offer can be accepted again or declined.
    m_zarvoAdsManagerProxy->TryShowRewardedVideo(
        nullptr, nullptr,
        [self] {
            ResultPanel* panel = self.Get();
            // Tested again because the video runs between the press and this callback, and the
            // panel may have been destroyed or paid out meanwhile.
            if (!panel || panel->m_paidOut) return;
            if (panel->m_analyticsProxy) {
                panel->m_analyticsProxy->CustomEvent(kOfferAcceptEvent,
                                                     CoreProxy::AnalyticsParameters{{"popup_name", std::string(kRewardedPlacement)}},
                                                     CoreProxy::AnalyticsType::Default);
            }
            // An accepted offer ends the run of declined ones, so the next offer starts at the
            // first multiplier. PayOutAndLeave comes last, as it hides the module.
            panel->m_resultScreenData->SetProfitMultiplierTryIndex(0);
            panel->PayOutAndLeave(panel->m_offeredMultiplier);
        },
        nullptr, kRewardedPlacement);
}

void ResultPanel::OnMultiplierNoButtonClicked() {
    if (m_paidOut) return;
    // The index may grow past the end of a level's list; GetLevelMultiplier then keeps answering
    // its last multiplier.
    m_resultScreenData->SetProfitMultiplierTryIndex(m_resultScreenData->ProfitMultiplierTryIndex() + 1);
    PayOutAndLeave(1);
}

// Leaves the try index alone, so a level without an offer does not break a run of declined ones.
void ResultPanel::OnNoMultiplierContinueClicked() {
    if (m_paidOut) return;
    PayOutAndLeave(1);
}

void ResultPanel::PayOutAndLeave(std::int32_t multiplier) {
    // Set before anything else, so a click or video callback arriving during the steps below finds
    // the result already paid.
    m_paidOut = true;
    const std::shared_ptr<ResultPanelData>& data = Data();
    // The reward becomes a double before the multiplication, so a large one cannot overflow 32
    // bits: 1500000000 times 2 is over the limit of 2147483647. A reward of 120 with multiplier 3
    // pays 360; missing data pays 0.
    const double coins = data ? static_cast<double>(data->SoftMoneyProfit) * (multiplier > 1 ? multiplier : 1) : 0.0;
    if (coins > 0.0) {
        // Announced first, so the counter flies the coins in instead of jumping.
        if (m_signals) m_signals->TryFire(Core::CoinsAwaiter(coins, m_coinsSource, nullptr));
        m_user->SetCoinsCount(m_user->CoinsCount() + coins);
        m_user->Save();
        Engine::Log::Info("Result: " + std::to_string(static_cast<long long>(coins)) + " coins paid (x" +
                          std::to_string(multiplier > 1 ? multiplier : 1) + ")");
    }
    // Reached with nothing to pay as well: a reward of 0 skips the signal, the wallet and the
    // save, but the screen still closes.
    m_modulesController->HideModule(ResultScreenModule::kModuleName);
}

}  // namespace Zarvo::Meta::ResultScreen

ENGINE_COMPONENT(Zarvo::Meta::ResultScreen::ResultPanel)
