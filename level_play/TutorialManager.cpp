/*
 * Shows and hides hint objects and drives the opacity of the one group they share. The show and
 * hide calls for a single hint look it up through HintObject, which throws if the list cannot
 * supply it, then switch the object at once and leave the opacity to a tween. Fades carry this
 * component as their tween target, so killing by that target drops the fade under way before
 * another starts.
 */
#include "level_play/TutorialManager.h"

#include <stdexcept>
#include <string>

#include "engine/runtime/TweenFacade.h"
#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/camera/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace Game {

namespace {
const char* TypeName(TutorialType type) {
    switch (type) {
        case TutorialType::Tap: return "Tap";
        case TutorialType::Drag: return "Drag";
        case TutorialType::Swipe: return "Swipe";
        case TutorialType::Arrow: return "Arrow";
        case TutorialType::DragAndDrop: return "DragAndDrop";
        case TutorialType::Drop: return "Drop";
    }
    // Only a value outside the enumerators gets here; since HintObject checks the index first,
    // that also takes a list longer than the enum.
    return "?";
}

// Where the centre of a UI element shows on screen: an overlay canvas lays out in screen pixels already,
// a camera canvas is seen through its camera.
Engine::Vector2 ScreenCentreOf(const Engine::RectTransform& element) {
    const auto corners = element.GetWorldCorners();
    // Corners 0 and 2 are diagonal, so their midpoint is the centre wherever the pivot lies: (100,
    // 50) and (300, 150) give (200, 100).
    const Engine::Vector3 centre = (corners[0] + corners[2]) * 0.5f;
    const Engine::Canvas* canvas = element.gameObject().GetComponentInParent<Engine::Canvas>();
    return canvas ? canvas->ScreenPoint(centre) : Engine::Vector2(centre.x, centre.y);
}
}  // namespace

void TutorialManager::Reflect(Engine::TypeBuilder<TutorialManager>& builder) {
    builder.Base<BaseManager>()
        .Field("m_canvasGroup", &TutorialManager::m_canvasGroup)
        .Field("m_tutorials", &TutorialManager::m_tutorials)
        .Field("m_showDuration", &TutorialManager::m_showDuration)
        .Field("m_hideDuration", &TutorialManager::m_hideDuration)
        .Field("m_animationCurve", &TutorialManager::m_animationCurve);
}

void TutorialManager::Initialize(Engine::DiContainer& container) {
    container.BindInstance<TutorialManager>(*this);
}

Engine::GameObject& TutorialManager::HintObject(TutorialType tutorialType) const {
    const int index = static_cast<int>(tutorialType);
    // Only the requested index is checked, not the length of the list: with five entries Tap to
    // DragAndDrop still work and Drop, value 5, throws.
    if (index < 0 || static_cast<std::size_t>(index) >= m_tutorials.size()) {
        throw std::out_of_range("TutorialManager '" + gameObject().name() + "': tutorial type " + std::to_string(index) +
                                " is outside m_tutorials (" + std::to_string(m_tutorials.size()) +
                                " entries; one is needed for each of the " + std::to_string(kTutorialTypeCount) +
                                " types)");
    }
    Engine::GameObject* hint = m_tutorials[static_cast<std::size_t>(index)].Get();
    if (!hint) {
        throw std::logic_error("TutorialManager '" + gameObject().name() + "': m_tutorials[" + std::to_string(index) +
                               "] (" + TypeName(tutorialType) + ") has no hint object");
    }
    return *hint;
}

void TutorialManager::FadeTo(float alpha, float duration) {
    Engine::CanvasGroup* group = m_canvasGroup.Get();
    // Without a group there is nothing to fade, but the callers still switch their hint objects.
    if (!group) return;
    // The tween can outlive the group, so its callbacks hold a Ref and test it at each step
    // instead of keeping the raw pointer.
    Engine::Ref<Engine::CanvasGroup> groupRef(group);
    Engine::TweenFacade::Float([groupRef] { return groupRef ? groupRef->alpha() : 0.0f; },
                          [groupRef](float value) {
                              if (groupRef) groupRef->SetAlpha(value);
                          },
                          alpha, duration)
        .SetEase(m_animationCurve)
        .SetTarget(this);
}

void TutorialManager::ShowTutorial(TutorialType tutorialType, bool fadeCanvasGroup) {
    Engine::GameObject& hint = HintObject(tutorialType);
    // HideTutorial deactivates its hint at once, so a show that comes during the fade-out passes
    // this test and can turn the fade round.
    if (hint.activeSelf()) return;
    // Needed even without a new fade: a fade-out still running would take the layer to 0 under the
    // hint being shown.
    Engine::TweenFacade::Kill(this);
    if (fadeCanvasGroup) FadeTo(1.0f, m_showDuration);
    hint.SetActive(true);
}

void TutorialManager::ShowTutorialOver(TutorialType tutorialType, const Engine::RectTransform& target,
                                       bool fadeCanvasGroup) {
    Engine::GameObject& hint = HintObject(tutorialType);
    const Engine::Vector2 at = ScreenCentreOf(target);
    Engine::Transform& place = hint.transform();
    // Placed before ShowTutorial activates it, so a hidden hint does not appear at its old spot
    // first. Its own z is kept.
    place.SetPosition({at.x, at.y, place.position().z});
    ShowTutorial(tutorialType, fadeCanvasGroup);
}

void TutorialManager::HideTutorial(TutorialType tutorialType, bool fadeCanvasGroup) {
    Engine::GameObject& hint = HintObject(tutorialType);
    // Returning before the kill leaves a fade started for another hint running.
    if (!hint.activeSelf()) return;
    Engine::TweenFacade::Kill(this);
    if (fadeCanvasGroup) FadeTo(0.0f, m_hideDuration);
    hint.SetActive(false);
}

void TutorialManager::HideAllTutorial(bool fadeCanvasGroup) {
    // Reads the entries directly rather than through HintObject, so an empty slot is skipped
    // instead of throwing halfway through the list.
    for (const Engine::Ref<Engine::GameObject>& entry : m_tutorials) {
        if (Engine::GameObject* hint = entry.Get(); hint && hint->activeSelf()) hint->SetActive(false);
    }
    // Must come before the opacity is set below, or a running fade-in would overwrite the 0 on its
    // next step.
    Engine::TweenFacade::Kill(this);
    if (fadeCanvasGroup) {
        FadeTo(0.0f, m_hideDuration);
    } else if (Engine::CanvasGroup* group = m_canvasGroup.Get()) {
        group->SetAlpha(0.0f);
    }
}

}  // namespace Game

ENGINE_COMPONENT(Game::TutorialManager)
