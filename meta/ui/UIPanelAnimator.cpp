/*
 * Plays one animator's part in a panel transition and tells whether it has arrived. PlayShow and
 * PlayHide feed their own config and trigger pair to Play, which writes the parameters and fires
 * the trigger; IsShow and IsHide look up the matching end state through IsInState. The animator
 * itself holds the progress, so nothing about a running transition is stored here.
 */
#include "meta/ui/UIPanelAnimator.h"

#include "engine/anim/Animator.h"
#include "engine/reflect/TypeBuilder.h"

namespace Zarvo::Meta::Core {

void UIPanelAnimator::Config::Reflect(Engine::TypeBuilder<Config>& builder) {
    Engine::EnumType<MoveHorizontalAlign>({{"Center", MoveHorizontalAlign::Center},
                                           {"Left", MoveHorizontalAlign::Left},
                                           {"Right", MoveHorizontalAlign::Right}});
    Engine::EnumType<MoveVerticalAlign>({{"Center", MoveVerticalAlign::Center},
                                         {"Top", MoveVerticalAlign::Top},
                                         {"Bottom", MoveVerticalAlign::Bottom}});
    builder.Field("m_delay", &Config::m_delay)
        .Field("m_speed", &Config::m_speed)
        .Field("m_useInstance", &Config::m_useInstance)
        .Field("m_useScale", &Config::m_useScale)
        .Field("m_horizontalAlign", &Config::m_horizontalAlign)
        .Field("m_verticalAlign", &Config::m_verticalAlign);
}

void UIPanelAnimator::Reflect(Engine::TypeBuilder<UIPanelAnimator>& builder) {
    builder.Field("m_animator", &UIPanelAnimator::m_animator)
        .Field("m_showConfig", &UIPanelAnimator::m_showConfig)
        .Field("m_hideConfig", &UIPanelAnimator::m_hideConfig);
}

UIPanelAnimator::UIPanelAnimator(Engine::Animator* animator, Config showConfig, Config hideConfig)
    : m_animator(animator), m_showConfig(showConfig), m_hideConfig(hideConfig) {}

void UIPanelAnimator::PlayShow(bool showInstance) { Play(m_showConfig, showInstance, PlayShowTrigger, PlayHideTrigger); }

void UIPanelAnimator::PlayHide(bool hideInstance) { Play(m_hideConfig, hideInstance, PlayHideTrigger, PlayShowTrigger); }

void UIPanelAnimator::Play(const Config& config, bool instance, const char* trigger, const char* otherTrigger) {
    Engine::Animator* animator = m_animator.Get();
    // Doing nothing is enough here, as IsInState reports the same entry as already there and no
    // transition waits for it.
    if (!animator) return;
    // Speed and parameters go in before the trigger, so the controller chooses its branch by this
    // config and not by values left from the previous play.
    animator->SetSpeed(config.Speed());
    // Either side can ask for an instant play and neither can cancel it: a config set to true
    // stays instant even when the caller passes false.
    animator->SetBool(UseInstanceParameter, instance || config.UseInstance());
    // The enum's numbers are what the controller compares, so Left arrives as 1 and Right as 2;
    // renumbering the enum would change which slide plays.
    animator->SetInteger(HorizontalAlignParameter, static_cast<int>(config.HorizontalAlign()));
    animator->SetInteger(VerticalAlignParameter, static_cast<int>(config.VerticalAlign()));
    animator->SetBool(UseScaleParameter, config.UseScale());
    // A hide asked for right after a show (or the other way round) must not leave the older trigger set
    // to fire once the newer transition is over.
    animator->ResetTrigger(otherTrigger);
    animator->SetTrigger(trigger);
}

bool UIPanelAnimator::IsShow() const { return IsInState(ShowStateName); }

bool UIPanelAnimator::IsHide() const { return IsInState(HideStateName); }

bool UIPanelAnimator::IsInState(const char* stateName) const {
    const Engine::Animator* animator = m_animator.Get();
    if (!animator) return true;
    // Without a controller or layers no end state could ever be entered, so this too counts as
    // there.
    if (!animator->controller() || animator->layerCount() == 0) return true;
    return animator->IsName(0, stateName);
}

}  // namespace Zarvo::Meta::Core

ENGINE_RECORD_AS(Zarvo::Meta::Core::UIPanelAnimator::Config, "UIPanelAnimator.Config")
ENGINE_RECORD(Zarvo::Meta::Core::UIPanelAnimator)
