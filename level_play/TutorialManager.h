#pragma once

#include <vector>

#include "engine/core/AnimationCurve.h"
#include "engine/core/Ref.h"
#include "level_play/BaseManager.h"
#include "level_play/TutorialType.h"

namespace Engine {
class CanvasGroup;
class GameObject;
class RectTransform;
}  // namespace Engine

namespace Game {

// Shows and hides the animated hand hints that teach each chore. All hints sit under one group whose
// opacity fades them in and out together, so a fade started for one hint also affects any other hint
// still shown. Injected by its concrete type.
class TutorialManager : public BaseManager {
public:
    static void Reflect(Engine::TypeBuilder<TutorialManager>& builder);

    void Initialize(Engine::DiContainer& container) override;

    // A hint already shown is left alone, fade included. `fadeCanvasGroup` brings the hint layer to full
    // opacity over m_showDuration; without it the layer keeps the opacity it has.
    void ShowTutorial(TutorialType tutorialType, bool fadeCanvasGroup);
    // Centres the hint on the UI element `target` first, so a hint already shown moves there; then as
    // ShowTutorial. The hint layer is an overlay canvas, so the element's screen position is where the
    // hint goes.
    void ShowTutorialOver(TutorialType tutorialType, const Engine::RectTransform& target, bool fadeCanvasGroup);
    // A hint not shown is left alone. The hint goes at once; `fadeCanvasGroup` takes the layer to 0
    // over m_hideDuration.
    void HideTutorial(TutorialType tutorialType, bool fadeCanvasGroup);
    // Every hint goes; the layer fades to 0, or is made transparent at once without `fadeCanvasGroup`.
    void HideAllTutorial(bool fadeCanvasGroup);

    Engine::Ref<Engine::CanvasGroup> m_canvasGroup;
    // One hint object per TutorialType, indexed by the type's value.
    std::vector<Engine::Ref<Engine::GameObject>> m_tutorials;
    float m_showDuration = 0.3f;  // seconds
    float m_hideDuration = 0.3f;  // seconds
    Engine::AnimationCurve m_animationCurve = Engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);

private:
    // Throws std::out_of_range for a type the list has no entry for, std::logic_error for an entry
    // whose object is missing.
    Engine::GameObject& HintObject(TutorialType tutorialType) const;
    void FadeTo(float alpha, float duration);
};

}  // namespace Game
