#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"
#include "meta/ui/UIAnimatedWidget.h"
#include "meta/ui/UIPanelData.h"

namespace Engine {
class Slider;
class Text;
}  // namespace Engine

namespace Zarvo::Meta::ResultScreen {

class AccuracyWidgetData : public Core::UIPanelData {
public:
    float StartProgress = 0.0f;
    float EndProgress = 0.0f;
    float MaxProgress = 100.0f;
    bool IsAnimate = true;
    std::function<void()> EventAnimationProgressFinished;
};

// The accuracy bar: fills from StartProgress to EndProgress (of MaxProgress) after a short wait, then
// tells EventAnimationProgressFinished. Shown without animation it jumps to the end and tells at once,
// so whoever waits for it is never left waiting. A MaxProgress of 0 or less shows an empty bar.
class AccuracyWidget : public Core::UiAnimatedWidget<AccuracyWidgetData> {
public:
    static void Reflect(Engine::TypeBuilder<AccuracyWidget>& builder);

    using UiAnimatedWidget<AccuracyWidgetData>::ShowWidget;
    void ShowWidget(std::shared_ptr<AccuracyWidgetData> data, bool showInstance) override;

    bool IsAnimating() const { return m_animateProgressRoutine.IsRunning(); }

    Engine::Ref<Engine::Slider> m_progressSlider;
    Engine::Ref<Engine::Text> m_progressValueText;
    // "{0:0}%": the value rounded to a whole number, then the percent sign.
    std::string m_progressValueTextFormat = "{0:0}%";
    float m_animationProgressDelay = 0.5f;
    float m_animationProgressAfterDelay = 0.5f;
    float m_animationProgressDuration = 1.0f;

private:
    void SetProgress(float value);
    Engine::Routine AnimateProgress(std::shared_ptr<AccuracyWidgetData> data);

    Engine::RoutineHandle m_animateProgressRoutine;
};

}  // namespace Zarvo::Meta::ResultScreen
