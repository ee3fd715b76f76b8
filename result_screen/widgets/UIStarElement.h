#pragma once

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "result_screen/widgets/ViewElement.h"

namespace Engine {
class Animator;
}

namespace Zarvo::Meta::ResultScreen {

// One star of the result: its animator plays "show" (earned, animated), "showForce" (earned, at once)
// and "hideForce" (not earned).
class UIStarElement : public ViewElement {
public:
    static constexpr const char* kShow = "show";
    static constexpr const char* kShowForce = "showForce";
    static constexpr const char* kHideForce = "hideForce";

    static void Reflect(Engine::TypeBuilder<UIStarElement>& builder);

    // At once for a delay of 0 or less; otherwise after `delay` seconds, replacing a pending show.
    void Show(float delay);
    void ShowForce();
    void HideForce();

    Engine::Ref<Engine::Animator> m_starAnimator;

private:
    Engine::Routine DelayedShow(float delay);
    void SetTrigger(const char* trigger);

    Engine::RoutineHandle m_showRoutine;
};

}  // namespace Zarvo::Meta::ResultScreen
