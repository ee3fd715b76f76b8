/*
 * Shows a message and adds up frame time until the lifetime in its data is reached, then asks for
 * the board to be hidden. Initialize starts the countdown, UpdatePanel just rewinds the clock that
 * the running countdown reads, and DeInitialize stops it.
 */
#include "meta/ui/NotificationMessageBoard.h"

#include "engine/runtime/Time.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "meta/localization/LocalizedText.h"

namespace Zarvo::Meta::Core {

void NotificationMessageBoard::Reflect(Engine::TypeBuilder<NotificationMessageBoard>& builder) {
    builder.Base<UIPanel>().Field("m_message", &NotificationMessageBoard::m_message);
}

void NotificationMessageBoard::Initialize(std::shared_ptr<UIPanelData> data) {
    UIMessageBoard::Initialize(std::move(data));
    ShowMessage();
    // Runs up to its first wait here; a lifetime of 0 has asked for the hide by the time it returns.
    Engine::Routine countdown = LifeTimeRoutine();
    if (!countdown.IsDone()) m_lifeTimeRoutine = StartRoutine(std::move(countdown));
}

void NotificationMessageBoard::UpdatePanel(std::shared_ptr<UIPanelData> data) {
    UIMessageBoard::UpdatePanel(std::move(data));
    ShowMessage();
    m_currentTime = 0.0f;
}

void NotificationMessageBoard::DeInitialize() {
    StopRoutine(m_lifeTimeRoutine);
    m_lifeTimeRoutine = {};
    UIMessageBoard::DeInitialize();
}

void NotificationMessageBoard::ShowMessage() {
    if (!Data()) return;
    if (Engine::Text* message = m_message.Get()) LocalizedText::SetLabel(*message, Data()->Message);
}

Engine::Routine NotificationMessageBoard::LifeTimeRoutine() {
    StopRoutine(m_lifeTimeRoutine);
    m_lifeTimeRoutine = {};
    m_currentTime = 0.0f;
    while (true) {
        // Read again on every pass, so an update's new lifetime counts without a restart. With a
        // lifetime of 1.0 and frames of 0.25 the clock goes 0.25, 0.5, 0.75, 1.0, which is four
        // waits before the loop ends.
        const float lifeTime = Data() ? Data()->LifeTime : NotificationMessageBoardData().LifeTime;
        if (!(m_currentTime < lifeTime)) break;
        m_currentTime += Engine::Time::deltaTime();
        co_await Engine::NextFrame{};
    }
    // Cleared before the hide, so a DeInitialize reached from that call finds no handle and does
    // not stop the routine making it.
    m_lifeTimeRoutine = {};
    InvokeHidePanel();
}

}  // namespace Zarvo::Meta::Core

ENGINE_COMPONENT(Zarvo::Meta::Core::NotificationMessageBoard)
