/*
 * Drives the loading screen's widgets from three numbers: the value shown, the last milestone set
 * and the target. Initialize resets them and starts Display, which moves the shown value every
 * frame and passes it to Show; ChangeProgress redirects that running routine, and EndProgress or
 * DeInitialize stops it. The time-out message runs beside this: ShowTimeout stores a callback,
 * which a click on the button takes out and calls. A widget that is not assigned is skipped.
 */
#include "boot/LoadingScreenController.h"

#include <algorithm>
#include <utility>

#include "engine/runtime/Time.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Game {

void LoadingScreenController::Reflect(Engine::TypeBuilder<LoadingScreenController>& builder) {
    builder.Field("m_progressBar", &LoadingScreenController::m_progressBar)
        .Field("m_usePercents", &LoadingScreenController::m_usePercents)
        .Field("m_percent", &LoadingScreenController::m_percent)
        .Field("m_speed", &LoadingScreenController::m_speed)
        .Field("m_gameIcon", &LoadingScreenController::m_gameIcon)
        .Field("m_androidIcon", &LoadingScreenController::m_androidIcon)
        .Field("m_iosIcon", &LoadingScreenController::m_iosIcon)
        .Field("m_timeoutPanel", &LoadingScreenController::m_timeoutPanel)
        .Field("m_timeoutText", &LoadingScreenController::m_timeoutText)
        .Field("m_retryButton", &LoadingScreenController::m_retryButton);
}

void LoadingScreenController::Initialize() {
    if (Engine::Text* label = m_percent.Get()) label->gameObject().SetActive(m_usePercents);
    gameObject().SetActive(true);
    HideTimeout();
    m_percentValue = 0.0f;
    m_oldValue = 0.0f;
    m_progress = 1.0f;
    Show(0.0f);
    if (Engine::Image* icon = m_gameIcon.Get()) icon->SetSprite(m_androidIcon);
    // A repeated Initialize, as on a retry, must not leave two display routines moving the same
    // bar.
    StopRoutine(m_displayRoutine);
    m_displayRoutine = StartRoutine(Display());
}

void LoadingScreenController::ChangeProgress(float percent) {
    // After Initialize, ChangeProgress(0.45) starts the glide from 0; ChangeProgress(0.75) then
    // puts the display at 0.45, wherever it had got to, and glides on from there.
    m_percentValue = m_oldValue;
    m_oldValue = percent;
    m_progress = percent;
}

void LoadingScreenController::EndProgress() {
    // Stopped first, or the next frame of Display would overwrite the full bar with its own lower
    // value.
    StopRoutine(m_displayRoutine);
    if (Engine::Text* label = m_percent.Get()) label->SetText("100%");
    if (Engine::Slider* bar = m_progressBar.Get()) bar->SetValue(1.0f);
}

void LoadingScreenController::DeInitialize() {
    StopRoutine(m_displayRoutine);
    HideTimeout();
    gameObject().SetActive(false);
}

void LoadingScreenController::ShowTimeout(const std::string& message, std::function<void()> onRetry) {
    m_onRetry = std::move(onRetry);
    if (Engine::Text* text = m_timeoutText.Get()) text->SetText(message);
    // Subscribes only once: later calls just replace the callback, so one click never runs the
    // retry twice. The button is remembered so that OnDestroy unsubscribes from that same one.
    if (Engine::Button* button = m_retryButton.Get(); button && !m_retrySubscribed) {
        m_retryToken = button->onClick().Add([this] { OnRetryClicked(); });
        m_retrySubscribed = button;
    }
    if (Engine::GameObject* panel = m_timeoutPanel.Get()) panel->SetActive(true);
}

void LoadingScreenController::HideTimeout() {
    if (Engine::GameObject* panel = m_timeoutPanel.Get()) panel->SetActive(false);
}

bool LoadingScreenController::IsTimeoutShown() const {
    const Engine::GameObject* panel = m_timeoutPanel.Get();
    return panel && panel->activeSelf();
}

void LoadingScreenController::OnDestroy() {
    if (Engine::Button* button = m_retrySubscribed.Get()) button->onClick().Remove(m_retryToken);
    m_retrySubscribed.Reset();
}

void LoadingScreenController::OnRetryClicked() {
    if (!IsTimeoutShown()) return;
    HideTimeout();
    // Taken out first: the retry may show the message again with a new callback.
    std::function<void()> retry = std::move(m_onRetry);
    // A moved-from std::function is left in an unspecified state, so it is cleared explicitly.
    m_onRetry = nullptr;
    if (retry) retry();
}

Engine::Routine LoadingScreenController::Display() {
    while (true) {
        co_await Engine::NextFrame{};
        // With m_speed 0.5, a 0.1 s frame gives t = 0.05, so going from 0.45 to 0.75 adds 0.015.
        // The clamp keeps a very long frame from overshooting the target.
        const float t = std::clamp(Engine::Time::deltaTime() * m_speed, 0.0f, 1.0f);
        m_percentValue += (m_progress - m_percentValue) * t;
        Show(m_percentValue);
    }
}

void LoadingScreenController::Show(float value) {
    // The cast truncates: 0.999 still reads "99%".
    if (Engine::Text* label = m_percent.Get()) label->SetText(std::to_string(static_cast<int>(value * 100.0f)) + "%");
    if (Engine::Slider* bar = m_progressBar.Get()) bar->SetValue(value);
}

}  // namespace Game

ENGINE_COMPONENT(Game::LoadingScreenController)
