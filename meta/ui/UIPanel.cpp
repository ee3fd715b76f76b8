/*
 * Runs a panel's show and hide transitions and keeps the data and references the UI manager hands
 * it. ShowPanel and HidePanel set the in-between state and pass their own end test, delay and
 * trigger to one shared routine, which starts the animators as their delays pass, waits for their
 * end states and then sets the final state. The handle of the running routine is what lets a new
 * transition stop the old one. Closing from inside the panel goes through the manager's queue
 * instead.
 */
#include "meta/ui/UIPanel.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/runtime/Time.h"
#include "engine/di/DiContainer.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/camera/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "meta/ui/UIManager.h"

namespace Zarvo::Meta::Core {

void UIPanel::Reflect(Engine::TypeBuilder<UIPanel>& builder) {
    builder.Field("m_animators", &UIPanel::m_animators).Method("InvokeHidePanel", &UIPanel::InvokeHidePanel);
}

UIPanel::~UIPanel() = default;

void UIPanel::Inject(Engine::DiContainer& container) {
    // A container that has no UIManager leaves an already set manager in place.
    if (std::shared_ptr<UIManager> manager = container.TryResolve<UIManager>()) m_uiManager = manager.get();
}

void UIPanel::SetManager(UIManager* manager) { m_uiManager = manager; }

void UIPanel::SetCanvas(Engine::Canvas* canvas, Engine::CanvasScaler* scaler) {
    m_canvas = canvas;
    m_canvasScaler = scaler;
}

void UIPanel::SetUiCamera(Engine::Camera* camera) { m_uiCamera = camera; }

void UIPanel::Initialize(std::shared_ptr<UIPanelData> data) { m_baseData = std::move(data); }

void UIPanel::UpdatePanel(std::shared_ptr<UIPanelData> data) { m_baseData = std::move(data); }

void UIPanel::DeInitialize() { m_baseData.reset(); }

void UIPanel::ShowPanel(bool showInstance) {
    m_state = PanelState::Showing;
    StartTransition([](const UIPanelAnimator& animator) { return !animator.IsShow(); },
                    [](const UIPanelAnimator& animator) { return animator.ShowConfig().Delay(); },
                    [showInstance](UIPanelAnimator& animator) { animator.PlayShow(showInstance); }, PanelState::Show);
}

void UIPanel::HidePanel(bool hideInstance) {
    // Must be set before the transition starts: without animators the panel reaches Hide inside
    // StartTransition, and a later write would put it back to Hiding.
    m_state = PanelState::Hiding;
    StartTransition([](const UIPanelAnimator& animator) { return !animator.IsHide(); },
                    [](const UIPanelAnimator& animator) { return animator.HideConfig().Delay(); },
                    [hideInstance](UIPanelAnimator& animator) { animator.PlayHide(hideInstance); }, PanelState::Hide);
}

void UIPanel::InvokeHidePanel() {
    UIManager* manager = m_uiManager.Get();
    if (!manager) {
        Engine::Log::Error("UIPanel " + m_panelId + " (" + gameObject().path() + "): no UI manager to hide it");
        return;
    }
    // Goes through the manager rather than this panel's HidePanel, so the hide takes its place in
    // the queue and the panel is unloaded afterwards.
    manager->HidePanel(m_panelId);
}

void UIPanel::StartTransition(AnimatorCondition notThere, AnimatorDelay delay, AnimatorAction start,
                              PanelState target) {
    // The routine body runs up to its first wait right here; a panel without animators is finished
    // by the time it returns and nothing needs storing.
    Engine::Routine routine = AnimationRoutine(std::move(notThere), std::move(delay), std::move(start), target);
    if (routine.IsDone()) return;
    // The routine has already cleared the old handle in its first stretch, so storing the new one
    // here is not undone.
    m_animationRoutine = StartRoutine(std::move(routine));
}

Engine::Routine UIPanel::AnimationRoutine(AnimatorCondition notThere, AnimatorDelay delay, AnimatorAction start,
                                          PanelState target) {
    // Stopped before any animator is triggered, so the old transition can neither fire late
    // triggers nor set its own target state.
    StopRoutine(m_animationRoutine);
    m_animationRoutine = {};

    float elapsed = 0.0f;
    std::vector<std::size_t> waiting;
    waiting.reserve(m_animators.size());
    for (std::size_t i = 0; i < m_animators.size(); ++i) waiting.push_back(i);

    while (!waiting.empty()) {
        std::vector<std::size_t> later;
        for (std::size_t index : waiting) {
            // The animator list can be replaced between frames, so an index taken at the start may
            // no longer exist.
            if (index >= m_animators.size()) continue;
            // With a delay of 0.5 and frames of 0.2 the sums are 0, 0.2, 0.4 and 0.6, so the
            // animator starts on the third frame after the call.
            if (delay(m_animators[index]) <= elapsed) {
                start(m_animators[index]);
            } else {
                later.push_back(index);
            }
        }
        waiting = std::move(later);
        // Also waits after the last start, so end states are first checked a frame after the
        // trigger.
        co_await Engine::NextFrame{};
        elapsed += Engine::Time::deltaTime();
    }

    auto anyNotThere = [this, &notThere] {
        for (const UIPanelAnimator& animator : m_animators) {
            if (notThere(animator)) return true;
        }
        return false;
    };
    while (anyNotThere()) co_await Engine::NextFrame{};

    // Forgets the handle before finishing, so the next transition has no ended routine to stop.
    m_animationRoutine = {};
    m_state = target;
}

}  // namespace Zarvo::Meta::Core

ENGINE_COMPONENT(Zarvo::Meta::Core::UIPanel)
