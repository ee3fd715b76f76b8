#pragma once

#include <cstdint>

#include "engine/core/Ref.h"

namespace Engine {
class Animator;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Zarvo::Meta::Core {

// The side a panel part moves in from (and out to); Center does not move.
enum class MoveHorizontalAlign : std::int32_t { Center = 0, Left = 1, Right = 2 };
enum class MoveVerticalAlign : std::int32_t { Center = 0, Top = 1, Bottom = 2 };

// One animator that takes part in a panel's (or widget's) show and hide transitions, with how it plays
// each. The animator's controller is expected to offer the parameters "use_instance", "horizontal_align",
// "vertical_align", "use_scale", the triggers "play_show" and "play_hide", and the end states
// "ui_panel_anim_show" and "ui_panel_anim_hide" on its first layer; what the transitions look like is
// up to the controller.
//
// The shipped controller ("Animators/UIPanel") starts in "ui_panel_anim_hide" (transparent) and plays,
// by priority: nothing when "use_instance" is set, else a slide from (or to) the side "horizontal_align"
// or "vertical_align" names, else a fade with a scale when "use_scale" is set, else a plain fade; each
// clip hands over to its end state once it has played out, so a panel counts as shown or hidden when
// its animation is over. It animates the object's CanvasGroup, scale and local position, so it suits an
// object centred on its parent.
class UIPanelAnimator {
public:
    static constexpr const char* UseInstanceParameter = "use_instance";
    static constexpr const char* HorizontalAlignParameter = "horizontal_align";
    static constexpr const char* VerticalAlignParameter = "vertical_align";
    static constexpr const char* UseScaleParameter = "use_scale";
    static constexpr const char* PlayShowTrigger = "play_show";
    static constexpr const char* PlayHideTrigger = "play_hide";
    static constexpr const char* ShowStateName = "ui_panel_anim_show";
    static constexpr const char* HideStateName = "ui_panel_anim_hide";

    class Config {
    public:
        static void Reflect(Engine::TypeBuilder<Config>& builder);

        float Delay() const { return m_delay; }
        float Speed() const { return m_speed; }
        bool UseInstance() const { return m_useInstance; }
        bool UseScale() const { return m_useScale; }
        MoveHorizontalAlign HorizontalAlign() const { return m_horizontalAlign; }
        MoveVerticalAlign VerticalAlign() const { return m_verticalAlign; }

        // Seconds from the start of the panel's transition until this animator starts.
        float m_delay = 0.0f;
        float m_speed = 1.0f;
        bool m_useInstance = false;
        bool m_useScale = false;
        MoveHorizontalAlign m_horizontalAlign = MoveHorizontalAlign::Center;
        MoveVerticalAlign m_verticalAlign = MoveVerticalAlign::Center;
    };

    static void Reflect(Engine::TypeBuilder<UIPanelAnimator>& builder);

    UIPanelAnimator() = default;
    UIPanelAnimator(Engine::Animator* animator, Config showConfig, Config hideConfig);

    const Config& ShowConfig() const { return m_showConfig; }
    const Config& HideConfig() const { return m_hideConfig; }
    Engine::Animator* Animator() const { return m_animator.Get(); }

    // Set the speed and parameters from the config, then fire the trigger. `showInstance` asks for an
    // instant transition on top of what the config says.
    void PlayShow(bool showInstance);
    void PlayHide(bool hideInstance);

    // Whether the animator's first layer is in its end state. An entry whose animator is missing (not
    // wired, or destroyed) counts as there, so it cannot hold a panel in a transition for ever.
    bool IsShow() const;
    bool IsHide() const;

    Engine::Ref<Engine::Animator> m_animator;
    Config m_showConfig;
    Config m_hideConfig;

private:
    void Play(const Config& config, bool instance, const char* trigger, const char* otherTrigger);
    bool IsInState(const char* stateName) const;
};

}  // namespace Zarvo::Meta::Core
