#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "meta/ui/UiPanel.h"
#include "result_screen/ResultPanelData.h"

namespace Engine {
class SignalBus;
class Text;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Zarvo::CoreProxy {
class IAdsProxy;
class IAnalyticsProxy;
}  // namespace Zarvo::CoreProxy

namespace Zarvo::Meta::Core {
class ModulesController;
class UI3DObject;
class User;
}  // namespace Zarvo::Meta::Core

namespace Zarvo::Meta::ResultScreen {

class AccuracyWidget;
class LevelMultipliersConfig;
class MoneyProfitWidget;
class ResultScreenConfig;
class ResultScreenData;
class StarsWidget;

// The result of a level, staged: the stars, then (when configured) the accuracy bar filling up, then
// the coins with the multiplier offer or a plain continue.
//
// Leaving pays out: the reward times the accepted multiplier (1 when declined or not offered) goes to
// the wallet, which is saved at once, announced first so the coin counter flies the coins in from the
// amount. A result pays once, whatever is pressed after the first way out.
class ResultPanel : public Core::UiPanel<ResultPanelData> {
public:
    static constexpr const char* kRewardedPlacement = "customized_item";
    static constexpr const char* kOfferAcceptEvent = "offer-accept_popup";

    static void Reflect(Engine::TypeBuilder<ResultPanel>& builder);

    void Inject(Engine::DiContainer& container) override;
    void Initialize(std::shared_ptr<Core::UIPanelData> data) override;
    void ShowPanel(bool showInstance) override;

    void ShowStars(bool isAnimate, int starsCount, int allStarsCount);
    void ShowMoneyPanels();

    // Plays a rewarded video; only a video watched to the end pays the multiplied reward.
    void OnMultiplierYesButtonClicked();
    // The next result offers the next multiplier of the list.
    void OnMultiplierNoButtonClicked();
    void OnNoMultiplierContinueClicked();

    // The multiplier the money stage offers (1: none); 0 before it started.
    std::int32_t OfferedMultiplier() const { return m_offeredMultiplier; }
    bool HasPaidOut() const { return m_paidOut; }

    Engine::Ref<Engine::Text> m_titleText;
    std::string m_titleAccuracyText = "Accuracy";
    std::string m_titleTakeMoneyText = "Level complete!";
    Engine::Ref<StarsWidget> m_starsPanel;
    Engine::Ref<AccuracyWidget> m_accuracyPanel;
    Engine::Ref<MoneyProfitWidget> m_moneyProfitPanel;
    Engine::Ref<Core::UI3DObject> m_productUI3DObject;
    // Where the paid coins burst from (the amount); none: the counter's own anchor.
    Engine::Ref<Engine::Transform> m_coinsSource;

private:
    void PayOutAndLeave(std::int32_t multiplier);
    void SetTitle(const std::string& title);

    std::shared_ptr<ResultScreenConfig> m_resultScreenConfig;
    std::shared_ptr<LevelMultipliersConfig> m_levelMultipliersConfig;
    std::shared_ptr<CoreProxy::IAdsProxy> m_zarvoAdsManagerProxy;
    std::shared_ptr<CoreProxy::IAnalyticsProxy> m_analyticsProxy;
    std::shared_ptr<ResultScreenData> m_resultScreenData;
    std::shared_ptr<Core::ModulesController> m_modulesController;
    std::shared_ptr<Core::User> m_user;
    std::shared_ptr<Engine::SignalBus> m_signals;

    std::int32_t m_offeredMultiplier = 0;
    bool m_paidOut = false;
};

}  // namespace Zarvo::Meta::ResultScreen
