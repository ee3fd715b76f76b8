/*
 * Looks through the panels that can hold up the flow and returns the one button that moves it on.
 * The result panel is asked first, then the complete panel, then the menu, and the first one that
 * is showing and can be fetched decides. An empty result means there is no button to press, while
 * a button with ready false is there but has to be waited for.
 */
#include "autoplay/FlowButtons.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "game_flow/MenuPanel.h"
#include "level_play/CompletePanel.h"
#include "meta/ui/UIManager.h"
#include "meta/ui/UIPanels.h"
#include "result_screen/ResultPanel.h"
#include "result_screen/widgets/MoneyProfitWidget.h"

namespace Game {

namespace {

using Zarvo::Meta::Core::UIPanels;

bool FadedIn(const Engine::GameObject& object) {
    const auto* group = object.GetComponent<Engine::CanvasGroup>();
    // A panel without a canvas group has no fade to wait for and counts as fully shown.
    return !group || group->alpha() >= 1.0f;
}

bool Pressable(const Engine::Button* button) { return button && button->isActiveAndEnabled() && button->IsInteractable(); }

std::optional<FlowButton> Make(Engine::Button* button, bool ready, bool endsLevel) {
    if (!button) return std::nullopt;
    return FlowButton{button, ready && Pressable(button), endsLevel};
}

}  // namespace

std::optional<FlowButton> FindFlowButton(const Zarvo::Meta::Core::UIManager& ui) {
    if (ui.IsShow(UIPanels::ResultPanel)) {
        if (auto* panel = ui.TryGetPanel<Zarvo::Meta::ResultScreen::ResultPanel>(UIPanels::ResultPanel)) {
            const auto* money = panel->m_moneyProfitPanel.Get();
            if (!money) return std::nullopt;
            const Engine::RectTransform* offer = money->m_multiplierRectTransform.Get();
            // While the multiplier offer is active its refusal button moves the flow on; otherwise
            // the plain continue does.
            const bool offered = offer && offer->gameObject().activeSelf();
            Engine::Button* button = offered ? money->m_multiplierNoButton.Get() : money->m_noMultiplierContinue.Get();
            // Both the panel and the money widget inside it must have faded in, and a panel that
            // has paid out is not ready for another press.
            const bool ready = FadedIn(panel->gameObject()) && FadedIn(money->gameObject()) && !panel->HasPaidOut();
            return Make(button, ready, true);
        }
    }
    if (ui.IsShow(UIPanels::CompletePanel)) {
        if (auto* panel = ui.TryGetPanel<CompletePanel>(UIPanels::CompletePanel)) {
            return Make(panel->m_continueButton.Get(), FadedIn(panel->gameObject()), true);
        }
    }
    if (ui.IsShow(UIPanels::MenuPanel)) {
        if (auto* panel = ui.TryGetPanel<MenuPanel>(UIPanels::MenuPanel)) {
            return Make(panel->gameObject().GetComponentInChildren<Engine::Button>(), FadedIn(panel->gameObject()), false);
        }
    }
    return std::nullopt;
}

}  // namespace Game
