/*
 * Drives a slider and a text from one progress value, either at once or through a routine that
 * runs over several frames. ShowWidget ends the previous run, draws the start value, then jumps to
 * the end or starts AnimateProgress. Both paths draw through SetProgress, which takes the scale
 * from the widget's current data, and both finish by calling the data's finished event if one is
 * set.
 */
#include "result_screen/widgets/AccuracyWidget.h"

#include <cmath>

#include "engine/runtime/Time.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Zarvo::Meta::ResultScreen {

namespace {

// The one format the widget is authored with: "{0:0}" stands for the value rounded to a whole number;
// the rest of the text stays as it is.
std::string FormatProgress(const std::string& format, float value) {
    // lround rounds halves away from zero, so 87.5 becomes 88 and 87.4 becomes 87.
    const std::string number = std::to_string(static_cast<long long>(std::lround(value)));
    std::string text = format;
    const std::size_t at = text.find("{0:0}");
    // Replaces the first placeholder only; 5 is the length of "{0:0}", as 3 is that of "{0}"
    // below.
    if (at != std::string::npos) return text.replace(at, 5, number);
    const std::size_t plain = text.find("{0}");
    if (plain != std::string::npos) return text.replace(plain, 3, number);
    return text;
}

}  // namespace

void AccuracyWidget::Reflect(Engine::TypeBuilder<AccuracyWidget>& builder) {
    builder.Base<Core::UIAnimatedWidget>()
        .Field("m_progressSlider", &AccuracyWidget::m_progressSlider)
        .Field("m_progressValueText", &AccuracyWidget::m_progressValueText)
        .Field("m_progressValueTextFormat", &AccuracyWidget::m_progressValueTextFormat)
        .Field("m_animationProgressDelay", &AccuracyWidget::m_animationProgressDelay)
        .Field("m_animationProgressAfterDelay", &AccuracyWidget::m_animationProgressAfterDelay)
        .Field("m_animationProgressDuration", &AccuracyWidget::m_animationProgressDuration);
}

void AccuracyWidget::SetProgress(float value) {
    // With a value of 45 and a MaxProgress of 60 the slider gets 0.75 while the text shows 45.
    const std::shared_ptr<AccuracyWidgetData>& data = Data();
    const float max = data ? data->MaxProgress : 0.0f;
    // No full scale: an empty bar rather than a NaN one.
    if (Engine::Slider* slider = m_progressSlider.Get()) slider->SetValue(max > 0.0f ? value / max : 0.0f);
    if (Engine::Text* text = m_progressValueText.Get()) text->SetText(FormatProgress(m_progressValueTextFormat, value));
}

void AccuracyWidget::ShowWidget(std::shared_ptr<AccuracyWidgetData> data, bool showInstance) {
    UiAnimatedWidget<AccuracyWidgetData>::ShowWidget(data, showInstance);
    // Comes before the null check, so showing null data also ends a running fill, and an old fill
    // cannot draw over the new values.
    StopRoutine(m_animateProgressRoutine);
    if (!data) return;
    SetProgress(data->StartProgress);
    if (!data->IsAnimate) {
        SetProgress(data->EndProgress);
        // Here the event runs inside ShowWidget, before it returns to its caller.
        if (data->EventAnimationProgressFinished) data->EventAnimationProgressFinished();
        return;
    }
    m_animateProgressRoutine = StartRoutine(AnimateProgress(data));
}

// Takes the data by value, so the routine shares ownership of it across its waits.
Engine::Routine AccuracyWidget::AnimateProgress(std::shared_ptr<AccuracyWidgetData> data) {
    co_await Engine::WaitSeconds{m_animationProgressDelay};
    float elapsed = 0.0f;
    // A duration of 0 or less skips the loop, which also keeps the division below away from zero.
    while (elapsed < m_animationProgressDuration) {
        // Linear in time: from 0 to 80 over 1 second, 0.25 seconds in gives 20.
        SetProgress(data->StartProgress + (data->EndProgress - data->StartProgress) * elapsed / m_animationProgressDuration);
        co_await Engine::NextFrame{};
        elapsed += Engine::Time::deltaTime();
    }
    // The loop's last drawn value falls short of the end, so the exact end value is set here.
    SetProgress(data->EndProgress);
    co_await Engine::WaitSeconds{m_animationProgressAfterDelay};
    // Cleared before the event, so a handler that shows the widget again keeps its new handle
    // instead of having it wiped here.
    m_animateProgressRoutine = Engine::RoutineHandle();
    if (data->EventAnimationProgressFinished) data->EventAnimationProgressFinished();
}

}  // namespace Zarvo::Meta::ResultScreen

ENGINE_COMPONENT(Zarvo::Meta::ResultScreen::AccuracyWidget)
