#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/di/IInjectable.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "meta/ui/UIPanelAnimator.h"
#include "meta/ui/UIPanelData.h"

namespace Engine {
class Camera;
class Canvas;
class CanvasScaler;
class DiContainer;
template <class T>
class TypeBuilder;
}  // namespace Engine

namespace Zarvo::Meta::Core {

class UIManager;

// The base of every panel the UI manager loads. The manager drives its life: instantiate,
// Initialize(data), ShowPanel, any number of UpdatePanel and Tick, HidePanel, DeInitialize, destroy.
//
// A show or hide is a transition over the panel's animators: each starts once its delay has passed
// (frame durations summed from the start of the transition), and the transition is over when every
// animator's first layer has entered its end state, which may be before that state's clip has played
// out. A panel without animators gets there inside ShowPanel / HidePanel. A new transition replaces a
// running one; animators the old one had not started yet never get its trigger.
class UIPanel : public Engine::Component, public Engine::IInjectable {
public:
    enum class PanelState : std::int32_t { Hide = 0, Show = 1, Hiding = 2, Showing = 3 };

    static void Reflect(Engine::TypeBuilder<UIPanel>& builder);
    ~UIPanel() override;

    void Inject(Engine::DiContainer& container) override;

    // Overrides call the base first unless they say otherwise.
    virtual void Initialize(std::shared_ptr<UIPanelData> data);
    virtual void UpdatePanel(std::shared_ptr<UIPanelData> data);
    virtual void DeInitialize();
    virtual void Tick() {}
    virtual void ShowPanel(bool showInstance);
    virtual void HidePanel(bool hideInstance);

    // Asks the UI manager to hide this panel; wired to close buttons.
    void InvokeHidePanel();

    PanelState State() const { return m_state; }
    const std::string& PanelId() const { return m_panelId; }
    UIManager* Manager() const { return m_uiManager.Get(); }
    Engine::Canvas* Canvas() const { return m_canvas.Get(); }
    Engine::CanvasScaler* CanvasScaler() const { return m_canvasScaler.Get(); }
    Engine::Camera* UiCamera() const { return m_uiCamera.Get(); }
    const std::vector<UIPanelAnimator>& Animators() const { return m_animators; }

    // Set by the UI manager when it loads the panel.
    void SetPanelId(std::string panelId) { m_panelId = std::move(panelId); }
    void SetManager(UIManager* manager);
    void SetCanvas(Engine::Canvas* canvas, Engine::CanvasScaler* scaler);
    void SetUiCamera(Engine::Camera* camera);
    void SetAnimators(std::vector<UIPanelAnimator> animators) { m_animators = std::move(animators); }

protected:
    const std::shared_ptr<UIPanelData>& BaseData() const { return m_baseData; }

    std::vector<UIPanelAnimator> m_animators;

private:
    using AnimatorCondition = std::function<bool(const UIPanelAnimator&)>;
    using AnimatorAction = std::function<void(UIPanelAnimator&)>;
    using AnimatorDelay = std::function<float(const UIPanelAnimator&)>;

    void StartTransition(AnimatorCondition notThere, AnimatorDelay delay, AnimatorAction start, PanelState target);
    Engine::Routine AnimationRoutine(AnimatorCondition notThere, AnimatorDelay delay, AnimatorAction start,
                                     PanelState target);

    Engine::Ref<UIManager> m_uiManager;
    std::string m_panelId;
    std::shared_ptr<UIPanelData> m_baseData;
    PanelState m_state = PanelState::Hide;
    Engine::Ref<Engine::Canvas> m_canvas;
    Engine::Ref<Engine::CanvasScaler> m_canvasScaler;
    Engine::Ref<Engine::Camera> m_uiCamera;
    Engine::RoutineHandle m_animationRoutine;
};

}  // namespace Zarvo::Meta::Core
